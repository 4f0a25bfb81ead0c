#include "Picture.h"

#include "Failure.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace dlazko {

namespace {
// Larger pictures are refused before they are decoded: at four bytes a
// pixel this is 128 MiB, Qt's own limit for one image. The board shows
// 300 x 300 pixels of it.
constexpr qint64 MaxPicturePixels = 32LL * 1024 * 1024;

// The decoder for an extension written in lower case, or nullptr.
const char* decoderFor(const QString& extension)
{
    static const struct {
        const char* extension;
        const char* decoder;
    } decoders[] = {
        {"bmp", "bmp"}, {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"ico", "ico"}, {"png", "png"}, {"gif", "gif"},
    };
    for (const auto& entry : decoders) {
        if (extension == QLatin1String(entry.extension))
            return entry.decoder;
    }
    return nullptr;
}

}  // namespace

QImage loadPictureFile(const QString& path)
{
    // The extension is what follows the last dot of the file's own name,
    // kept as written for the message; a name without a dot has none.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    const char* decoder = decoderFor(extension.toLower());
    if (!decoder)
        throw Failure(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));

    RegularFile opened = RegularFile::open(path);
    QFile file;
    if (!file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw Failure(cannotOpen(path));

    // The extension alone decides: content of another format is not guessed.
    QImageReader reader(&file, decoder);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        throw Failure(QStringLiteral("Picture too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
    QImage image = reader.read();
    if (image.isNull())
        throw Failure(reader.errorString());
    return paintablePicture(std::move(image));
}

QImage pictureOrNothing(const QString& path)
{
    try {
        return loadPictureFile(path);
    } catch (const Failure&) {
        return {};
    }
}

QImage paintablePicture(QImage image)
{
    if (image.format() == QImage::Format_Indexed8 && !image.hasAlphaChannel())
        return image;
    return QPixmap::fromImage(std::move(image)).toImage();
}

QImage smoothlyScaled(const QImage& picture, const QSize& size, Qt::AspectRatioMode mode)
{
    // Qt resamples an 8-bit picture otherwise than its 32-bit form.
    const QImage source =
        picture.format() == QImage::Format_Indexed8 ? QPixmap::fromImage(picture).toImage() : picture;
    return source.scaled(size, mode, Qt::SmoothTransformation);
}

QImage resourceImage(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace dlazko
