#include "Look.h"

#include "Picture.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace dlazko {

QFont designFont(int pixelHeight, bool bold)
{
    // The windows were laid out for a narrow sans-serif face, "MS Sans
    // Serif"; the others have similar widths, so captions fit their design
    // places. A family asked for that is not installed costs a search
    // through every font of the system at start-up, and the design face
    // seldom is installed: it is asked for only where it is.
    static const QStringList families = [] {
        QStringList names{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                          QStringLiteral("Arial")};
        if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
            names.prepend(QStringLiteral("MS Sans Serif"));
        return names;
    }();
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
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

}  // namespace dlazko
