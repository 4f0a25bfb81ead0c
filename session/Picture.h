#pragma once

#include <QPixmap>
#include <QString>

namespace dlazko {

// The picture path that stands for the built-in picture rather than a file.
inline const QString BuiltinPicturePath = QStringLiteral("TOLVAN");

// Loads a picture file, choosing the decoder by the file's extension alone:
// .bmp, .jpg and .jpeg, .ico, .png and .gif, in any letter case. Throws
// FileError with "Unknown picture file extension (.%s)" for any other
// extension, "Cannot open file %s" when the file cannot be opened, "Picture
// too large (%d x %d pixels)" before decoding a picture of more than 32
// million pixels, or the decoder's own text when the content cannot be
// decoded.
QPixmap loadPictureFile(const QString& path);

// The picture loadPictureFile() loads, or a null pixmap where it throws.
QPixmap pictureOrNothing(const QString& path);

}  // namespace dlazko
