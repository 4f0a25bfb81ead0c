#pragma once

#include <QPoint>

class QWidget;

namespace dlazko {

// Where the main window and the preview stand unless the settings file
// places them.
constexpr QPoint MainWindowDesignPlace{345, 128};
constexpr QPoint PreviewDesignPlace{197, 208};

// Moves a window that would show no piece of its title bar the player can
// grab, on any screen, to its design place; a window the player can reach
// stays where it is.
void keepWithinReach(QWidget& window, const QPoint& designPlace);

}  // namespace dlazko
