#include "MoveCounter.h"

#include "Accessibility.h"
#include "Look.h"
#include "Game.h"
#include "ScoreFile.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace dlazko {

namespace {
// The counter as a screen reader should know it: a read-only text that is
// named by its label, not a disabled field, which the widget is only so
// that it takes no focus and no typing.
class MoveCounterInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MoveCounterInterface(MoveCounter* counter) : QAccessibleWidget(counter, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? counterText() : QAccessibleWidget::text(t);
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

    // The text can be read, not selected, edited or pointed into.
    QString text(int startOffset, int endOffset) const override
    {
        return counterText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(counterText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QString counterText() const { return static_cast<MoveCounter*>(widget())->text(); }
};

}  // namespace

namespace {
// A line edit's space between its contents' edge and its text.
constexpr int TextMargin = 2;
}  // namespace

MoveCounter::MoveCounter(QWidget* parent) : QWidget(parent)
{
    useAccessibleInterface<MoveCounter, MoveCounterInterface>();
    setEnabled(false);
    // Disabled so that it takes no focus and no typing, but it is the score:
    // its digits keep the normal text colour instead of the disabled grey.
    QPalette counterPalette = palette();
    counterPalette.setColor(QPalette::Disabled, QPalette::Text, counterPalette.color(QPalette::Active, QPalette::Text));
    setPalette(counterPalette);
}

void MoveCounter::showMoves(const Game& game)
{
    QString count;
    if (game.counting())
        count = game.won() ? paddedMoveCount(game.moveCount) : QString::number(game.moveCount);
    // The digits' big bold face is taken on with the first count: the empty
    // field at start draws no text, and loading the face there would keep
    // its font file's pages in memory for nothing.
    if (!count.isEmpty())
        setFont(designFont(18, true));
    if (count == text_)
        return;
    QAccessibleTextUpdateEvent changed(this, 0, text_, count);
    text_ = count;
    update();
    QAccessible::updateAccessibility(&changed);
}

void MoveCounter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    if (text_.isEmpty())
        return;

    // Left-aligned and centred in height, at the line edit's margins.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);
    const QFontMetrics metrics = fontMetrics();
    const int height = std::max(metrics.boundingRect(text_).height(), metrics.height());
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    painter.setPen(palette().text().color());
    // The baseline as a text layout places it, at the font's exact ascent.
    painter.drawText(QPointF(contents.x() + TextMargin, top + QFontMetricsF(font()).ascent()), text_);
}

bool MoveCounter::event(QEvent* event)
{
    // The field's own handling then shows the text, or nothing when it is empty.
    if (event->type() == QEvent::ToolTip && toolTipSource_)
        setToolTip(toolTipSource_());
    return QWidget::event(event);
}

}  // namespace dlazko
