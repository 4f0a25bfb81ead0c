#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <cstdint>

// Look shared by the game's windows: fonts by pixel height, the program icon
// and the 32-bit colour value the settings file stores.
namespace dlazko {

QFont designFont(int pixelHeight, bool bold = false);

// A picture compiled into the program, read by the decoder for its known
// format. Left to guess the format, Qt would load and ask every image plugin
// it has, which costs more at start-up than the decoding itself.
QImage resourceImage(const QString& path, const char* format);
QPixmap resourcePicture(const QString& path, const char* format);

QIcon programIcon();

// blue * 65536 + green * 256 + red, as the settings file stores a colour.
std::int32_t colourValue(const QColor& colour);
QColor colourFromValue(std::int32_t value);

}  // namespace dlazko
