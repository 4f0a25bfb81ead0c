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
// decoded. The picture is kept as it is decoded: an 8-bit picture takes a
// quarter of the memory of its 32-bit form.
QImage loadPictureFile(const QString& path);

// The picture loadPictureFile() loads, or a null image where it throws.
QImage pictureOrNothing(const QString& path);

// A picture compiled into the program, read by the decoder for its known
// format. Left to guess the format, Qt would load and ask every image plugin
// it has, which costs more at start-up than the decoding itself.
QImage resourceImage(const QString& path, const char* format);

}  // namespace dlazko
