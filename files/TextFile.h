#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <stdexcept>

// Text files as the game keeps them: Windows-1250 with CR LF line ends, and
// failures raised with the runtime's own texts.
namespace dlazko {

class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The most a score file or the instructions may hold; a larger file (or an
// endless one) is refused before it can exhaust memory.
constexpr qint64 TextFileLimit = qint64(64) * 1024 * 1024;

QString decodeWindows1250(const QByteArray& bytes);
// A character the code page lacks becomes "?": the encoder's own substitute,
// Ctrl+Z, would end the file where it stands.
QByteArray encodeWindows1250(const QString& text);

// What tells one version of a file from another: which file it is (device
// and inode), its size, and when its content and its entry last changed.
// A file rewritten in place or replaced by another gets a new stamp.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
               && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// A file opened for reading only when it is a regular file. The opening never
// waits: a FIFO or a device (also behind a link) is not opened at all.
class RegularFile {
public:
    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // Why opening failed: the system's error number, or 0 when the file
    // opened but is not a regular file.
    int openError() const { return openError_; }
    // The opened file's stamp, taken as it was opened.
    const FileStamp& stamp() const { return stamp_; }
    // The descriptor, handed over to a reader that closes it.
    int release();
    // The content, at most `limit` bytes, read with no more memory than that;
    // throws FileError "File too large: <path>" when the file holds more.
    QByteArray readAll(qint64 limit);

private:
    QString path_;
    int descriptor_ = -1;
    int openError_ = 0;
    FileStamp stamp_;
};

// The existence test: the file is a regular file that can be opened for
// reading. An empty name never exists.
bool canOpenForReading(const QString& path);

// The bare name expanded against the current working directory.
QString fullPathInCurrentDirectory(const QString& bareName);

// The whole file of at most `limit` bytes; throws FileError "Cannot open file
// <path>" when it cannot be opened as a regular file, and when it cannot be read.
QByteArray readWholeFile(const QString& path, qint64 limit = TextFileLimit);

// The whole file, or nothing when it cannot be opened as a regular file (the
// existence test and the reading share one opening); throws FileError when it
// opens but cannot be read or holds more than `limit` bytes.
std::optional<QByteArray> readFileIfPresent(const QString& path, qint64 limit = TextFileLimit);

// Lines split at CR LF, CR or LF; a line end at the very end adds no empty line.
// The text is split at no more than `maxSplits` line ends: beyond them the
// rest of the text, line ends and all, is the last line.
QStringList splitTextLines(const QString& text, qsizetype maxSplits = std::numeric_limits<qsizetype>::max());

// Each line followed by CR LF.
QString joinTextLines(const QStringList& lines);

// How a save reports that it cannot create the file: with the runtime's text
// ("File access denied") or as "Cannot create file <path>".
enum class CreateFailure { RuntimeText, NamingTheFile };

// Replaces the file's content in one step: the new content is written beside
// it and renamed over it only when complete, so a failure leaves the old file
// whole, and the new file keeps the old one's mode, set-group-ID and sticky
// bits included. The folder is flushed after the rename, so the new file
// survives a power cut. A file without
// any write permission, or in a folder the user cannot write, is refused and
// left alone, also for root. A link is followed only when the user running
// the game owns it; another's link is refused with "File access denied".
void saveFileSafely(const QString& path, const QByteArray& bytes,
                    CreateFailure createFailure = CreateFailure::RuntimeText);

}  // namespace dlazko
