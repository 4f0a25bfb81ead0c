#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace dlazko {

// The instructions window: a short text, which "Dlazko.txt" can replace.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // The text the window carries when no "Dlazko.txt" replaces it.
    static QStringList builtinInstructions();

    // The memo's lines for these lines of text: a line longer than
    // LongestShownLine characters is shown in pieces of that length. Qt takes
    // time growing with the square of a paragraph's length to wrap a run
    // without spaces: one of a million characters took over a minute to show.
    static constexpr qsizetype LongestShownLine = 1000;
    static QStringList shownLines(const QStringList& lines);

    // When "Dlazko.txt" in the current directory can be opened for reading,
    // its lines (Windows-1250) replace the memo's; otherwise the memo keeps
    // its text. Throws FileError when the file then cannot be read.
    void loadInstructions();

    QPlainTextEdit* Memo1;
    QPushButton* Button1;

public slots:
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace dlazko
