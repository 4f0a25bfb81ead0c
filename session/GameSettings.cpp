#include "GameSettings.h"

#include "Failure.h"
#include "Game.h"
#include "Picture.h"
#include "RegularFile.h"

#include <algorithm>

namespace dlazko {

namespace {
bool breaksLine(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
        || c.category() == QChar::Separator_Paragraph;
}

// A name is one line: each run of line breaks, tabs and other control
// characters becomes one space, so that a name can neither add lines to
// the score and settings files nor end the settings file early (Ctrl+Z).
QString oneLineName(const QString& name)
{
    QString line;
    line.reserve(name.size());
    for (const QChar c : name) {
        if (!breaksLine(c))
            line += c;
        else if (line.isEmpty() || line.back() != u' ')
            line += u' ';
    }
    return line;
}

// A path with a control character in it would break the settings file's
// lines, so it is never taken as a picture.
bool fitsOneLine(const QString& path)
{
    return std::none_of(path.begin(), path.end(), breaksLine);
}
}  // namespace

GameSettings::GameSettings(QObject* parent)
    : QObject(parent), picture_(paintablePicture(resourceImage(QStringLiteral(":/assets/builtin.bmp"), "bmp"))),
      picturePath_(BuiltinPicturePath), shuffleCount_(DefaultShuffleCount)
{
}

void GameSettings::apply(const SettingsReading& reading)
{
    const Settings& s = reading.values;
    if (reading.has(SettingsLine::PlayerName))
        putPlayerName(oneLineName(s.playerName));
    if (reading.has(SettingsLine::PicturePath))
        putPicturePath(s.picturePath);
    if (reading.has(SettingsLine::ShuffleCount))
        setShuffleCount(clampShuffleCount(s.shuffleCount));
    const auto place = [&](SettingsLine line, int coordinate) {
        return reading.has(line) ? std::optional<int>(coordinate) : std::nullopt;
    };
    emit windowsPlaced({place(SettingsLine::MainLeft, s.mainLeft), place(SettingsLine::MainTop, s.mainTop),
                        place(SettingsLine::PreviewLeft, s.previewLeft),
                        place(SettingsLine::PreviewTop, s.previewTop)});
    if (reading.has(SettingsLine::BackgroundColour))
        setBackgroundColour(s.backgroundColour);
    if (reading.has(SettingsLine::Sound))
        setSound(s.sound);
    if (reading.has(SettingsLine::Preview))
        setPreview(s.preview);
    reading.requireAllLines();
    // The path is kept as it is, whether or not the file is there.
    if (reading.has(SettingsLine::PicturePath) && fitsOneLine(s.picturePath) && canOpenForReading(s.picturePath))
        loadPicture(s.picturePath);
}

Settings GameSettings::fileLines(const QPoint& mainWindow, const QPoint& preview) const
{
    // In the order of the file's lines.
    return {playerName_, picturePath_, shuffleCount_, mainWindow.x(), mainWindow.y(),
            preview.x(), preview.y(), backgroundColour_, sound_, preview_};
}

void GameSettings::loadPicture(const QString& path)
{
    picture_ = loadPictureFile(path);
    emit pictureChanged(picture_);
}

void GameSettings::loadNamedPicture(const QString& path)
{
    if (!fitsOneLine(path))
        throw Failure(cannotOpen(path));
    loadPicture(path);
}

void GameSettings::choosePicture(const QString& path)
{
    loadNamedPicture(path);
    putPicturePath(path);
}

void GameSettings::tellPicture()
{
    emit pictureChanged(picture_);
}

void GameSettings::setBackgroundColour(std::int32_t colour)
{
    backgroundColour_ = colour;
    emit backgroundColourChanged(colour);
}

void GameSettings::setSound(bool on)
{
    const bool switchedOn = on && !sound_;
    sound_ = on;
    if (switchedOn)
        emit soundSwitchedOn();
    emit soundChanged(on);
}

void GameSettings::setPreview(bool shown)
{
    preview_ = shown;
    emit previewChanged(shown);
}

void GameSettings::setPlayerName(const QString& name)
{
    const QString kept = oneLineName(name);
    if (kept != playerName_ || kept != name)
        putPlayerName(kept);
}

void GameSettings::setShuffleCount(int count)
{
    shuffleCount_ = count;
    emit shuffleCountChanged(count);
}

void GameSettings::putPlayerName(const QString& name)
{
    playerName_ = name;
    emit playerNameChanged(playerName_);
}

void GameSettings::putPicturePath(const QString& path)
{
    picturePath_ = path;
    emit picturePathChanged(picturePath_);
}

void GameSettings::takeSnapshot()
{
    snapshot_ = {playerName_, picturePath_, clampShuffleCount(shuffleCount_), backgroundColour_, sound_};
}

void GameSettings::restoreSnapshot()
{
    setSound(snapshot_.sound);
    putPlayerName(snapshot_.playerName);
    setBackgroundColour(snapshot_.backgroundColour);
    putPicturePath(snapshot_.picturePath);
    // An empty path names no file, as at start-up: there is nothing to load again.
    if (picturePath_ != BuiltinPicturePath && !picturePath_.isEmpty())
        loadNamedPicture(picturePath_);
    setShuffleCount(snapshot_.shuffleCount);
}

}  // namespace dlazko
