#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <unistd.h>

namespace dlazko {

namespace {
const char* const CodePage = "windows-1250";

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

QByteArray readOpenFile(QFile& file)
{
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(runtimeErrorText(errno, QStringLiteral("Cannot read file %1").arg(file.fileName())));
    return bytes;
}
}  // namespace

QString decodeWindows1250(const QByteArray& bytes)
{
    QStringDecoder decoder(CodePage);
    return decoder.decode(bytes);
}

QByteArray encodeWindows1250(const QString& text)
{
    QStringEncoder encoder(CodePage);
    return encoder.encode(text);
}

bool canOpenForReading(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

QString fullPathInCurrentDirectory(const QString& bareName)
{
    return QDir::current().absoluteFilePath(bareName);
}

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(runtimeErrorText(errno, QStringLiteral("Cannot open file %1").arg(path)));
    return readOpenFile(file);
}

std::optional<QByteArray> readFileIfPresent(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readOpenFile(file);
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

void saveFileSafely(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // Renaming over the file needs only the folder's permission, so a
    // read-only file must be refused here or it would be replaced silently.
    if ((target.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        || ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        throw FileError(runtimeErrorText(errno, QStringLiteral("Cannot create file %1").arg(path)));

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(runtimeErrorText(errno, QStringLiteral("Cannot create file %1").arg(path)));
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
