#include "ArrowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <optional>

namespace dlazko {

namespace {
// The push an arrow key asks for; other keys, and arrows with a modifier
// (the list's own selection keys), ask for none.
std::optional<Slide> slideForKey(const QKeyEvent& key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Left: return Slide::Left;
    case Qt::Key_Right: return Slide::Right;
    case Qt::Key_Up: return Slide::Up;
    case Qt::Key_Down: return Slide::Down;
    default: return std::nullopt;
    }
}
}  // namespace

ArrowKeys::ArrowKeys(QWidget& window, QMenuBar& menuBar, std::function<void(Slide)> push)
    : QObject(&window), window_(window), menuBar_(menuBar), push_(std::move(push))
{
    qApp->installEventFilter(this);
}

bool ArrowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && pushByKey(watched, *static_cast<QKeyEvent*>(event)))
        return true;
    followMenuInput(watched, *event);
    return QObject::eventFilter(watched, event);
}

void ArrowKeys::followMenuInput(QObject* watched, const QEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress && watched == &menuBar_) {
        menuOpenedByMouse_ = true;
        return;
    }
    if (event.type() != QEvent::KeyPress)
        return;
    // A key in the window itself (Alt, Alt+letter, or the walked bar) opens
    // menus by keyboard; keys in an open menu are its own and change nothing.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == &window_) {
        menuOpenedByMouse_ = false;
        return;
    }
    const auto* menu = qobject_cast<QMenu*>(watched);
    if (menuOpenedByMouse_ && menu && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape
        && menuBar_.actions().contains(menu->menuAction())) {
        // The menu hands the keyboard to the bar as it closes, after this
        // filter has seen the key.
        QMetaObject::invokeMethod(this, &ArrowKeys::leaveMenuBar, Qt::QueuedConnection);
    }
}

void ArrowKeys::leaveMenuBar()
{
    menuOpenedByMouse_ = false;
    // The bar that loses the keyboard stops being walked and hands the
    // keyboard back to the widget that had it.
    if (menuBar_.hasFocus() && !QApplication::activePopupWidget())
        menuBar_.clearFocus();
}

bool ArrowKeys::pushByKey(QObject* watched, const QKeyEvent& key)
{
    const auto direction = slideForKey(key);
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!direction || !widget || widget->window() != &window_ || widget == &menuBar_ || !window_.isActiveWindow())
        return false;
    push_(*direction);
    return true;
}

}  // namespace dlazko
