#include "GameSession.h"

#include "CodePage.h"
#include "DataFolder.h"
#include "Failure.h"
#include "InstructionsFile.h"
#include "Picture.h"
#include "RegularFile.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace dlazko {

namespace {
// After the player's name in the result of a game played with a hint.
const QString HintSuffix = QStringLiteral(" (s nápovědou)");
// How often results that could not be written are tried again: another game
// holds the lock only while it saves.
constexpr int ScoreRetryMs = 300;

// Told when a chosen picture's path cannot be written as it is.
const QString PathNotStorable = QStringLiteral(
    "Cesta k obrázku obsahuje znaky, které soubor nastavení neumí uložit; "
    "po novém spuštění hry se tento obrázek nenačte.");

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

// A new walk at every start of the game.
std::uint32_t clockSeed()
{
    return static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
}  // namespace

GameSession::GameSession(SoundPlayer* sound, RandomSource* random, QObject* parent)
    : QObject(parent), ownSound_(sound ? nullptr : std::make_unique<MediaPlayer>()),
      ownRandom_(random ? nullptr : std::make_unique<SeededRandom>(clockSeed())),
      soundPlayer_(sound ? *sound : *ownSound_), random_(random ? *random : *ownRandom_), scoreRetry_(this),
      picture_(paintablePicture(resourceImage(QStringLiteral(":/assets/builtin.bmp"), "bmp"))), playerName_(DefaultPlayerName),
      picturePath_(BuiltinPicturePath), shuffleCountText_(QString::number(DefaultShuffleCount))
{
    scoreRetry_.setObjectName(QStringLiteral("scoreRetry"));
    scoreRetry_.setInterval(ScoreRetryMs);
    connect(&scoreRetry_, &QTimer::timeout, this, &GameSession::retryWaitingScores);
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
    emit pictureChanged(picture_);

    ensureScoreFile(fullPathInCurrentDirectory(ScoreFileName));
    settingsPath_ = fullPathInCurrentDirectory(SettingsFileName);
    const auto reading = readSettingsFile(settingsPath_);
    if (reading) {
        applySettings(*reading);
        reading->requireAllLines();
        // The path is kept as it is, whether or not the file is there.
        const QString& path = reading->values.picturePath;
        if (reading->has(SettingsLine::PicturePath) && fitsOneLine(path) && canOpenForReading(path))
            loadPicture(path);
    }
    // The instructions are optional: a file that cannot serve leaves the
    // built-in text and does not stop the start-up.
    const auto instructionsProblem = failureOf([this] {
        if (const auto instructions = readInstructionsFile())
            emit instructionsRead(*instructions);
    });

    scorePath_ = fullPathInCurrentDirectory(ScoreFileName);
    setUpSounds();
    scores_.replaceAll(readScoreLines(scorePath_));
    emit scoresChanged();

    game_.startUp();
    return instructionsProblem;
}

void GameSession::applySettings(const SettingsReading& reading)
{
    const Settings& s = reading.values;
    if (reading.has(SettingsLine::PlayerName)) {
        playerName_ = oneLineName(s.playerName);
        emit playerNameChanged(playerName_);
    }
    if (reading.has(SettingsLine::PicturePath)) {
        picturePath_ = s.picturePath;
        emit picturePathChanged(picturePath_);
    }
    if (reading.has(SettingsLine::ShuffleCount))
        keepShuffleCount(s.shuffleCount);
    WindowPlaces places;
    if (reading.has(SettingsLine::MainLeft))
        places.mainLeft = s.mainLeft;
    if (reading.has(SettingsLine::MainTop))
        places.mainTop = s.mainTop;
    if (reading.has(SettingsLine::PreviewLeft))
        places.previewLeft = s.previewLeft;
    if (reading.has(SettingsLine::PreviewTop))
        places.previewTop = s.previewTop;
    emit windowsPlaced(places);
    if (reading.has(SettingsLine::BackgroundColour))
        setBackgroundColour(s.backgroundColour);
    if (reading.has(SettingsLine::Sound))
        setSound(s.sound);
    if (reading.has(SettingsLine::Preview))
        setPreview(s.preview);
}

void GameSession::setUpSounds()
{
    moveSoundPath_ = fullPathInCurrentDirectory(QStringLiteral("posun.wav"));
    finishSoundPath_ = fullPathInCurrentDirectory(QStringLiteral("Finish.wav"));
    if (!canOpenForReading(moveSoundPath_)) {
        setSound(false);
        soundAvailable_ = false;
        emit soundUnavailable();
    }
}

bool GameSession::saveSettings(const QPoint& mainWindow, const QPoint& preview)
{
    // Before a completed start-up the settings are not all read (or not
    // read at all): the file stays as it is.
    if (!startedUp_)
        return true;
    const Operation operation(*this);
    Settings s;
    s.playerName = playerName_;
    s.picturePath = picturePath_;
    // As the shuffle reads it, not as the setup would keep it.
    s.shuffleCount = parseShuffleCount(shuffleCountText_.toStdString());
    s.mainLeft = mainWindow.x();
    s.mainTop = mainWindow.y();
    s.previewLeft = preview.x();
    s.previewTop = preview.y();
    s.backgroundColour = backgroundColour_;
    s.sound = sound_;
    s.preview = preview_;
    if (scores_.hasWaiting() && attempt([this] { scores_.writeWaiting(scorePath_); })) {
        scoreRetry_.stop();
        emit scoresChanged();
    }
    return attempt([&] { writeSettingsFile(settingsPath_, s); });
}

void GameSession::clickTile(int tile)
{
    const Operation operation(*this);
    const MoveOutcome outcome = game_.click(tile);
    if (outcome == MoveOutcome::Locked)
        return;
    if (outcome == MoveOutcome::Moved && game_.gameActive && sound_)
        play(moveSoundPath_);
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
    emit hintGiven(solution->firstTile);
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
    if (!won_)
        return std::nullopt;
    const auto solution = sharedSolver().solve(shuffled_);
    return solution ? std::optional<int>(solution->length) : std::nullopt;
}

void GameSession::checkCompletion()
{
    if (!game_.checkCompletion())
        return;
    won_ = true;
    if (sound_)
        play(finishSoundPath_);
    recordResult(scoreEntry(game_.moveCount, hinted_ ? playerName_ + HintSuffix : playerName_));
}

void GameSession::recordResult(const QString& entry)
{
    const Operation operation(*this);
    const auto failure = failureOf([&] { scores_.record(entry, scorePath_); });
    if (failure)
        scoreRetry_.start();
    else
        scoreRetry_.stop();
    // The list shows the new entry even when it cannot be written yet.
    emit scoresChanged();
    if (failure)
        report(*failure);
}

void GameSession::retryWaitingScores()
{
    if (failureOf([this] { scores_.writeWaiting(scorePath_); }))
        return;
    scoreRetry_.stop();
    emit scoresChanged();
}

void GameSession::play(const QString& path)
{
    // A sound that fails must not cost the player a move's check or a result.
    attempt([&] { soundPlayer_.play(path); });
}

void GameSession::shuffle()
{
    const Operation operation(*this);
    game_.shuffle(random_, parseShuffleCount(shuffleCountText_.toStdString()));
    shuffled_ = placementOf(game_);
    won_ = false;
    hinted_ = false;
    emit boardChanged();
    prepareSounds();
}

void GameSession::prepareSounds()
{
    if (sound_ && game_.gameActive)
        soundPlayer_.prepare({moveSoundPath_, finishSoundPath_});
}

void GameSession::giveUp()
{
    game_.giveUp();
    won_ = false;
    emit boardChanged();
}

void GameSession::loadPicture(const QString& path)
{
    picture_ = loadPictureFile(path);
    emit pictureChanged(picture_);
}

bool GameSession::attemptPicture(const QString& path)
{
    return attempt([&] {
        if (!fitsOneLine(path))
            throw Failure(cannotOpen(path));
        loadPicture(path);
    });
}

void GameSession::choosePicture(const QString& path)
{
    const Operation operation(*this);
    if (!attemptPicture(path))
        return;
    picturePath_ = path;
    emit picturePathChanged(picturePath_);
    // The settings file writes such a path with "?" in place of what it cannot hold.
    if (decodeWindows1250(encodeWindows1250(path)) != path)
        emit notice(PathNotStorable);
}

void GameSession::setBackgroundColour(std::int32_t colour)
{
    backgroundColour_ = colour;
    emit backgroundColourChanged(colour);
}

void GameSession::setSound(bool on)
{
    const Operation operation(*this);
    const bool switchedOn = on && !sound_;
    sound_ = on;
    // Sound switched on again reads its files afresh: a file refused
    // before is reported again when played.
    if (switchedOn) {
        soundPlayer_.forgetFiles();
        prepareSounds();
    }
    emit soundChanged(on);
}

void GameSession::setPreview(bool shown)
{
    preview_ = shown;
    emit previewChanged(shown);
}

void GameSession::setPlayerName(const QString& name)
{
    playerName_ = oneLineName(name);
    // The field shows the name as it is kept.
    if (playerName_ != name)
        emit playerNameChanged(playerName_);
}

void GameSession::setShuffleCount(const QString& text)
{
    shuffleCountText_ = text;
}

int GameSession::shuffleCount() const
{
    return clampShuffleCount(parseShuffleCount(shuffleCountText_.toStdString()));
}

void GameSession::keepShuffleCount(int count)
{
    const int kept = clampShuffleCount(count);
    shuffleCountText_ = QString::number(kept);
    emit shuffleCountChanged(kept);
}

void GameSession::takeSetupSnapshot()
{
    snapshot_ = {playerName_, picturePath_, shuffleCount(), backgroundColour_, sound_};
}

bool GameSession::restoreSetupSnapshot()
{
    const Operation operation(*this);
    setSound(snapshot_.sound);
    playerName_ = snapshot_.playerName;
    emit playerNameChanged(playerName_);
    setBackgroundColour(snapshot_.backgroundColour);
    picturePath_ = snapshot_.picturePath;
    emit picturePathChanged(picturePath_);
    // An empty path names no file, as at start-up: there is nothing to load again.
    const bool remembered = picturePath_ != BuiltinPicturePath && !picturePath_.isEmpty();
    if (remembered && !attemptPicture(picturePath_))
        return false;
    keepShuffleCount(snapshot_.shuffleCount);
    return true;
}

}  // namespace dlazko
