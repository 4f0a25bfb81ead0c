#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace dlazko {

namespace {
// The title bar is taken as the top strip of the window's frame, this high:
// the window system draws the real one only when the window shows.
constexpr qint64 TitleBarHeight = 20;
// The smallest corner of the title bar that can be grabbed and dragged.
constexpr qint64 GripSize = 10;
// The room kept around a window whose frame the window system has not drawn
// yet: a border and a title bar.
constexpr int FrameBorder = 4;
constexpr QMargins FrameAllowance{FrameBorder, int(TitleBarHeight) + FrameBorder, FrameBorder, FrameBorder};

// The length of [from, from + length) that lies within [start, start + size),
// in 64 bits: a place read from the settings file may stand at the very end
// of the 32-bit range, where adding a window's width overflows.
qint64 overlap(qint64 from, qint64 length, qint64 start, qint64 size)
{
    return std::min(from + length, start + size) - std::max(from, start);
}

// Qt offers no capability query for window positions or activation; its
// Wayland platforms are named "wayland", "wayland-egl" and so on.
bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// One coordinate of a window of this length that starts at place, moved the
// least that keeps it within [start, start + size); a window longer than
// that starts at start.
int fitted(int place, int length, int start, int size)
{
    return std::max(start, std::min(place, start + size - length));
}

// The place nearest to designPlace where the window shows whole on the
// screen that holds designPlace (or the primary screen).
QPoint fittedPlace(const QWidget& window, const QPoint& designPlace)
{
    const QScreen* screen = QGuiApplication::screenAt(designPlace);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return designPlace;
    const QRect available = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    if (frame == window.geometry())
        frame = frame.marginsAdded(FrameAllowance);
    return {fitted(designPlace.x(), frame.width(), available.x(), available.width()),
            fitted(designPlace.y(), frame.height(), available.y(), available.height())};
}

// Moves the window to the place, unless it would show there no piece of its
// title bar the player can grab, on any screen: then to its fallback place.
void placeWithinReach(QWidget& window, const QPoint& place, const QPoint& fallback)
{
    // Measured where the window stands now: a window moved to the very end
    // of the 32-bit range could no longer tell its own width.
    const qint64 width = window.frameGeometry().width();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        if (overlap(place.x(), width, available.x(), available.width()) >= GripSize
            && overlap(place.y(), TitleBarHeight, available.y(), available.height()) >= GripSize) {
            window.move(place);
            return;
        }
    }
    window.move(fallback);
}
}  // namespace

bool windowPositionsKnown()
{
    return !onWayland();
}

bool showsWithoutActivating()
{
    return !onWayland();
}

void keepWhole(QWidget& window)
{
    if (windowPositionsKnown())
        window.move(fittedPlace(window, window.pos()));
}

WindowPlacer::WindowPlacer(QWidget& window, QPoint designPlace, bool positionsKnown)
    : window_(window),
      fallbackPlace_(positionsKnown ? fittedPlace(window, designPlace) : designPlace),
      positionsKnown_(positionsKnown),
      remembered_(designPlace)
{
    if (positionsKnown_)
        window_.move(fallbackPlace_);
}

void WindowPlacer::place(std::optional<int> left, std::optional<int> top)
{
    if (positionsKnown_)
        placeWithinReach(window_, {left.value_or(window_.x()), top.value_or(window_.y())}, fallbackPlace_);
    else
        remembered_ = {left.value_or(remembered_.x()), top.value_or(remembered_.y())};
}

QPoint WindowPlacer::current() const
{
    return positionsKnown_ ? window_.pos() : remembered_;
}

}  // namespace dlazko
