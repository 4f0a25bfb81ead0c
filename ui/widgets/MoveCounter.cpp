#include "MoveCounter.h"

#include "Accessibility.h"
#include "Look.h"
#include "Game.h"
#include "ScoreFile.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace dlazko {

namespace {
// The counter as a screen reader should know it: a read-only text that is
// named by its label, not a disabled field, which the widget is only so
// that it takes no focus and no typing.
class MoveCounterInterface : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit MoveCounterInterface(MoveCounter* counter) : QAccessibleWidget(counter, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? shownText() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.disabled = false;
        state.readOnly = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A screen reader's review of the screen reads a text only where its
    // characters have a place.
    QRect characterRect(int offset) const override
    {
        const auto* counter = static_cast<MoveCounter*>(widget());
        const QRect rect = counter->characterRect(offset);
        return rect.isNull() ? rect : QRect(counter->mapToGlobal(rect.topLeft()), rect.size());
    }

protected:
    QString shownText() const override { return static_cast<MoveCounter*>(widget())->text(); }
};

}  // namespace

MoveCounter::MoveCounter(QWidget* parent) : QLineEdit(parent)
{
    useAccessibleInterface<MoveCounter, MoveCounterInterface>();
    // Disabled so that it takes no focus and no typing, and without a focus
    // policy, so that a screen reader is not told it could take the focus.
    setEnabled(false);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    // It is the score, though: its digits keep the normal text colour
    // instead of the disabled grey, in their big bold face from the start.
    QPalette counterPalette = palette();
    counterPalette.setColor(QPalette::Disabled, QPalette::Text, counterPalette.color(QPalette::Active, QPalette::Text));
    setPalette(counterPalette);
    setFont(designFont(18, true));
}

void MoveCounter::showMoves(const Game& game)
{
    QString count;
    if (game.counting())
        count = game.wonSinceShuffle() ? paddedMoveCount(game.moveCount) : QString::number(game.moveCount);
    // Setting the text tells a screen reader that it changed, even where it
    // is the same, as after a click that moves nothing.
    if (count != text())
        setText(count);
}

QRect MoveCounter::characterRect(int offset) const
{
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // Where the field draws its text: left-aligned in its contents, a
    // margin of 2 px on either side, centred vertically.
    constexpr int HorizontalMargin = 2;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    const int left = contents.x() + HorizontalMargin + metrics.horizontalAdvance(shown.left(offset));
    return QRect(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
}

bool MoveCounter::event(QEvent* event)
{
    // The field's own handling then shows the text, or nothing when it is empty.
    if (event->type() == QEvent::ToolTip && toolTipSource_)
        setToolTip(toolTipSource_());
    return QLineEdit::event(event);
}

}  // namespace dlazko
