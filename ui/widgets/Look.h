#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>

// Look shared by the game's windows: fonts by pixel height, the program icon
// and the pictures compiled in for them.
namespace dlazko {

QFont designFont(int pixelHeight, bool bold = false);

// A picture compiled into the program, as resourceImage() reads it.
QPixmap resourcePicture(const QString& path, const char* format);

QIcon programIcon();

}  // namespace dlazko
