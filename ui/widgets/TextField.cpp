#include "TextField.h"

#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QValidator>

namespace dlazko {

namespace {
// As Qt's own line-edit interface, but for the text side the game's texts
// share.
class TextFieldInterface : public QAccessibleWidget, public WholeText, public QAccessibleEditableTextInterface {
public:
    explicit TextFieldInterface(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override
    {
        const QString value = t == QAccessible::Value ? shown() : QString();
        return value.isEmpty() ? QAccessibleWidget::text(t) : value;
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // What the field would not take from the keyboard, it does not take from a screen reader.
        QString typed = text;
        int position = 0;
        if (!field()->validator() || field()->validator()->validate(typed, position) == QValidator::Acceptable)
            field()->setText(typed);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const bool readable = startOffset <= endOffset && field()->echoMode() == QLineEdit::Normal;
        return readable ? field()->text().mid(startOffset, endOffset - startOffset) : QString();
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = field()->text();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        // Measured from the caret, whose place is the field's own.
        const QFontMetrics metrics(field()->font());
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset))
                      - metrics.horizontalAdvance(shown.left(field()->cursorPosition()));
        return QRect(field()->mapToGlobal(QPoint(x, caret.top())),
                     QSize(metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    void deleteText(int startOffset, int endOffset) override
    {
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // A password shows as stars, or not at all.
    QString shown() const
    {
        switch (field()->echoMode()) {
        case QLineEdit::Normal:
            return field()->text();
        case QLineEdit::NoEcho:
            return QString();
        default:
            return QString(field()->text().size(), u'*');
        }
    }
};
}  // namespace

TextField::TextField(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    useAccessibleInterface<TextField, TextFieldInterface>();
}

void useTextFieldInterface(QWidget& window)
{
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        // A spin box speaks for its own field, as Qt has it.
        if (qobject_cast<TextField*>(field) || field->objectName() == QLatin1String("qt_spinbox_lineedit"))
            continue;
        // Qt has made its interface as the field was filled in. No screen
        // reader knows it before the window shows, so it can go.
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(field))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        QAccessible::registerAccessibleInterface(new TextFieldInterface(field));
    }
}

}  // namespace dlazko
