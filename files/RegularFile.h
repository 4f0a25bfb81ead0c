#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Opening the game's files safely: only a regular file is opened, without
// waiting, and read with no more memory than a limit allows.
namespace dlazko {

// The most a score file or the instructions may hold; a larger file (or an
// endless one) is refused before it can exhaust memory.
constexpr qint64 TextFileLimit = qint64(64) * 1024 * 1024;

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
};

// A file opened for reading only when it is a regular file. The opening never
// waits: a FIFO or a device (also behind a link) is not opened at all.
class RegularFile {
public:
    explicit RegularFile(const QString& path);
    // Moved, never copied: one owner closes the file.
    RegularFile(RegularFile&& other) noexcept;
    ~RegularFile();

    // The file opened, or Failure "Cannot open file <path>" carrying the
    // system's error number (0 when the file opened but is not a regular file).
    static RegularFile open(const QString& path);

    bool isOpen() const { return descriptor_ >= 0; }
    // The opened file's stamp, taken as it was opened.
    const FileStamp& stamp() const { return stamp_; }
    // The descriptor, handed over to a reader that closes it.
    int release();
    // The content, at most `limit` bytes, read with no more memory than that;
    // throws Failure "File too large: <path>" when the file holds more.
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

// The whole file of at most `limit` bytes; throws Failure "Cannot open file
// <path>" when it cannot be opened as a regular file, and when it cannot be read.
QByteArray readWholeFile(const QString& path, qint64 limit = TextFileLimit);

// The whole file, or nothing when it cannot be opened as a regular file (the
// existence test and the reading share one opening); throws Failure when it
// opens but cannot be read or holds more than `limit` bytes.
std::optional<QByteArray> readFileIfPresent(const QString& path, qint64 limit = TextFileLimit);

}  // namespace dlazko
