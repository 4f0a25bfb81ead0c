#include "Look.h"

#include <QGuiApplication>
#include <QImageReader>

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

QImage resourceImage(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap resourcePicture(const QString& path, const char* format)
{
    return QPixmap::fromImage(resourceImage(path, format));
}

QIcon programIcon()
{
    // Decoded once per run: the application keeps the icon as its own, and
    // the pixmaps go when the application does. The window icon carries the
    // sizes that title bars and task bars use; every shown window hands all
    // of them to the X server, so the large ones, which slow the start-up,
    // stay out. Launchers take those from the installed theme icon instead.
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull()) {
        for (int size : {16, 32, 48, 64})
            icon.addPixmap(resourcePicture(QStringLiteral(":/assets/icon-%1.png").arg(size), "png"));
        QGuiApplication::setWindowIcon(icon);
    }
    return icon;
}

std::int32_t colourValue(const QColor& colour)
{
    return colour.blue() * 65536 + colour.green() * 256 + colour.red();
}

QColor colourFromValue(std::int32_t value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

}  // namespace dlazko
