#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <cstdint>

class QKeyEvent;
class QPushButton;

// Look shared by the game's windows: fonts by pixel height, the program icon
// and the 32-bit colour value the settings file stores.
namespace dlazko {

QFont designFont(int pixelHeight, bool bold = false);

// A picture compiled into the program, read by the decoder for its known
// format. Left to guess the format, Qt would load and ask every image plugin
// it has, which costs more at start-up than the decoding itself.
QPixmap resourcePicture(const QString& path, const char* format);

QIcon programIcon();

// Names the widget (tests find it by that name) and puts it in its design place.
template <typename Widget>
Widget* placed(Widget* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// Enter anywhere that does not use it itself presses the window's default
// button; returns whether the key was Enter.
bool pressDefaultButton(const QKeyEvent* event, QPushButton* button);

// blue * 65536 + green * 256 + red, as the settings file stores a colour.
std::int32_t colourValue(const QColor& colour);
QColor colourFromValue(std::int32_t value);

}  // namespace dlazko
