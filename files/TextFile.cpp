#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dlazko {

namespace {
const char* const CodePage = "windows-1250";
constexpr char Unmappable = '\x1a';
// Links followed in a row before a save gives up, as the kernel does.
constexpr int MaxLinkHops = 40;

// The runtime's message for a failed file operation.
QString runtimeErrorText(int error, const QString& fallback)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("File access denied");
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return QStringLiteral("Disk full");
    case ENOENT:
        return QStringLiteral("File not found");
    default:
        return fallback;
    }
}

QString cannotCreate(const QString& path, CreateFailure createFailure, int error)
{
    const QString named = QStringLiteral("Cannot create file %1").arg(path);
    return createFailure == CreateFailure::NamingTheFile ? named : runtimeErrorText(error, named);
}

// The file a save writes: the path itself, or the end of a chain of links
// that the user running the game owns. Another's link is refused, as the
// kernel refuses to follow it in a folder that others can write to.
QString writeTarget(const QString& path)
{
    QString current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        if (link.st_uid != ::geteuid())
            throw FileError(QStringLiteral("File access denied"));
        QByteArray target(qsizetype(link.st_size) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), std::size_t(target.size()));
        if (length < 0 || length >= target.size())
            throw FileError(QStringLiteral("Cannot create file %1").arg(path));
        target.truncate(length);
        current = QDir(QFileInfo(current).absolutePath()).absoluteFilePath(QFile::decodeName(target));
    }
    throw FileError(QStringLiteral("Cannot create file %1").arg(path));
}

// Writes the folder's entries to the disk, so that a rename in it survives a
// power cut. A failure is not reported: the new file is already in place and
// readable, and a folder that cannot be opened for reading (mode 0333) or a
// file system that cannot flush folders leaves nothing to do about it.
void flushFolder(const QByteArray& folder)
{
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}
}  // namespace

// Windows-1250 is ASCII below 0x80, where Qt's own Latin-1 converter gives
// the same characters. Text that stays there (the default results, a plain
// name) is converted without loading ICU's converter, which costs more than
// a megabyte of memory on first use.
QString decodeWindows1250(const QByteArray& bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte >= 0; });
    QStringDecoder decoder = ascii ? QStringDecoder(QStringConverter::Latin1) : QStringDecoder(CodePage);
    return decoder.decode(bytes);
}

QByteArray encodeWindows1250(const QString& text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar character) { return character.unicode() < 0x80; });
    QStringEncoder encoder = ascii ? QStringEncoder(QStringConverter::Latin1) : QStringEncoder(CodePage);
    QByteArray bytes = encoder.encode(text);
    return bytes.replace(Unmappable, '?');
}

RegularFile::RegularFile(const QString& path) : path_(path)
{
    if (path.isEmpty())
        return;
    // Non-blocking, so that opening a FIFO returns at once instead of
    // waiting for a writer; the type is checked on what was opened.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        openError_ = errno;
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    descriptor_ = descriptor;
    constexpr qint64 NsPerSecond = 1'000'000'000;
    stamp_.device = status.st_dev;
    stamp_.inode = status.st_ino;
    stamp_.size = status.st_size;
    stamp_.modifiedNs = qint64(status.st_mtim.tv_sec) * NsPerSecond + status.st_mtim.tv_nsec;
    stamp_.changedNs = qint64(status.st_ctim.tv_sec) * NsPerSecond + status.st_ctim.tv_nsec;
}

RegularFile::~RegularFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

int RegularFile::release()
{
    return std::exchange(descriptor_, -1);
}

QByteArray RegularFile::readAll(qint64 limit)
{
    const QString tooLarge = QStringLiteral("File too large: %1").arg(path_);
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
        throw FileError(runtimeErrorText(errno, QStringLiteral("Cannot read file %1").arg(path_)));
    if (status.st_size > limit)
        throw FileError(tooLarge);
    // One byte beyond the limit tells a file that grew past it.
    const qint64 capacity = qint64(status.st_size) + 1;
    QByteArray bytes(capacity, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit)
                throw FileError(tooLarge);
            bytes.resize(std::min(used * 2, limit + 1));
        }
        const ssize_t n = ::read(descriptor_, bytes.data() + used, std::size_t(bytes.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError(runtimeErrorText(errno, QStringLiteral("Cannot read file %1").arg(path_)));
        if (n == 0)
            break;
        used += n;
    }
    if (used > limit)
        throw FileError(tooLarge);
    bytes.truncate(used);
    return bytes;
}

bool canOpenForReading(const QString& path)
{
    return RegularFile(path).isOpen();
}

QString fullPathInCurrentDirectory(const QString& bareName)
{
    return QDir::current().absoluteFilePath(bareName);
}

QByteArray readWholeFile(const QString& path, qint64 limit)
{
    RegularFile file(path);
    if (!file.isOpen())
        throw FileError(QStringLiteral("Cannot open file %1").arg(path));
    return file.readAll(limit);
}

std::optional<QByteArray> readFileIfPresent(const QString& path, qint64 limit)
{
    RegularFile file(path);
    if (!file.isOpen())
        return std::nullopt;
    return file.readAll(limit);
}

QStringList splitTextLines(const QString& text, qsizetype maxSplits)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length && lines.size() < maxSplits; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < length && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < length)
        lines.append(text.mid(start));
    return lines;
}

QString joinTextLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

void saveFileSafely(const QString& path, const QByteArray& bytes, CreateFailure createFailure)
{
    const QString target = writeTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    // Renaming over the file needs only the folder's permission, so a
    // read-only file must be refused here or it would be replaced silently;
    // root passes access(), so a mode without any write bit is checked too.
    if (exists && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw FileError(cannotCreate(path, createFailure, EACCES));
    if ((exists && ::access(targetName.constData(), W_OK) != 0) || ::access(folder.constData(), W_OK) != 0)
        throw FileError(cannotCreate(path, createFailure, errno));

    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(cannotCreate(path, createFailure, errno));
    if (exists)
        ::fchmod(file.handle(), old.st_mode & 07777);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        file.cancelWriting();
        throw FileError(runtimeErrorText(error, QStringLiteral("Cannot write file %1").arg(path)));
    }
    errno = 0;
    if (!file.commit())
        throw FileError(runtimeErrorText(errno, QStringLiteral("Cannot write file %1").arg(path)));
    flushFolder(folder);
}

}  // namespace dlazko
