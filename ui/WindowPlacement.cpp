#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace dlazko {

namespace {
// The title bar is taken as the top strip of the window's frame, this high:
// the window system draws the real one only when the window shows.
constexpr int TitleBarHeight = 20;
// The smallest corner of the title bar that can be grabbed and dragged.
constexpr int GripSize = 10;
}  // namespace

void keepWithinReach(QWidget& window, const QPoint& designPlace)
{
    const QRect frame = window.frameGeometry();
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), TitleBarHeight));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = titleBar & screen->availableGeometry();
        if (shown.width() >= GripSize && shown.height() >= GripSize)
            return;
    }
    window.move(designPlace);
}

}  // namespace dlazko
