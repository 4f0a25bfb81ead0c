#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dlazko {

namespace {
// The characters of Windows-1250's bytes 0x80 to 0xFF; bytes below are
// ASCII. Every byte has a character (the five unused ones their C1 control),
// so decoding never fails. The code page is kept here rather than asked of
// the system's converter, which would load a whole library of code pages
// and its data at every start for these 128 characters.
constexpr char16_t UpperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
// Written for a character the code page lacks, and for Ctrl+Z (0x1A), the
// settings file's end-of-file mark.
constexpr char Unmappable = '?';

// Characters that show nothing (joiners, direction marks, variation
// selectors and the like): where the code page lacks them they are left
// out rather than written as "?", as the system's converters do.
bool isInvisible(char32_t c)
{
    static const char32_t ranges[][2] = {
        {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F},
        {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const char32_t* range) { return c >= range[0] && c <= range[1]; });
}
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
}  // namespace

QString decodeWindows1250(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code < 0x80 ? char16_t(code) : UpperHalf[code - 0x80]);
    }
    return text;
}

QByteArray encodeWindows1250(const QString& text)
{
    // The byte of each character of the upper half, by the character.
    static const auto byteOf = [] {
        std::array<unsigned char, 0x2200> bytes{};
        for (int i = 0; i < 128; ++i)
            bytes[UpperHalf[i]] = static_cast<unsigned char>(0x80 + i);
        return bytes;
    }();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 && c != 0x1A)
            bytes += char(c);
        else if (c >= 0x80 && c < byteOf.size() && byteOf[c] != 0)
            bytes += char(byteOf[c]);
        else if (QChar::isHighSurrogate(c) && i + 1 == text.size())
            break;  // half a pair at the very end is left out, as the system's converters do
        else {
            // A pair of surrogates is one character.
            char32_t character = c;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                character = QChar::surrogateToUcs4(c, text[++i].unicode());
            if (!isInvisible(character))
                bytes += Unmappable;
        }
    }
    return bytes;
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

QStringList splitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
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
}

}  // namespace dlazko
