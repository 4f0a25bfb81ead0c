#pragma once

#include "Game.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QMenuBar;
class QWidget;

namespace dlazko {

// The arrow keys of one window push tiles, whatever widget of the window
// has the focus, except a list (the score list walks its rows with them).
// It watches the whole application, so it sees a key before the focused
// widget does. Arrows with a modifier, keys in the menu bar (walked by
// keyboard after Alt) and keys while another window is active go their usual
// way; an open menu is a window of its own and gets its keys itself.
//
// Escape in a menu that the mouse opened closes it and leaves the menu bar:
// Qt would leave the bar walked by keyboard, so that the next arrow opened a
// menu again instead of pushing a tile. A menu opened by keyboard (Alt,
// Alt+letter) goes back to the walked bar, as Qt has it.
class ArrowKeys : public QObject {
public:
    ArrowKeys(QWidget& window, QMenuBar& menuBar, std::function<void(Slide)> push);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pushByKey(QObject* watched, const QKeyEvent& key);
    // Follows how the menus were opened: by a click on the bar or by a key.
    void followMenuInput(QObject* watched, const QEvent& event);
    // Escape in a menu of the bar that the mouse opened.
    bool closeMenuOpenedByMouse(QObject* watched, const QKeyEvent& key);

    QWidget& window_;
    QMenuBar& menuBar_;
    std::function<void(Slide)> push_;
    // Whether the open menu, or the last one, was opened with the mouse.
    bool menuOpenedByMouse_ = false;
};

}  // namespace dlazko
