#pragma once

#include <QPoint>
#include <optional>

class QWidget;

namespace dlazko {

// Where the main window and the preview stand unless the settings file
// places them.
constexpr QPoint MainWindowDesignPlace{345, 128};
constexpr QPoint PreviewDesignPlace{197, 208};

// Whether the program places its windows and learns where they stand. On
// Wayland the compositor places every window and tells no client where.
bool windowPositionsKnown();

// Whether a window the program shows stays inactive when it asks so. On
// Wayland the compositor decides which window gets the keyboard.
bool showsWithoutActivating();

// Where the window system takes window positions, moves a window not yet
// shown from where it stands, its design place, the least that shows it
// whole on the screen.
void keepWhole(QWidget& window);

// One window's place: where the settings file puts it and where "Konec"
// says it stands.
class WindowPlacer {
public:
    // positionsKnown: whether the window system reports and takes window
    // positions (windowPositionsKnown()). Where it does, the window moves to
    // its design place, or, where it would not show whole there, the least
    // that makes it fit on the screen (a screen of few pixels per window
    // pixel, or a large scale factor, is too small for the design place).
    WindowPlacer(QWidget& window, QPoint designPlace, bool positionsKnown);

    // Moves the window to the place read, as read; a coordinate not read
    // keeps the one it has. Where the player could reach no piece of its
    // title bar, on any screen, it goes where the constructor put it
    // instead. Where positions are unknown nothing moves, and the place is
    // only remembered.
    void place(std::optional<int> left, std::optional<int> top);

    // Where the window stands; where positions are unknown, the place last
    // read, or the design place.
    QPoint current() const;

private:
    QWidget& window_;
    // The design place, fitted on the screen.
    const QPoint fallbackPlace_;
    const bool positionsKnown_;
    QPoint remembered_;
};

}  // namespace dlazko
