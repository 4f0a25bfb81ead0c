#include "SettingsFile.h"

#include "CodePage.h"
#include "Failure.h"
#include "RegularFile.h"
#include "SafeSave.h"
#include "TextLines.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace dlazko {

const QString SettingsFileName = QStringLiteral("Dlazko.ini");

namespace {
constexpr qint32 Int32Min = std::numeric_limits<qint32>::min();
constexpr qint32 Int32Max = std::numeric_limits<qint32>::max();
constexpr quint32 AllBits = std::numeric_limits<quint32>::max();
constexpr char EndOfFile = '\x1a';  // Ctrl+Z
constexpr qsizetype LongestWord = 32;

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Blanks, tabs and line breaks: everything a number may be preceded by.
bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

// The value of the digits of `base` from `pos` on, growing no further than
// `limit`; `pos` ends past them.
quint64 digitsValue(const QString& text, qsizetype& pos, int base, quint64 limit)
{
    quint64 value = 0;
    for (; pos < text.size() && digitValue(text[pos], base) >= 0; ++pos)
        value = std::min(value * quint64(base) + quint64(digitValue(text[pos], base)), limit);
    return value;
}

// A line that should hold a number but need not: leading spaces, an optional
// sign, then the decimal digits that follow ("$" introduces hexadecimal ones);
// 0 when there are none, never an error. The sign is kept, so a window dragged
// partly off the screen comes back where it was. Decimal values beyond 32
// bits saturate at the nearest limit; hexadecimal digits are a 32-bit
// pattern, as on the colour line, saturating at all bits set.
qint32 lenientInteger(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ')
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == u'-' || line[i] == u'+')) {
        negative = line[i] == u'-';
        ++i;
    }
    if (i < line.size() && line[i] == u'$') {
        const auto pattern = quint32(digitsValue(line, ++i, 16, AllBits));
        return static_cast<qint32>(negative ? 0u - pattern : pattern);
    }
    const auto magnitude = qint64(digitsValue(line, i, 10, quint64(Int32Max) + 1));
    return static_cast<qint32>(std::clamp<qint64>(negative ? -magnitude : magnitude, Int32Min, Int32Max));
}

// The colour word must be a number in full: an optional sign and decimal
// digits within the signed 32-bit range, or "$" and at most eight significant
// hexadecimal digits taken as a 32-bit pattern.
std::optional<qint32> wholeNumber(const QString& word)
{
    const bool hex = word.startsWith(u'$');
    const bool negative = word.startsWith(u'-');
    const qsizetype start = hex || negative || word.startsWith(u'+') ? 1 : 0;
    qsizetype end = start;
    // Capped just above the largest valid value, so that a larger one stays out.
    const quint64 value = digitsValue(word, end, hex ? 16 : 10, quint64(AllBits) + 1);
    if (end == start || end < word.size())
        return std::nullopt;
    if (hex)
        return value > AllBits ? std::nullopt : std::optional<qint32>(static_cast<qint32>(quint32(value)));
    if (value > (negative ? quint64(Int32Max) + 1 : quint64(Int32Max)))
        return std::nullopt;
    return static_cast<qint32>(negative ? -qint64(value) : qint64(value));
}

// Walks the text the way the lines are read one after another. Past the end
// every line reads as empty.
class LineReader {
public:
    explicit LineReader(const QString& text) : text_(text) {}

    // A line ends at CR, CR LF, or an LF alone: files saved by editors that
    // end lines in LF only must not run together into one line.
    QString readLine()
    {
        const qsizetype start = pos_;
        while (!atEnd() && !isLineEnd(text_[pos_]))
            ++pos_;
        const QString line = text_.mid(start, pos_ - start);
        if (!atEnd() && text_[pos_] == u'\r')
            ++pos_;
        if (!atEnd() && text_[pos_] == u'\n')
            ++pos_;
        return line;
    }

    // A number read directly rather than as a line: blanks and line breaks
    // before it are skipped, so it may come from a later line; the word runs
    // to the next blank (at most 32 characters) and the rest of its line is
    // skipped. Reaching the end first reads 0. Nothing when the word is not
    // a number.
    std::optional<qint32> readNumber()
    {
        while (!atEnd() && isBlank(text_[pos_]))
            ++pos_;
        if (atEnd())
            return 0;
        const qsizetype start = pos_;
        while (!atEnd() && !isBlank(text_[pos_]) && pos_ - start < LongestWord)
            ++pos_;
        const QString word = text_.mid(start, pos_ - start);
        readLine();
        return wholeNumber(word);
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }

    const QString& text_;
    qsizetype pos_ = 0;
};
}  // namespace

void SettingsReading::requireAllLines() const
{
    if (linesRead < SettingsLineCount)
        throw Failure(QStringLiteral("Invalid numeric input"));
}

SettingsReading parseSettings(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf(EndOfFile);
    const QString text = decodeWindows1250(end < 0 ? bytes : bytes.left(end));
    LineReader reader(text);

    SettingsReading reading;
    Settings& values = reading.values;
    values.playerName = reader.readLine();
    values.picturePath = reader.readLine();
    values.shuffleCount = lenientInteger(reader.readLine());
    values.mainLeft = lenientInteger(reader.readLine());
    values.mainTop = lenientInteger(reader.readLine());
    values.previewLeft = lenientInteger(reader.readLine());
    values.previewTop = lenientInteger(reader.readLine());
    reading.linesRead = static_cast<int>(SettingsLine::PreviewTop);

    const std::optional<qint32> colour = reader.readNumber();
    if (!colour)
        return reading;
    values.backgroundColour = *colour;
    values.sound = lenientInteger(reader.readLine()) != 0;
    values.preview = lenientInteger(reader.readLine()) != 0;
    reading.linesRead = SettingsLineCount;
    return reading;
}

QByteArray formatSettings(const Settings& settings)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const QStringList lines{
        settings.playerName,
        settings.picturePath,
        QString::number(settings.shuffleCount),
        QString::number(settings.mainLeft),
        QString::number(settings.mainTop),
        QString::number(settings.previewLeft),
        QString::number(settings.previewTop),
        QString::number(settings.backgroundColour),
        flag(settings.sound),
        flag(settings.preview),
    };
    return encodeWindows1250(joinTextLines(lines));
}

std::optional<SettingsReading> readSettingsFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileIfPresent(path);
    if (!bytes)
        return std::nullopt;
    return parseSettings(*bytes);
}

void writeSettingsFile(const QString& path, const Settings& settings)
{
    saveFileSafely(path, formatSettings(settings));
}

}  // namespace dlazko
