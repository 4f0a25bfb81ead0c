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
        quint32 pattern = 0;
        for (++i; i < line.size() && digitValue(line[i], 16) >= 0; ++i)
            pattern = pattern > (AllBits >> 4) ? AllBits : (pattern << 4) + quint32(digitValue(line[i], 16));
        return static_cast<qint32>(negative ? 0u - pattern : pattern);
    }
    constexpr qint64 Saturated = qint64(Int32Max) + 1;
    qint64 magnitude = 0;
    for (; i < line.size() && digitValue(line[i], 10) >= 0; ++i)
        magnitude = std::min(magnitude * 10 + digitValue(line[i], 10), Saturated);
    return static_cast<qint32>(std::clamp<qint64>(negative ? -magnitude : magnitude, Int32Min, Int32Max));
}

// The colour word must be a number in full: an optional sign and decimal
// digits within the signed 32-bit range, or "$" and at most eight significant
// hexadecimal digits taken as a 32-bit pattern.
std::optional<qint32> wholeNumber(const QString& word)
{
    if (word.startsWith(u'$')) {
        if (word.size() == 1)
            return std::nullopt;
        quint64 pattern = 0;
        for (qsizetype i = 1; i < word.size(); ++i) {
            const int digit = digitValue(word[i], 16);
            if (digit < 0)
                return std::nullopt;
            pattern = (pattern << 4) + quint64(digit);
            if (pattern > AllBits)
                return std::nullopt;
        }
        return static_cast<qint32>(static_cast<quint32>(pattern));
    }
    qsizetype i = 0;
    const bool negative = word.startsWith(u'-');
    if (negative || word.startsWith(u'+'))
        ++i;
    if (i == word.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < word.size(); ++i) {
        const int digit = digitValue(word[i], 10);
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
        if (value > qint64(Int32Max) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > Int32Max)
        return std::nullopt;
    return static_cast<qint32>(value);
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
