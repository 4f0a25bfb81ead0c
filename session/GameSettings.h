#pragma once

#include "SettingsFile.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

namespace dlazko {

// The player's name until one is read or typed.
inline const QString DefaultPlayerName = QStringLiteral("TOLVAN");

// Where the settings file puts the main window and the preview; a line the
// file does not have leaves that coordinate as it is.
struct WindowPlaces {
    std::optional<int> mainLeft;
    std::optional<int> mainTop;
    std::optional<int> previewLeft;
    std::optional<int> previewTop;
};

// What the setup window remembers when it opens and its "Storno" puts back.
struct SetupSnapshot {
    QString playerName;
    QString picturePath;
    std::int32_t shuffleCount = 0;
    std::int32_t backgroundColour = 0;
    bool sound = false;
};

// The player's settings: the name, the picture (its path and the picture
// loaded from it), the shuffle count, the background colour, the sound and
// the preview. Each setter keeps its value and emits its change once, with
// the new value (the name only when it is not kept so already). The
// start-up applies the settings file's lines here, "Set Up" takes a
// snapshot that "Storno" puts back, and "Konec" writes the file's lines
// from here.
class GameSettings : public QObject {
    Q_OBJECT
public:
    explicit GameSettings(QObject* parent = nullptr);

    void setBackgroundColour(std::int32_t colour);
    void setSound(bool on);
    void setPreview(bool shown);
    // Line breaks, tabs and other control characters in the name become
    // spaces; a name kept otherwise than it was given is told even when it
    // was kept so before, so that its field shows it as kept.
    void setPlayerName(const QString& name);
    // The shuffle count as the player typed it: a shuffle walks it and
    // "Konec" writes it as it stands, so 0 walks and writes 0. Counts from
    // the settings file and the snapshot come within the range.
    void setShuffleCount(int count);

    // "Set Up": remembers the five setup settings as they are now, the
    // shuffle count brought into its range.
    void takeSnapshot();
    const SetupSnapshot& snapshot() const { return snapshot_; }
    // The file's ten lines, with the windows where they stand now.
    Settings fileLines(const QPoint& mainWindow, const QPoint& preview) const;

    const QImage& picture() const { return picture_; }
    const QString& playerName() const { return playerName_; }
    const QString& picturePath() const { return picturePath_; }
    int shuffleCount() const { return shuffleCount_; }
    std::int32_t backgroundColour() const { return backgroundColour_; }
    bool sound() const { return sound_; }
    bool preview() const { return preview_; }

signals:
    void pictureChanged(const QImage& picture);
    void picturePathChanged(const QString& path);
    void playerNameChanged(const QString& name);
    void shuffleCountChanged(int count);
    void backgroundColourChanged(std::int32_t colour);
    void soundChanged(bool on);
    // The sound was off and is on, just before soundChanged().
    void soundSwitchedOn();
    void previewChanged(bool shown);
    void windowsPlaced(const WindowPlaces& places);

private:
    // The start-up's and the picture's steps are the session's to call:
    // what may throw Failure, within its one funnel for failures.
    friend class GameSession;

    // The lines the start-up read, in the file's order; then the reading's
    // Failure is thrown, or a remembered picture whose file opens is loaded,
    // which throws when it cannot be.
    void apply(const SettingsReading& reading);
    // Loads the picture file; on success it becomes the picture and its path
    // the picture path. A path with a line break or another control
    // character in it is refused as a file that cannot be opened.
    void choosePicture(const QString& path);
    // Emits pictureChanged() with the picture as it is, so that every image shows it.
    void tellPicture();
    // "Storno": sound, name, colour and picture path come back from the
    // snapshot and a remembered picture file is loaded again; when that load
    // throws it stops there, else the shuffle count comes back too.
    void restoreSnapshot();

    void loadPicture(const QString& path);
    // A picture the player named.
    void loadNamedPicture(const QString& path);
    // A name from outside the setup's field (the settings file, "Storno")
    // is told even when it is kept already, as a chosen path is.
    void putPlayerName(const QString& name);
    void putPicturePath(const QString& path);

    QImage picture_;
    QString playerName_ = DefaultPlayerName;
    QString picturePath_;
    int shuffleCount_;
    std::int32_t backgroundColour_ = 0;
    bool sound_ = true;
    bool preview_ = true;
    SetupSnapshot snapshot_;
};

}  // namespace dlazko
