#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace dlazko {

namespace {
const char* const CodePage = "windows-1250";
constexpr char Unmappable = '\x1a';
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

}  // namespace dlazko
