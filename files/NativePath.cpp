#include "NativePath.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace dlazko {

namespace {
// Where the kept bytes 0x80 to 0xFF stand: lone low surrogates, which no
// valid UTF-8 decodes to.
constexpr char16_t KeptByteBase = 0xDC00;
constexpr char16_t FirstKeptByte = 0xDC80;
constexpr char16_t LastKeptByte = 0xDCFF;

bool isKeptByte(QChar c)
{
    return c.unicode() >= FirstKeptByte && c.unicode() <= LastKeptByte;
}

// The length of the UTF-8 sequence that a byte starts, or 1 for a byte that
// starts none; whether the sequence is valid is Qt's to tell.
qsizetype sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

template <typename Each>
void forEachCodeUnit(const QString& text, Each each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair's low half is a character's part, not a kept byte.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        each(text.mid(i, pair ? 2 : 1), !pair && isKeptByte(text.at(i)));
        if (pair)
            ++i;
    }
}
}  // namespace

QString pathFromNative(const QByteArray& bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const QByteArrayView sequence = QByteArrayView(bytes).sliced(
            i, std::min(sequenceLength(static_cast<unsigned char>(bytes.at(i))), bytes.size() - i));
        if (sequence.isValidUtf8()) {
            path += QString::fromUtf8(sequence);
            i += sequence.size();
        } else {
            path += QChar(char16_t(KeptByteBase + static_cast<unsigned char>(bytes.at(i))));
            ++i;
        }
    }
    return path;
}

QByteArray nativePath(const QString& path)
{
    if (std::none_of(path.begin(), path.end(), isKeptByte))
        return path.toUtf8();
    QByteArray bytes;
    forEachCodeUnit(path, [&](const QString& unit, bool keptByte) {
        if (keptByte)
            bytes += char(unit.at(0).unicode() - KeptByteBase);
        else
            bytes += unit.toUtf8();
    });
    return bytes;
}

QString shownText(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), isKeptByte))
        return text;
    QString shown;
    forEachCodeUnit(text, [&](const QString& unit, bool keptByte) {
        shown += keptByte ? QString(QChar::ReplacementCharacter) : unit;
    });
    return shown;
}

QString currentFolder()
{
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? pathFromNative(QByteArray(folder.get())) : QString();
}

QString absolutePath(const QString& path)
{
    if (path.startsWith(u'/'))
        return path;
    const QString folder = currentFolder();
    if (folder.isEmpty())
        return path;
    return folder.endsWith(u'/') ? folder + path : folder + u'/' + path;
}

QString folderOf(const QString& path)
{
    const QString absolute = absolutePath(path);
    const qsizetype slash = absolute.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : absolute.left(slash);
}

FileKind kindOf(const QString& path)
{
    struct stat status {};
    if (::stat(nativePath(path).constData(), &status) != 0)
        return FileKind::Missing;
    if (S_ISREG(status.st_mode))
        return FileKind::Regular;
    return S_ISDIR(status.st_mode) ? FileKind::Folder : FileKind::Other;
}

}  // namespace dlazko
