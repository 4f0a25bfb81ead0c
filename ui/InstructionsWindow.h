#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace dlazko {

// The instructions window: a short text, which "Dlazko.txt" can replace.
class InstructionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit InstructionsWindow(QWidget* parent = nullptr);

    // The text the window carries when no "Dlazko.txt" replaces it.
    static QStringList builtinInstructions();

    // The shown lines for these lines of text: a line longer than
    // LongestShownLine characters is shown in pieces of that length, since
    // Qt takes time growing with the square of a paragraph's length to wrap
    // a run without spaces.
    static constexpr qsizetype LongestShownLine = 1000;
    static QStringList shownLines(const QStringList& lines);

    // Replaces the text with these lines (those of "Dlazko.txt").
    void showInstructions(const QStringList& lines);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* text_;
    QPushButton* okButton_;
};

}  // namespace dlazko
