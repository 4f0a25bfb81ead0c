#include "Design.h"

namespace dlazko {

QFont designFont(int pixelHeight, bool bold)
{
    QFont font;
    // The windows were laid out for a narrow sans-serif face; these have
    // similar widths, so captions fit their design places.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

std::int32_t colorValue(const QColor& color)
{
    return color.blue() * 65536 + color.green() * 256 + color.red();
}

QColor colorFromValue(std::int32_t value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

}  // namespace dlazko
