#pragma once

#include <QPoint>

class QWidget;

namespace dlazko {

// Where the main window and the preview stand unless the settings file
// places them.
constexpr QPoint MainWindowDesignPlace{345, 128};
constexpr QPoint PreviewDesignPlace{197, 208};

// Moves a window to the place, unless it would show there no piece of its
// title bar the player can grab, on any screen: then to its design place.
void placeWithinReach(QWidget& window, const QPoint& place, const QPoint& designPlace);

}  // namespace dlazko
