#include "GameSession.h"

#include "CodePage.h"
#include "DataFolder.h"
#include "InstructionsFile.h"
#include "RegularFile.h"

#include <chrono>
#include <exception>
#include <utility>

namespace dlazko {

namespace {
// After the player's name in the result of a game played with a hint.
const QString HintSuffix = QStringLiteral(" (s nápovědou)");

// Told when a chosen picture's path cannot be written as it is.
const QString PathNotStorable = QStringLiteral(
    "Cesta k obrázku obsahuje znaky, které soubor nastavení neumí uložit; "
    "po novém spuštění hry se tento obrázek nenačte.");

// A new walk at every start of the game.
std::uint32_t clockSeed()
{
    return static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
}  // namespace

GameSession::GameSession(SoundPlayer* sound, RandomSource* random, QObject* parent)
    : QObject(parent), ownSound_(sound ? nullptr : std::make_unique<MediaPlayer>()),
      ownRandom_(random ? nullptr : std::make_unique<SeededRandom>(clockSeed())),
      soundPlayer_(sound ? *sound : *ownSound_), random_(random ? *random : *ownRandom_),
      scores_([this](const std::function<void()>& step) { return failureOf(step); }, this)
{
    connect(&scores_, &ScoreRecorder::changed, this, &GameSession::scoresChanged);
    connect(&scores_, &ScoreRecorder::stillWaiting, this, &GameSession::report);
    // Sound switched on again reads its files afresh: a file refused before
    // is reported again when played.
    connect(&settings_, &GameSettings::soundSwitchedOn, this, [this] {
        soundPlayer_.forgetFiles();
        prepareSounds();
    });
}

GameSession::~GameSession() = default;

class GameSession::Operation {
public:
    explicit Operation(GameSession& session) : session_(session) { ++session_.operationDepth_; }
    ~Operation()
    {
        if (--session_.operationDepth_ > 0)
            return;
        // A slot that shows an error may start another operation.
        for (const QString& message : std::exchange(session_.pendingErrors_, {}))
            emit session_.error(message);
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    GameSession& session_;
};

template <typename Step>
std::optional<QString> GameSession::failureOf(Step&& step)
{
    try {
        step();
        return std::nullopt;
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
}

template <typename Step>
bool GameSession::attempt(Step&& step)
{
    const auto failure = failureOf(std::forward<Step>(step));
    if (failure)
        report(*failure);
    return !failure;
}

void GameSession::report(const QString& message)
{
    const Operation operation(*this);
    pendingErrors_.append(message);
}

bool GameSession::startUp()
{
    if (startedUp_)
        return true;
    const Operation operation(*this);
    std::optional<QString> instructionsProblem;
    startedUp_ = attempt([&] { instructionsProblem = runStartUp(); });
    emit boardChanged();
    // Told once, when the game is ready.
    if (startedUp_ && instructionsProblem)
        report(*instructionsProblem);
    return startedUp_;
}

std::optional<QString> GameSession::runStartUp()
{
    // Every image shows the built-in picture, or the one chosen before.
    settings_.tellPicture();

    ensureScoreFile(fullPathInCurrentDirectory(ScoreFileName));
    settingsPath_ = fullPathInCurrentDirectory(SettingsFileName);
    settingsRead_ = true;
    if (const auto reading = readSettingsFile(settingsPath_))
        settings_.apply(*reading);
    // The instructions are optional: a file that cannot serve leaves the
    // built-in text and does not stop the start-up.
    const auto instructionsProblem = failureOf([this] {
        if (const auto instructions = readInstructionsFile())
            emit instructionsRead(*instructions);
    });

    setUpSounds();
    scores_.load(fullPathInCurrentDirectory(ScoreFileName));

    game_.startUp();
    return instructionsProblem;
}

void GameSession::setUpSounds()
{
    moveSoundPath_ = fullPathInCurrentDirectory(QStringLiteral("posun.wav"));
    finishSoundPath_ = fullPathInCurrentDirectory(QStringLiteral("Finish.wav"));
    if (!canOpenForReading(moveSoundPath_)) {
        settings_.setSound(false);
        soundAvailable_ = false;
        emit soundUnavailable();
    }
}

bool GameSession::saveSettings(const QPoint& mainWindow, const QPoint& preview)
{
    // Before the start-up has read the settings, writing them would put
    // design values over the player's file: it stays as it is. A reading
    // that stopped at a damaged line has applied the lines before it, and
    // the file written now starts the next run cleanly.
    if (!settingsRead_)
        return true;
    const Operation operation(*this);
    return attempt([&] { writeSettingsFile(settingsPath_, settings_.fileLines(mainWindow, preview)); });
}

void GameSession::endRun()
{
    if (const auto lost = scores_.finish())
        report(*lost);
}

void GameSession::clickTile(int tile)
{
    const Operation operation(*this);
    const int fromCell = game_.cellOf(tile);
    const MoveOutcome outcome = game_.click(tile);
    if (outcome == MoveOutcome::Locked)
        return;
    if (outcome == MoveOutcome::Moved) {
        if (game_.gameActive && settings_.sound())
            play(moveSoundPath_);
        emit tileMoved(tile, fromCell, game_.cellOf(tile), game_.moveCount);
    }
    checkCompletion();
    emit boardChanged();
}

void GameSession::slideTile(Slide direction)
{
    if (const int tile = tileToSlide(game_, direction))
        clickTile(tile);
}

void GameSession::giveHint()
{
    if (!game_.gameActive)
        return;
    const auto solution = shortestSolution(game_);
    // A board already solved (a shuffle of no steps) has no tile to name.
    if (!solution || solution->firstTile == 0)
        return;
    hinted_ = true;
    emit hintGiven(solution->firstTile, game_.cellOf(solution->firstTile));
}

std::optional<int> GameSession::movesToGoal() const
{
    if (!game_.gameActive)
        return std::nullopt;
    const auto solution = shortestSolution(game_);
    return solution ? std::optional<int>(solution->length) : std::nullopt;
}

std::optional<int> GameSession::shuffledPositionMoves() const
{
    if (!winOnBoard_)
        return std::nullopt;
    const auto solution = sharedSolver().solve(shuffled_);
    return solution ? std::optional<int>(solution->length) : std::nullopt;
}

void GameSession::checkCompletion()
{
    if (!game_.checkCompletion())
        return;
    winOnBoard_ = true;
    if (settings_.sound())
        play(finishSoundPath_);
    const QString& name = settings_.playerName();
    const QString entry = scoreEntry(game_.moveCount, hinted_ ? name + HintSuffix : name);
    const qsizetype equalBefore = scores_.items().count(entry);
    scores_.record(entry);
    // An entry goes after the ones equal to it, so the last equal one is this
    // result, unless the list trimmed it away.
    const bool listed = scores_.items().count(entry) > equalBefore;
    const int index = listed ? int(scores_.items().lastIndexOf(entry)) : ScoreTableSize;
    emit gameWon(game_.moveCount, index < ScoreTableSize ? index + 1 : 0);
}

void GameSession::play(const QString& path)
{
    // A sound that fails must not cost the player a move's check or a result.
    attempt([&] { soundPlayer_.play(path); });
}

void GameSession::shuffle()
{
    const Operation operation(*this);
    game_.shuffle(random_, settings_.shuffleCount());
    shuffled_ = placementOf(game_);
    winOnBoard_ = false;
    hinted_ = false;
    emit shuffled(CellNumber[game_.gapColumn][game_.gapRow]);
    emit boardChanged();
    prepareSounds();
}

void GameSession::prepareSounds()
{
    if (settings_.sound() && game_.gameActive)
        soundPlayer_.prepare({moveSoundPath_, finishSoundPath_});
}

void GameSession::giveUp()
{
    game_.giveUp();
    winOnBoard_ = false;
    emit boardChanged();
}

void GameSession::choosePicture(const QString& path)
{
    const Operation operation(*this);
    // The settings file writes such a path with "?" in place of what it cannot hold.
    if (attempt([&] { settings_.choosePicture(path); }) && decodeWindows1250(encodeWindows1250(path)) != path)
        emit notice(PathNotStorable);
}

bool GameSession::restoreSetupSnapshot()
{
    const Operation operation(*this);
    return attempt([this] { settings_.restoreSnapshot(); });
}

}  // namespace dlazko
