#pragma once

#include <QImage>
#include <QString>

namespace dlazko {

// The picture path that stands for the built-in picture rather than a file.
inline const QString BuiltinPicturePath = QStringLiteral("TOLVAN");

// Loads a picture file, choosing the decoder by the file's extension alone:
// .bmp, .jpg and .jpeg, .ico, .png and .gif, in any letter case. Throws
// Failure with "Unknown picture file extension (.%s)" for any other
// extension, "Cannot open file %s" when the file cannot be opened, "Picture
// too large (%d x %d pixels)" before decoding a picture of more than 32
// million pixels, or the decoder's own text when the content cannot be
// decoded. The picture comes in the form of paintablePicture().
QImage loadPictureFile(const QString& path);

// The picture loadPictureFile() loads, or a null image where it throws.
QImage pictureOrNothing(const QString& path);

// The form a picture is kept and painted in. An 8-bit picture without
// transparency stays as it is: a quarter of the memory of its 32-bit form,
// and painting looks its pixels up to the same colours. Any other picture
// takes the form a pixmap of it has.
QImage paintablePicture(QImage image);

// A picture compiled into the program, read by the decoder for its known
// format. Left to guess the format, Qt would load and ask every image plugin
// it has, which costs more at start-up than the decoding itself.
QImage resourceImage(const QString& path, const char* format);

// The picture scaled smoothly to the size, resampled as a pixmap of it is.
QImage smoothlyScaled(const QImage& picture, const QSize& size, Qt::AspectRatioMode mode);

}  // namespace dlazko
