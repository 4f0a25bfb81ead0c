#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// "Dlazko.ini": ten lines whose meaning is their position, kept in
// Windows-1250 with CR LF line ends.
namespace dlazko {

extern const QString SettingsFileName;

// The lines of the file, numbered as they stand in it.
enum class SettingsLine {
    PlayerName = 1,
    PicturePath,
    ShuffleCount,
    MainLeft,
    MainTop,
    PreviewLeft,
    PreviewTop,
    BackgroundColour,
    Sound,
    Preview,
};

constexpr int SettingsLineCount = 10;

struct Settings {
    QString playerName;
    QString picturePath;  // "TOLVAN" for the built-in picture
    qint32 shuffleCount = 0;  // the caller keeps it within its field's range
    qint32 mainLeft = 0;
    qint32 mainTop = 0;
    qint32 previewLeft = 0;
    qint32 previewTop = 0;
    qint32 backgroundColour = 0;  // blue * 65536 + green * 256 + red
    bool sound = false;
    bool preview = false;
};

// What reading got. Each line takes effect as soon as it is read, so a
// failure part-way leaves the lines before it in force: the caller applies
// exactly the lines for which has() is true, in order, and then calls
// requireAllLines().
struct SettingsReading {
    Settings values;
    int linesRead = 0;  // lines 1..linesRead were read; the rest hold zero values

    bool has(SettingsLine line) const { return static_cast<int>(line) <= linesRead; }
    // Throws Failure "Invalid numeric input" when reading stopped short, at a
    // line 8 that is not a number.
    void requireAllLines() const;
};

// Line 8's colour, blue * 65536 + green * 256 + red, from and to a colour
// type with red(), green() and blue() and a constructor taking the three,
// such as QColor, which this layer does not link.
template <typename Colour>
qint32 colourValue(const Colour& colour)
{
    return colour.blue() * 65536 + colour.green() * 256 + colour.red();
}

template <typename Colour>
Colour colourFromValue(qint32 value)
{
    return Colour(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// Reads the file's bytes. Missing lines at the end read as empty (numbers 0),
// lines after the tenth are ignored.
SettingsReading parseSettings(const QByteArray& bytes);

// The ten lines, each ended by CR LF.
QByteArray formatSettings(const Settings& settings);

// Nothing when the file cannot be opened for reading; throws Failure when
// it opens but cannot be read.
std::optional<SettingsReading> readSettingsFile(const QString& path);

// Replaces the file through saveFileSafely; throws Failure, leaving the old
// file whole, when it cannot be written.
void writeSettingsFile(const QString& path, const Settings& settings);

}  // namespace dlazko
