#include "Tile.h"

#include "Accessibility.h"
#include "ClickableImage.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace dlazko {

namespace {
// The tile as one button: the image and the hint's mark inside it are its
// looks, not objects of their own.
class TileInterface : public QAccessibleWidget {
public:
    explicit TileInterface(Tile* tile) : QAccessibleWidget(tile, QAccessible::Button) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? tile()->name() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The gap is a place on the board, though no panel shows there.
        if (tile()->isGap())
            state.invisible = false;
        return state;
    }

    // The gap's hidden panel stands in its cell, and a screen reader that
    // reads the board by places finds the gap there.
    QRect rect() const override
    {
        if (!tile()->isGap())
            return QAccessibleWidget::rect();
        return QRect(tile()->mapToGlobal(QPoint(0, 0)), tile()->size());
    }

    QStringList actionNames() const override
    {
        return tile()->isGap() ? QStringList() : QStringList{pressAction()};
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && !tile()->isGap())
            tile()->press();
    }

private:
    Tile* tile() const { return static_cast<Tile*>(widget()); }
};

// The tile's part of the picture, with the style's focus frame over it while
// the tile shows one: the image covers the whole tile, so the frame is drawn
// here rather than on the tile beneath it.
class TileImage : public ClickableImage {
public:
    using ClickableImage::ClickableImage;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ClickableImage::paintEvent(event);
        if (!static_cast<const Tile*>(parentWidget())->showsFocusFrame())
            return;
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Some styles draw the frame only for a focus the keyboard gave.
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        option.rect = rect().adjusted(2, 2, -2, -2);
        option.backgroundColor = palette().color(QPalette::Window);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

}  // namespace

Tile::Tile(const QString& name, QWidget* parent) : QFrame(parent), name_(name)
{
    useAccessibleInterface<Tile, TileInterface>();
    // Tab walks the tiles as it walks buttons.
    setFocusPolicy(Qt::StrongFocus);
    image_ = new TileImage(this);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(image_, &ClickableImage::clicked, this, [this] {
        // A player who clicks no longer looks for the keyboard's place.
        keyboardFocus_ = false;
        image_->update();
        emit clicked();
    });
}

void Tile::describe(const QString& name, bool gap)
{
    gap_ = gap;
    if (name == name_)
        return;
    name_ = name;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void Tile::keyPressEvent(QKeyEvent* event)
{
    // Space and Enter press the focused tile, as they press a focused button.
    const bool pressKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (pressKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!gap_)
            press();
        return;
    }
    QFrame::keyPressEvent(event);
}

void Tile::focusInEvent(QFocusEvent* event)
{
    // The menu bar, a menu or another window that gives the focus back
    // leaves the frame as it was before them.
    switch (event->reason()) {
    case Qt::MenuBarFocusReason:
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        break;
    default:
        keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    }
    image_->update();
    QFrame::focusInEvent(event);
}

void Tile::focusOutEvent(QFocusEvent* event)
{
    image_->update();
    QFrame::focusOutEvent(event);
}

}  // namespace dlazko
