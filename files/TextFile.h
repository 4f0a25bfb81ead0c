#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// Text files as the game keeps them: Windows-1250 with CR LF line ends, and
// failures raised with the runtime's own texts.
namespace dlazko {

class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

QString decodeWindows1250(const QByteArray& bytes);
QByteArray encodeWindows1250(const QString& text);

// The existence test: the file can be opened for reading. An empty name never exists.
bool canOpenForReading(const QString& path);

// The bare name expanded against the current working directory.
QString fullPathInCurrentDirectory(const QString& bareName);

// The whole file; throws FileError when it cannot be opened or read.
QByteArray readWholeFile(const QString& path);

// The whole file, or nothing when it cannot be opened for reading (the
// existence test and the reading share one opening); throws FileError when it
// opens but cannot be read.
std::optional<QByteArray> readFileIfPresent(const QString& path);

// Lines split at CR LF, CR or LF; a line end at the very end adds no empty line.
QStringList splitTextLines(const QString& text);

// Each line followed by CR LF.
QString joinTextLines(const QStringList& lines);

// Replaces the file's content in one step: the new content is written beside
// it and renamed over it only when complete, so a failure leaves the old file
// whole. A file or folder the user made read-only is refused with
// "File access denied" and left alone.
void saveFileSafely(const QString& path, const QByteArray& bytes);

}  // namespace dlazko
