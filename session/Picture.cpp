#include "Picture.h"

#include "Failure.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace dlazko {

namespace {
// Larger pictures are refused before they are decoded: at four bytes a
// pixel this is 128 MiB, Qt's own limit for one image. The board shows
// 300 x 300 pixels of it.
constexpr qint64 MaxPicturePixels = 32LL * 1024 * 1024;
}  // namespace

QImage loadPictureFile(const QString& path)
{
    // The extension is what follows the last dot of the file's own name,
    // kept as written for the message; a name without a dot has none.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    const QString decoder = extension.toLower();
    // Each is also the name of Qt's decoder for it.
    static const QStringList decoders{"bmp", "jpg", "jpeg", "ico", "png", "gif"};
    if (!decoders.contains(decoder))
        throw Failure(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));

    RegularFile opened = RegularFile::open(path);
    QFile file;
    if (!file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw Failure(cannotOpen(path));

    // The extension alone decides: content of another format is not guessed.
    QImageReader reader(&file, decoder.toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        throw Failure(QStringLiteral("Picture too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
    QImage image = reader.read();
    if (image.isNull())
        throw Failure(reader.errorString());
    return image;
}

QImage pictureOrNothing(const QString& path)
{
    try {
        return loadPictureFile(path);
    } catch (const Failure&) {
        return {};
    }
}

QImage resourceImage(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace dlazko
