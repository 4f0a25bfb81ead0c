#include "ArrowKeys.h"

#include <QAbstractItemView>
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
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (pushByKey(watched, key) || closeMenuOpenedByMouse(watched, key))
            return true;
    }
    followMenuInput(watched, *event);
    return QObject::eventFilter(watched, event);
}

void ArrowKeys::followMenuInput(QObject* watched, const QEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress && watched == &menuBar_)
        menuOpenedByMouse_ = true;
    // A key in the window itself (Alt, Alt+letter, or the walked bar) opens
    // menus by keyboard; keys in an open menu are its own and change nothing.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (event.type() == QEvent::KeyPress && widget && widget->window() == &window_)
        menuOpenedByMouse_ = false;
}

bool ArrowKeys::closeMenuOpenedByMouse(QObject* watched, const QKeyEvent& key)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menuOpenedByMouse_ || !menu || key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier
        || !menuBar_.actions().contains(menu->menuAction()))
        return false;
    // Closed as a click beside it closes it: Qt's own Escape would hand the
    // keyboard to the menu bar.
    menu->hide();
    return true;
}

bool ArrowKeys::pushByKey(QObject* watched, const QKeyEvent& key)
{
    const auto direction = slideForKey(key);
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!direction || !widget || widget->window() != &window_ || widget == &menuBar_ || !window_.isActiveWindow())
        return false;
    // The score list, once the player tabs to it, walks its rows.
    if (qobject_cast<const QAbstractItemView*>(widget))
        return false;
    push_(*direction);
    return true;
}

}  // namespace dlazko
