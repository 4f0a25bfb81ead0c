#pragma once

#include "Game.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace dlazko {

// The arrow keys of one window push tiles, whatever widget of the window
// has the focus, except a list (the score list walks its rows with them).
// It watches the whole application, so it sees a key before the focused
// widget does. Arrows with a modifier, keys in the menu bar (walked by
// keyboard after Alt) and keys while another window is active go their usual
// way; an open menu is a window of its own and gets its keys itself.
class ArrowKeys : public QObject {
public:
    ArrowKeys(QWidget& window, const QWidget& menuBar, std::function<void(Slide)> push);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pushByKey(QObject* watched, const QKeyEvent& key);

    QWidget& window_;
    const QWidget& menuBar_;
    std::function<void(Slide)> push_;
};

}  // namespace dlazko
