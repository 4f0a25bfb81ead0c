#pragma once

#include "Game.h"
#include "GameSettings.h"
#include "Random.h"
#include "ScoreRecorder.h"
#include "Solver.h"
#include "Sound.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <memory>
#include <optional>

namespace dlazko {

// A running game's world without any window: the rules, the high-score
// list, the random generator, the sound player, the file paths, the
// start-up and the settings, which it alone reads and writes.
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

    // Loads the picture file as GameSettings::choosePicture() does; a
    // failure reaches error(). A path the settings file cannot hold is
    // taken, and notice() tells that it will not come back at the next start.
    void choosePicture(const QString& path);
    // "Storno": GameSettings::restoreSnapshot(); returns false, the failure
    // reaching error(), when the remembered picture cannot be loaded again.
    bool restoreSetupSnapshot();

    // The run ends ("Konec" or the main window's frame): error() tells of
    // the results lost, as ScoreRecorder::finish() gives them.
    void endRun();

    // "Konec": writes the settings file from the current state once the
    // start-up has read it, in whole or up to a damaged line, and before
    // that leaves it as it is; returns false when writing it failed.
    bool saveSettings(const QPoint& mainWindow, const QPoint& preview);

    const Game& game() const { return game_; }
    // The high-score table; what keeps a result out of its file reaches error().
    ScoreRecorder& scores() { return scores_; }
    const ScoreRecorder& scores() const { return scores_; }
    GameSettings& settings() { return settings_; }
    const GameSettings& settings() const { return settings_; }
    // False once the start-up found no readable move sound.
    bool soundAvailable() const { return soundAvailable_; }
    // During a game, the moves of a shortest solution from the board.
    std::optional<int> movesToGoal() const;
    // After a win, the moves of a shortest solution of the shuffled position.
    std::optional<int> shuffledPositionMoves() const;

signals:
    // At the end of each operation that may have changed the board.
    void boardChanged();
    // A tile slid between two cells, numbered 1 to 9 in reading order;
    // moveCount counts this move. Before boardChanged().
    void tileMoved(int tile, int fromCell, int toCell, int moveCount);
    // A new game is shuffled; the gap stands in gapCell. Before boardChanged().
    void shuffled(int gapCell);
    // The picture is whole: the game is won in moveCount moves, and the
    // result stands at rank (from 1) in the score table, or at 0 when it is
    // not among the table's ScoreTableSize. Before boardChanged().
    void gameWon(int moveCount, int rank);
    void scoresChanged();
    // No readable move sound: the sound stays off for the rest of the run.
    void soundUnavailable();
    void instructionsRead(const QStringList& lines);
    // A failure, told when the operation it happened in has finished.
    void error(const QString& message);
    // Something the player should know that is no failure.
    void notice(const QString& message);
    // The tile that starts a shortest solution, and the cell it stands in.
    void hintGiven(int tile, int cell);

private:
    // Marks a public operation: errors found during it wait until the
    // outermost one has finished, so that they are told over the state it
    // left and never in the middle of a move.
    class Operation;

    // Throws Failure when the start-up fails; returns why "Dlazko.txt" could
    // not replace the built-in instructions, which does not stop the start-up.
    std::optional<QString> runStartUp();
    void setUpSounds();
    void checkCompletion();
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

    std::unique_ptr<SoundPlayer> ownSound_;
    std::unique_ptr<SeededRandom> ownRandom_;
    SoundPlayer& soundPlayer_;
    RandomSource& random_;

    Game game_;
    ScoreRecorder scores_;
    GameSettings settings_;

    QString settingsPath_;
    QString moveSoundPath_;
    QString finishSoundPath_;

    bool soundAvailable_ = true;

    // The position the last shuffle left, solved only when asked about.
    Placement shuffled_{};
    // The board shows a won game: from a win until the next shuffle or
    // "Složit" (unlike Game::wonSinceShuffle(), which "Složit" leaves set).
    bool winOnBoard_ = false;
    bool hinted_ = false;

    bool startedUp_ = false;
    // The start-up has come to reading the settings file: from then on
    // "Konec" writes it, even after a start-up that stopped at a damaged line.
    bool settingsRead_ = false;
    int operationDepth_ = 0;
    QStringList pendingErrors_;
};

}  // namespace dlazko
