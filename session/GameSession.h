#pragma once

#include "Game.h"
#include "Random.h"
#include "ScoreFile.h"
#include "SettingsFile.h"
#include "Solver.h"
#include "Sound.h"

#include <QObject>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <memory>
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

// A running game's world without any window: the rules, the high-score
// list, the random generator, the sound player, the file paths, the
// start-up and every setting, which it alone reads, keeps and writes.
// Windows forward the player's input here and draw what the signals report.
// A failure ends the operation at the failing step and is reported through
// error() when the operation has finished, never thrown.
class GameSession : public QObject {
    Q_OBJECT
public:
    // Without a sound player, the real media player; without a random
    // source, a generator seeded from the clock.
    explicit GameSession(SoundPlayer* sound = nullptr, RandomSource* random = nullptr, QObject* parent = nullptr);
    ~GameSession() override;

    // Runs the start-up unless it has run to its end; returns whether it has.
    // A start-up that failed runs again from its beginning when asked again.
    bool startUp();
    bool hasStartedUp() const { return startedUp_; }

    void clickTile(int tile);
    // An arrow key: the tile on the far side of the gap gets one move
    // attempt, as a click on it; where the board ends nothing happens.
    void slideTile(Slide direction);
    // "Poradit tah": during a game, names the tile that starts a shortest
    // solution through hintGiven() and marks the game as helped; nothing moves.
    void giveHint();
    void shuffle();
    void giveUp();

    // Loads the picture file; on success it becomes the picture and its path
    // the picture path. A file that cannot be loaded, or a path with a line
    // break or another control character in it, changes nothing. A path
    // the settings file cannot hold is taken, and notice() tells that it
    // will not come back at the next start.
    void choosePicture(const QString& path);
    void setBackgroundColour(std::int32_t colour);
    void setSound(bool on);
    void setPreview(bool shown);
    // Line breaks, tabs and other control characters in the name become spaces.
    void setPlayerName(const QString& name);
    // The shuffle count as the player typed it, kept as text: a shuffle and
    // "Konec" read it as it stands, so "0" walks and writes 0.
    void setShuffleCount(const QString& text);

    // "Set Up": remembers the five setup settings as they are now.
    void takeSetupSnapshot();
    // "Storno": sound, name, colour and picture path come back from the
    // snapshot and a remembered picture file is loaded again; when that load
    // fails it stops there and returns false, else the shuffle count comes
    // back too.
    bool restoreSetupSnapshot();
    const SetupSnapshot& setupSnapshot() const { return snapshot_; }

    // Enters a finished game's entry in the high-score table at once and
    // writes it to the file. When the file cannot be written yet (another
    // game holds its lock, or something is in the lock's way) the player is
    // told, and the entry waits: it is tried again every little while, at
    // the next win and at "Konec".
    void recordResult(const QString& entry);

    // "Konec": once the start-up has completed, writes the results still
    // waiting and the settings file, and before that leaves both as they are;
    // returns false when writing the settings file failed.
    bool saveSettings(const QPoint& mainWindow, const QPoint& preview);

    const Game& game() const { return game_; }
    const ScoreList& scores() const { return scores_; }
    const QImage& picture() const { return picture_; }
    const QString& playerName() const { return playerName_; }
    const QString& picturePath() const { return picturePath_; }
    std::int32_t backgroundColour() const { return backgroundColour_; }
    bool sound() const { return sound_; }
    // False once the start-up found no readable move sound.
    bool soundAvailable() const { return soundAvailable_; }
    bool preview() const { return preview_; }
    // The shuffle count as the setup shows it: the text's number within the range.
    int shuffleCount() const;
    // During a game, the moves of a shortest solution from the board.
    std::optional<int> movesToGoal() const;
    // After a win, the moves of a shortest solution of the shuffled position.
    std::optional<int> shuffledPositionMoves() const;

signals:
    void boardChanged();
    void scoresChanged();
    void pictureChanged(const QImage& picture);
    void picturePathChanged(const QString& path);
    void playerNameChanged(const QString& name);
    void shuffleCountChanged(int count);
    void backgroundColourChanged(std::int32_t colour);
    void soundChanged(bool on);
    // No readable move sound: the sound stays off for the rest of the run.
    void soundUnavailable();
    void previewChanged(bool shown);
    void windowsPlaced(const WindowPlaces& places);
    void instructionsRead(const QStringList& lines);
    // A failure, told when the operation it happened in has finished.
    void error(const QString& message);
    // Something the player should know that is no failure.
    void notice(const QString& message);
    void hintGiven(int tile);

private:
    // Marks a public operation: errors found during it wait until the
    // outermost one has finished, so that they are told over the state it
    // left and never in the middle of a move.
    class Operation;

    // Throws Failure when the start-up fails; returns why "Dlazko.txt" could
    // not replace the built-in instructions, which does not stop the start-up.
    std::optional<QString> runStartUp();
    void applySettings(const SettingsReading& reading);
    void setUpSounds();
    void loadPicture(const QString& path);
    // Loads a picture the player named; a failure reaches error().
    bool attemptPicture(const QString& path);
    void checkCompletion();
    // Tries the results waiting for the score file again, quietly.
    void retryWaitingScores();
    // A sound that fails is reported and the handler goes on.
    void play(const QString& path);
    // During a game with sound on, gets both sounds ready to play at once.
    void prepareSounds();
    // Runs one step that may fail by throwing; returns the failure's message,
    // or nothing. The one place where a failure of the files or the sound
    // player is caught.
    template <typename Step>
    std::optional<QString> failureOf(Step&& step);
    // Runs one step as failureOf() does; a failure reaches error() at the
    // end of the operation.
    template <typename Step>
    bool attempt(Step&& step);
    void report(const QString& message);
    // The shuffle count given as a number, kept within the range and shown.
    void keepShuffleCount(int count);

    std::unique_ptr<SoundPlayer> ownSound_;
    std::unique_ptr<SeededRandom> ownRandom_;
    SoundPlayer& soundPlayer_;
    RandomSource& random_;

    Game game_;
    ScoreList scores_;
    // Runs while results wait for the score file; a child named "scoreRetry".
    QTimer scoreRetry_;
    QImage picture_;

    QString settingsPath_;
    QString scorePath_;
    QString moveSoundPath_;
    QString finishSoundPath_;

    QString playerName_;
    QString picturePath_;
    QString shuffleCountText_;
    std::int32_t backgroundColour_ = 0;
    bool sound_ = true;
    bool soundAvailable_ = true;
    bool preview_ = true;

    // The position the last shuffle left, solved only when asked about.
    Placement shuffled_{};
    bool won_ = false;
    bool hinted_ = false;

    SetupSnapshot snapshot_;

    bool startedUp_ = false;
    int operationDepth_ = 0;
    QStringList pendingErrors_;
};

}  // namespace dlazko
