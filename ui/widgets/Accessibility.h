#pragma once

#include <QAccessible>

class QWidget;

// How widgets tell a screen reader what they are, where Qt's own view of
// them falls short.
namespace dlazko {

// Gives a widget the role a screen reader announces it by: a plain QWidget
// window is otherwise a "filler". Call it first in the widget's constructor,
// before anything asks for the widget's accessible interface, which Qt makes
// once and keeps.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Makes Qt describe every Widget through an Interface made for it. Call it
// in Widget's constructor, as setAccessibleRole().
template <typename Widget, typename Interface>
void useAccessibleInterface()
{
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
        if (className == QLatin1String(Widget::staticMetaObject.className()))
            return new Interface(static_cast<Widget*>(object));
        return nullptr;
    });
}

// What every text of the game tells a screen reader the same way:
// - its attributes run over the whole text. Orca ends a line where the last
//   run ends, and Qt's line edit reports an empty run at each character, so
//   the last character of a field went unheard ("TOLVA" for TOLVAN);
// - at the very end of the text there is no word or sentence, as there is
//   no character. Qt 6.4 looks for the end of one there for ever, and the
//   game hangs: Orca asks for the word at the caret after Ctrl+Right at the
//   end of a field.
class WholeText : public QAccessibleTextInterface {
public:
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
};

// The text side of an object whose text a screen reader only reads: it
// cannot be selected, edited or pointed into. An interface adds it beside
// QAccessibleWidget and says where the characters are.
class ReadOnlyText : public WholeText {
public:
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return int(shownText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

protected:
    virtual QString shownText() const = 0;
};

}  // namespace dlazko
