// The game session without any window: a fake sound player, a scripted
// random source and a temporary current folder.
#include "CodePage.h"
#include "FakeSound.h"
#include "GameSession.h"
#include "LockHolder.h"
#include "ScriptedRandom.h"
#include "SoundModule.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>

using namespace dlazko;

namespace {

// What keeps a result out of the score file: another game that holds its
// lock, or a folder at the lock's place.
class ScoreObstacle {
public:
    ScoreObstacle(const QString& score, bool anotherGame) : score_(score), lock_(score + QStringLiteral(".lock"))
    {
        if (anotherGame)
            holder_ = std::make_unique<testing::LockHolder>(score);
        else
            QDir().mkdir(lock_);
    }
    bool inPlace() const { return holder_ ? holder_->holds() : QFileInfo(lock_).isDir(); }
    // What the player is told of it.
    QString told() const
    {
        return holder_ ? QStringLiteral("File in use by another game: %1").arg(score_)
                       : QStringLiteral("Cannot use lock file %1").arg(lock_);
    }
    bool remove()
    {
        if (holder_)
            holder_->letGo();
        return holder_ || QDir().rmdir(lock_);
    }

private:
    QString score_;
    QString lock_;
    std::unique_ptr<testing::LockHolder> holder_;
};

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUpInEmptyFolder();
    void folderNamedInLatin1KeepsItsOwnFiles();
    void unusableInstructionsAreToldOnceAtTheEnd_data();
    void unusableInstructionsAreToldOnceAtTheEnd();
    void movesPlayOnlyInGameWithSoundOn_data();
    void movesPlayOnlyInGameWithSoundOn();
    void soundsPreparedForAGameWithSoundOn_data();
    void soundsPreparedForAGameWithSoundOn();
    void failedMoveSoundStillChecksAndWins();
    void failedApplauseStillRecords();
    void resultWaitsForTheScoreFile_data();
    void resultWaitsForTheScoreFile();
    void overlapCuredBeforeTellingTellsNothing_data();
    void overlapCuredBeforeTellingTellsNothing();
    void toldIsWhatKeepsTheResultOutWhenTold();
    void resultsStillWaitingAtTheEndAreToldLost_data();
    void resultsStillWaitingAtTheEndAreToldLost();
    void pushTakesClickPathOrDoesNothing();
    void hintNamesFirstTileAndMarksResultUntilNextShuffle();
    void movesWinsAndHintsSayWhatHappened();
    void eachSetterTellsItsChangeOnce_data();
    void eachSetterTellsItsChangeOnce();
    void settingsRoundTrip();
    void shuffleCountIsWalkedAndWrittenBack_data();
    void shuffleCountIsWalkedAndWrittenBack();
    void restorePutsSnapshotBack();
    void nameIsOneLineInBothFiles_data();
    void nameIsOneLineInBothFiles();
    void picturePathWithControlCharacterIsRefused();
    void picturePathBeyondCodePageIsTakenAndTold_data();
    void picturePathBeyondCodePageIsTakenAndTold();
    void exitAfterPartOfStartUp_data();
    void exitAfterPartOfStartUp();

private:
    // A fresh session in a folder of its own, started up with a "posun.wav" there or not.
    void startSession(bool withMoveSound);
    // A 0-step shuffle and a click: a game won with 0 moves.
    void winAtOnce();

    // Made in init() and deleted in cleanup(), so that no settings, scores or sounds pass from one
    // test or data row to the next.
    QTemporaryDir* dir_ = nullptr;
    QString previousDir_;
    // The session gets the addresses of this and of random_, so both have to outlive it. init()
    // assigns new values in place, which keeps the addresses the same.
    testing::FakeSound sound_;
    testing::ScriptedRandom random_;
    GameSession* session_ = nullptr;
    // Messages of the error signal in the order they came. They are collected only once a test or
    // startSession() has connected the signal.
    QStringList errors_;
};

// The old current folder is noted before the change, since cleanup() has to go back to it. No
// session is created here, because many tests first plant files that the start-up must find.
void SessionTest::init()
{
    dir_ = new QTemporaryDir;
    previousDir_ = QDir::currentPath();
    QVERIFY(dir_->isValid() && QDir::setCurrent(dir_->path()));
    sound_ = testing::FakeSound();
    random_ = testing::ScriptedRandom();
    errors_.clear();
}

// The order matters: the session goes first, while its fakes and its folder still exist, and the
// process leaves the temporary folder before QTemporaryDir removes it. The pointer is cleared
// because a test may end before it creates a session, and the next cleanup() would otherwise
// delete the old one again.
void SessionTest::cleanup()
{
    delete session_;
    session_ = nullptr;
    QDir::setCurrent(previousDir_);
    delete dir_;
}

void SessionTest::startSession(bool withMoveSound)
{
    // An empty file will do, since the fake player takes the place of real playing. Without the
    // file the start-up reports sound as unavailable and turns it off.
    if (withMoveSound)
        testing::writeFile(QStringLiteral("posun.wav"), QByteArray());
    session_ = new GameSession(&sound_, &random_);
    // Connected before startUp(), so that errors told during the start-up are collected too.
    connect(session_, &GameSession::error, this, [this](const QString& message) { errors_ << message; });
    QVERIFY(session_->startUp());
}

void SessionTest::winAtOnce()
{
    session_->settings().setShuffleCount(0);
    session_->shuffle();
    session_->clickTile(1);
}

void SessionTest::startUpInEmptyFolder()
{
    testing::writeFile(QStringLiteral("Dlazko.txt"), QByteArray("Jedna\r\nDv\xec"));
    session_ = new GameSession(&sound_, &random_);
    QSignalSpy unavailable(session_, &GameSession::soundUnavailable);
    QSignalSpy instructions(session_, &GameSession::instructionsRead);
    QSignalSpy board(session_, &GameSession::boardChanged);
    QVERIFY(session_->startUp());

    QVERIFY(session_->hasStartedUp());
    QCOMPARE(unavailable.count(), 1);
    QVERIFY(!session_->settings().sound());
    QCOMPARE(instructions.count(), 1);
    QCOMPARE(instructions.at(0).at(0).toStringList(), (QStringList{"Jedna", "Dvě"}));
    QCOMPARE(board.count(), 1);
    QVERIFY(session_->game().stage() == Stage::Ready);
    QCOMPARE(session_->scores().items().size(), 11);
    QCOMPARE(session_->scores().items().first(), QStringLiteral("0050 - TOLVAN"));
    QVERIFY(QFile::exists(dir_->filePath(QStringLiteral("Dlazko.rek"))));
    // A second activation runs nothing again.
    QVERIFY(session_->startUp());
    QCOMPARE(unavailable.count(), 1);
}

// Started in a folder named with a Latin-1 byte, beside a folder of the name
// Qt decodes it to, the session reads the settings, the instructions and
// the move sound of its own folder and writes its result and settings there.
void SessionTest::folderNamedInLatin1KeepsItsOwnFiles()
{
    const QByteArray root = QFile::encodeName(dir_->path());
    const auto removeFolders = qScopeGuard([&] {
        QDir::setCurrent(previousDir_);
        testing::removeTreeNamed(root);
    });
    const QByteArray folder = root + "/hra\xe9";
    const QByteArray decoy = root + "/hra\xef\xbf\xbd";
    QVERIFY(::mkdir(folder.constData(), 0777) == 0 && ::mkdir(decoy.constData(), 0777) == 0);
    testing::writeFileNamed(folder + "/Dlazko.ini", "Mine\r\n");
    testing::writeFileNamed(folder + "/Dlazko.txt", "N\xe1vod\r\n");
    testing::writeFileNamed(folder + "/posun.wav", {});
    const QByteArray decoyScores = testing::crlf({QStringLiteral("0001 - Someone else")});
    testing::writeFileNamed(decoy + "/Dlazko.ini", "Someone else\r\n");
    testing::writeFileNamed(decoy + "/Dlazko.rek", decoyScores);
    QVERIFY(::chdir(folder.constData()) == 0);

    session_ = new GameSession(&sound_, &random_);
    connect(session_, &GameSession::error, this, [this](const QString& message) { errors_ << message; });
    QSignalSpy instructions(session_, &GameSession::instructionsRead);
    QVERIFY(session_->startUp());
    session_->scores().record(QStringLiteral("0025 - Mine"));
    QVERIFY(session_->saveSettings(QPoint(10, 20), QPoint(30, 40)));

    QCOMPARE(errors_, QStringList());
    QCOMPARE(session_->settings().playerName(), QStringLiteral("Mine"));
    QVERIFY(session_->soundAvailable());
    QCOMPARE(instructions.count(), 1);
    QCOMPARE(instructions.at(0).at(0).toStringList(), QStringList{QStringLiteral("N\u00E1vod")});
    QCOMPARE(testing::readFileNamed(folder + "/Dlazko.rek"),
             testing::crlf(QStringList{"0025 - Mine"} + testing::DefaultScores));
    QCOMPARE(testing::readFileNamed(folder + "/Dlazko.ini"),
             QByteArray("Mine\r\n\r\n100\r\n10\r\n20\r\n30\r\n40\r\n0\r\n0\r\n0\r\n"));
    QCOMPARE(testing::entriesNamed(decoy), (QList<QByteArray>{"Dlazko.ini", "Dlazko.rek"}));
    QCOMPARE(testing::readFileNamed(decoy + "/Dlazko.ini"), QByteArray("Someone else\r\n"));
    QCOMPARE(testing::readFileNamed(decoy + "/Dlazko.rek"), decoyScores);
}

// Each limit is tested on both sides: 1048576 bytes pass and 1048577 do not, 10000 lines pass and
// 10001 do not.
void SessionTest::unusableInstructionsAreToldOnceAtTheEnd_data()
{
    QTest::addColumn<QByteArray>("instructions");
    QTest::addColumn<int>("lines");  // 0: refused
    QTest::newRow("1 MiB in one line") << QByteArray(1024 * 1024, 'x') << 1;
    QTest::newRow("one byte more") << QByteArray(1024 * 1024 + 1, 'x') << 0;
    // A line break ends a line and does not open another: 10000 breaks make 10000 lines, not
    // 10001.
    QTest::newRow("10000 empty lines") << QByteArray(10000, '\n') << 10000;
    QTest::newRow("10001 empty lines") << QByteArray(10001, '\n') << 0;
    // 9999 ended lines and one without an end make 10000, so the last line counts although nothing
    // closes it.
    QTest::newRow("10000 lines, CR LF, the last unended") << QByteArray("a\r\n").repeated(9999) + "a" << 10000;
    QTest::newRow("10001 lines, CR LF, the last unended") << QByteArray("a\r\n").repeated(10000) + "a" << 0;
}

// "Dlazko.txt" is optional: one beyond the instructions' limits leaves the
// built-in text, is told once when the start-up completes, and never stops
// it; a start-up that fails for another reason does not tell it.
void SessionTest::unusableInstructionsAreToldOnceAtTheEnd()
{
    QFETCH(QByteArray, instructions);
    QFETCH(int, lines);
    testing::writeFile(QStringLiteral("Dlazko.txt"), instructions);
    // Read after the instructions, a score file too large stops the first start-up.
    testing::plant(QStringLiteral("sparse"), QStringLiteral("Dlazko.rek"));
    session_ = new GameSession(&sound_, &random_);
    // Connected by hand because startSession() demands that the start-up succeeds, and here the
    // first one must fail.
    connect(session_, &GameSession::error, this, [this](const QString& message) { errors_ << message; });
    QSignalSpy read(session_, &GameSession::instructionsRead);

    QVERIFY(!session_->startUp());
    const QStringList scoreError{QStringLiteral("File too large: %1").arg(dir_->filePath(QStringLiteral("Dlazko.rek")))};
    // The score file's error stands alone even in the rows with refused instructions: their
    // message is held back until a start-up completes.
    QCOMPARE(errors_, scoreError);
    // An empty score file takes the place of the oversized one, so the second start-up completes.
    // The third call finds the session started and must add neither a message nor a signal.
    testing::writeFile(QStringLiteral("Dlazko.rek"), QByteArray());
    QVERIFY(session_->startUp());
    QVERIFY(session_->startUp());

    if (lines == 0) {
        QCOMPARE(errors_, scoreError + QStringList{QStringLiteral("File too large: %1").arg(dir_->filePath(QStringLiteral("Dlazko.txt")))});
        QCOMPARE(read.count(), 0);
    } else {
        QCOMPARE(errors_, scoreError);
        // Usable instructions are handed on twice, by the failed start-up and by the one that
        // completed; the third call hands on nothing.
        QCOMPARE(read.count(), 2);
        QCOMPARE(read.last().at(0).toStringList().size(), lines);
    }
}

void SessionTest::movesPlayOnlyInGameWithSoundOn_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("tile");
    QTest::addColumn<QStringList>("played");
    // After the shuffle the board is 1 2 3 / _ 5 6 / 4 7 8. Tile 1 stands right above the gap and
    // can slide down; tile 3 in the far corner touches no gap.
    QTest::newRow("a move") << true << 1 << QStringList{"posun.wav"};
    QTest::newRow("a move, sound off") << false << 1 << QStringList{};
    QTest::newRow("a tile that cannot move") << true << 3 << QStringList{};
}

void SessionTest::movesPlayOnlyInGameWithSoundOn()
{
    QFETCH(bool, soundOn);
    QFETCH(int, tile);
    QFETCH(QStringList, played);
    startSession(true);
    session_->clickTile(8);  // before any shuffle: nothing happens
    session_->settings().setSound(soundOn);
    // Tile 8 and tile 7 slide right, tile 4 down: the gap in cell 4.
    random_.values = {0, 34, 50};
    session_->settings().setShuffleCount(3);
    session_->shuffle();
    QCOMPARE(CellNumber[session_->game().gapColumn][session_->game().gapRow], 4);
    QCOMPARE(sound_.played, QStringList{});
    session_->clickTile(tile);
    QCOMPARE(sound_.played, played);
    QCOMPARE(session_->game().moveCount, tile == 1 ? 1 : 0);
    QCOMPARE(errors_, QStringList{});
}

void SessionTest::soundsPreparedForAGameWithSoundOn_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("readied");
    const QString prepare = QStringLiteral("prepare posun.wav Finish.wav");
    QTest::newRow("start-up and a click") << QStringList{"click"} << QStringList{};
    QTest::newRow("shuffle, sound on") << QStringList{"shuffle"} << QStringList{prepare};
    QTest::newRow("shuffle, sound off") << QStringList{"off", "shuffle", "click"} << QStringList{};
    // Switching sound off leaves no entry. Switching it on drops what was read before and, as a
    // game is running, prepares both sounds at once.
    QTest::newRow("sound on again in a game")
        << QStringList{"off", "shuffle", "on"} << QStringList{"forget", prepare};
    // Before a game the old sounds are dropped but nothing is prepared; that is left to the next
    // shuffle.
    QTest::newRow("sound on again before a game") << QStringList{"off", "on"} << QStringList{"forget"};
    // Switching on what is already on changes nothing, so the one entry comes from the shuffle.
    QTest::newRow("sound on, when it was on") << QStringList{"shuffle", "on"} << QStringList{prepare};
    QTest::newRow("second shuffle") << QStringList{"shuffle", "shuffle"} << QStringList{prepare, prepare};
}

// A game that starts with sound on, or a game in which sound is switched on,
// gets both sounds ready; sound switched on has them read afresh.
void SessionTest::soundsPreparedForAGameWithSoundOn()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, readied);
    startSession(true);
    session_->settings().setShuffleCount(0);
    for (const QString& step : steps) {
        if (step == "shuffle")
            session_->shuffle();
        else if (step == "click")
            session_->clickTile(8);
        else
            session_->settings().setSound(step == "on");
    }
    QCOMPARE(sound_.readied, readied);
    QCOMPARE(errors_, QStringList{});
}

// The move that finishes the picture has a sound that fails: the error is
// shown, and the win is recognised all the same.
void SessionTest::failedMoveSoundStillChecksAndWins()
{
    startSession(true);
    sound_.failing = QStringList{"posun.wav"};
    session_->settings().setPlayerName(QStringLiteral("Eva"));
    session_->settings().setShuffleCount(0);
    session_->shuffle();
    session_->clickTile(8);
    // The windows hear of the failure when the move has finished: the
    // result is entered and the board reports the win first.
    QObject listener;
    QStringList heard;
    connect(session_, &GameSession::scoresChanged, &listener, [&] { heard << QStringLiteral("scores"); });
    connect(session_, &GameSession::boardChanged, &listener,
            [&] { heard << QStringLiteral("board %1").arg(session_->game().moveCount); });
    connect(session_, &GameSession::error, &listener, [&] { heard << QStringLiteral("error"); });
    session_->clickTile(8);
    QCOMPARE(heard, (QStringList{"scores", "board 2", "error"}));

    QCOMPARE(errors_, (QStringList{QStringLiteral("Cannot play %1").arg(dir_->filePath("posun.wav")),
                                   QStringLiteral("Cannot play %1").arg(dir_->filePath("posun.wav"))}));
    QVERIFY(session_->game().stage() == Stage::Assembled);
    QVERIFY(session_->game().wonSinceShuffle());
    QCOMPARE(session_->game().moveCount, 2);
    QCOMPARE(sound_.played, (QStringList{"posun.wav", "posun.wav", "Finish.wav"}));
    QCOMPARE(session_->scores().items().first(), QStringLiteral("0002 - Eva"));
}

void SessionTest::failedApplauseStillRecords()
{
    startSession(true);
    sound_.failing = QStringList{"Finish.wav"};
    session_->settings().setShuffleCount(0);
    session_->shuffle();
    session_->clickTile(1);  // cannot move, but the picture is whole

    QCOMPARE(errors_, QStringList{QStringLiteral("Cannot play %1").arg(dir_->filePath("Finish.wav"))});
    QVERIFY(session_->game().wonSinceShuffle());
    QCOMPARE(session_->game().moveCount, 0);
    QVERIFY(testing::readFile(dir_->filePath(QStringLiteral("Dlazko.rek")))
                .startsWith("0000 - TOLVAN\r\n0050 - TOLVAN\r\n"));
}

void SessionTest::resultWaitsForTheScoreFile_data()
{
    QTest::addColumn<bool>("anotherGame");  // holds the lock; or a folder stands in its place
    QTest::addColumn<QString>("writtenAt");
    QTest::newRow("folder, next win") << false << "next win";
    QTest::newRow("folder, end of the run") << false << "end";
    QTest::newRow("folder, retry") << false << "retry";
    QTest::newRow("another game, retry") << true << "retry";
}

// A win while the score file cannot be written: the list shows the result
// at once, the player is told once the telling delay has passed; the tries
// again that fail tell nothing, and the result reaches the file once the
// obstacle is gone.
void SessionTest::resultWaitsForTheScoreFile()
{
    QFETCH(bool, anotherGame);
    QFETCH(QString, writtenAt);
    startSession(false);
    session_->scores().setWaits(std::chrono::milliseconds(1), ScoreLastTry);
    const QString score = dir_->filePath(QStringLiteral("Dlazko.rek"));
    ScoreObstacle obstacle(score, anotherGame);
    QVERIFY(obstacle.inPlace());
    session_->settings().setPlayerName(QStringLiteral("Eva"));
    winAtOnce();

    QCOMPARE(session_->scores().items().first(), QStringLiteral("0000 - Eva"));
    QCOMPARE(errors_, QStringList());
    const QString told = obstacle.told();
    QTRY_COMPARE(errors_, QStringList{told});
    auto* retry = session_->findChild<QTimer*>(QStringLiteral("scoreRetry"));
    QVERIFY(retry);
    QSignalSpy tries(retry, &QTimer::timeout);
    QVERIFY(tries.wait());
    QVERIFY(tries.wait());
    QCOMPARE(errors_, QStringList{told});
    QVERIFY(testing::readFile(score).startsWith("0050 - TOLVAN\r\n"));

    QVERIFY(obstacle.remove());
    // Without the event loop in between, no retry can come first.
    if (writtenAt == QLatin1String("next win")) {
        winAtOnce();
        QVERIFY(testing::readFile(score).startsWith("0000 - Eva\r\n0000 - Eva\r\n0050 - TOLVAN\r\n"));
    } else if (writtenAt == QLatin1String("end")) {
        session_->endRun();
        QVERIFY(testing::readFile(score).startsWith("0000 - Eva\r\n0050 - TOLVAN\r\n"));
    } else {
        QTRY_VERIFY(testing::readFile(score).startsWith("0000 - Eva\r\n0050 - TOLVAN\r\n"));
    }
    QCOMPARE(errors_, QStringList{told});
    QVERIFY(!retry->isActive());
}

void SessionTest::overlapCuredBeforeTellingTellsNothing_data()
{
    QTest::addColumn<bool>("anotherGame");  // holds the lock; or a folder stands in its place
    QTest::newRow("another game") << true;
    QTest::newRow("folder") << false;
}

// Another game's save overlaps the win, and a retry writes the result
// before the game's own telling delay has passed: nobody is told anything.
void SessionTest::overlapCuredBeforeTellingTellsNothing()
{
    QFETCH(bool, anotherGame);
    startSession(false);
    const QString score = dir_->filePath(QStringLiteral("Dlazko.rek"));
    ScoreObstacle obstacle(score, anotherGame);
    QVERIFY(obstacle.inPlace());
    winAtOnce();
    auto* retry = session_->findChild<QTimer*>(QStringLiteral("scoreRetry"));
    auto* telling = session_->findChild<QTimer*>(QStringLiteral("scoreTelling"));
    QVERIFY(retry && telling);
    QVERIFY(telling->isActive());
    QSignalSpy tries(retry, &QTimer::timeout);
    QVERIFY(tries.wait());
    QVERIFY(testing::readFile(score).startsWith("0050 - TOLVAN\r\n"));
    QVERIFY(obstacle.remove());

    QTRY_VERIFY(testing::readFile(score).startsWith("0000 - TOLVAN\r\n0050 - TOLVAN\r\n"));
    QVERIFY(!telling->isActive());
    QVERIFY(!retry->isActive());
    QCOMPARE(errors_, QStringList());
}

// What stands in the way changes while the result waits: the player is
// told what keeps it out at the moment of telling.
void SessionTest::toldIsWhatKeepsTheResultOutWhenTold()
{
    startSession(false);
    session_->scores().setWaits(std::chrono::milliseconds(1), ScoreLastTry);
    const QString score = dir_->filePath(QStringLiteral("Dlazko.rek"));
    ScoreObstacle folder(score, false);
    QVERIFY(folder.inPlace());
    winAtOnce();
    // Before the event loop runs again, another game takes the folder's place.
    QVERIFY(folder.remove());
    const ScoreObstacle anotherGame(score, true);
    QVERIFY(anotherGame.inPlace());

    QTRY_COMPARE(errors_, QStringList{anotherGame.told()});
    QCOMPARE(session_->scores().items().first(), QStringLiteral("0000 - TOLVAN"));
}

void SessionTest::resultsStillWaitingAtTheEndAreToldLost_data()
{
    QTest::addColumn<int>("wins");
    QTest::addColumn<QString>("results");  // how the message counts them
    QTest::newRow("one") << 1 << "1 výsledek";
    QTest::newRow("three") << 3 << "3 výsledky";
    QTest::newRow("five") << 5 << "5 výsledků";
}

// Another game holds the lock for good: the end of the run tries once more
// within its bound, then tells in one message how many results are lost
// and why; the file keeps what it held.
void SessionTest::resultsStillWaitingAtTheEndAreToldLost()
{
    QFETCH(int, wins);
    QFETCH(QString, results);
    startSession(false);
    // Nothing is told before the end.
    session_->scores().setWaits(std::chrono::hours(1), std::chrono::milliseconds(20));
    const QString score = dir_->filePath(QStringLiteral("Dlazko.rek"));
    const QByteArray before = testing::readFile(score);
    const ScoreObstacle anotherGame(score, true);
    QVERIFY(anotherGame.inPlace());
    for (int win = 0; win < wins; ++win)
        winAtOnce();
    QCOMPARE(errors_, QStringList());

    session_->endRun();
    QCOMPARE(errors_, QStringList{results + QStringLiteral(" nelze zapsat do tabulky nejlepších a s koncem hry se "
                                                           "ztratí: File in use by another game: ") +
                                  score});
    QCOMPARE(testing::readFile(score), before);
    QVERIFY(!session_->findChild<QTimer*>(QStringLiteral("scoreRetry"))->isActive());
    QVERIFY(!session_->findChild<QTimer*>(QStringLiteral("scoreTelling"))->isActive());
    // Told once: an end that comes again has nothing left to tell.
    session_->endRun();
    QCOMPARE(errors_.size(), 1);
}

// The shuffle {0, 34, 50} slides tile 8 and tile 7 right, tile 4 down:
// 1 2 3 / _ 5 6 / 4 7 8, three moves from solved.
void SessionTest::pushTakesClickPathOrDoesNothing()
{
    startSession(true);
    session_->slideTile(Slide::Left);  // before any shuffle: nothing happens
    QVERIFY(!session_->game().counting());
    random_.values = {0, 34, 50};
    session_->settings().setShuffleCount(3);
    session_->shuffle();
    QSignalSpy board(session_, &GameSession::boardChanged);

    session_->slideTile(Slide::Right);  // nothing left of the gap
    QCOMPARE(board.count(), 0);
    QCOMPARE(CellNumber[session_->game().gapColumn][session_->game().gapRow], 4);
    session_->slideTile(Slide::Left);  // tile 5 slides left, then back right
    session_->slideTile(Slide::Right);
    QCOMPARE(board.count(), 2);
    QCOMPARE(sound_.played, (QStringList{"posun.wav", "posun.wav"}));
    QCOMPARE(session_->game().moveCount, 2);
    QCOMPARE(CellNumber[session_->game().tileColumn[5]][session_->game().tileRow[5]], 5);

    session_->slideTile(Slide::Up);    // tile 4 up
    session_->slideTile(Slide::Left);  // tile 7 left
    session_->slideTile(Slide::Left);  // tile 8 left: whole
    QVERIFY(session_->game().stage() == Stage::Assembled);
    QCOMPARE(sound_.played.last(), QStringLiteral("Finish.wav"));
    QCOMPARE(session_->scores().items().first(), QStringLiteral("0005 - TOLVAN"));
    session_->slideTile(Slide::Right);  // after the win: nothing happens
    QCOMPARE(session_->game().moveCount, 5);
    QCOMPARE(errors_, QStringList{});
}

void SessionTest::hintNamesFirstTileAndMarksResultUntilNextShuffle()
{
    startSession(false);
    session_->settings().setPlayerName(QStringLiteral("Eva"));
    QSignalSpy hints(session_, &GameSession::hintGiven);
    session_->giveHint();  // no game yet
    QCOMPARE(hints.count(), 0);
    QVERIFY(!session_->movesToGoal());

    random_.values = {0, 34, 50};
    session_->settings().setShuffleCount(3);
    session_->shuffle();
    QCOMPARE(session_->movesToGoal().value_or(-1), 3);
    session_->giveHint();
    QCOMPARE(hints.count(), 1);
    QCOMPARE(hints.at(0).at(0).toInt(), 4);  // only tile 4 going up shortens the way
    QCOMPARE(session_->game().moveCount, 0);
    QCOMPARE(CellNumber[session_->game().gapColumn][session_->game().gapRow], 4);

    session_->clickTile(4);
    QCOMPARE(session_->movesToGoal().value_or(-1), 2);
    QVERIFY(!session_->shuffledPositionMoves());
    session_->clickTile(7);
    session_->clickTile(8);
    QCOMPARE(session_->scores().items().first(), QStringLiteral("0003 - Eva (s nápovědou)"));
    QVERIFY(!session_->movesToGoal());
    QCOMPARE(session_->shuffledPositionMoves().value_or(-1), 3);

    // A new shuffle forgets the hint; giving up tells nothing of the shuffle.
    session_->settings().setShuffleCount(0);
    session_->shuffle();
    session_->giveHint();  // the board is solved: no tile to name
    QCOMPARE(hints.count(), 1);
    session_->clickTile(1);
    QCOMPARE(session_->scores().items().first(), QStringLiteral("0000 - Eva"));
    session_->shuffle();
    session_->giveUp();
    QVERIFY(!session_->shuffledPositionMoves());
}

// The shuffle {0, 34, 50} leaves 1 2 3 / _ 5 6 / 4 7 8: tile 4 goes up,
// tiles 7 and 8 left. Each move tells its tile, both cells and the count,
// the last one the win as well, before the board is redrawn.
void SessionTest::movesWinsAndHintsSayWhatHappened()
{
    startSession(false);
    random_.values = {0, 34, 50};
    session_->settings().setShuffleCount(3);
    session_->shuffle();
    QObject listener;
    QStringList heard;
    connect(session_, &GameSession::tileMoved, &listener, [&](int tile, int from, int to, int moves) {
        heard << QStringLiteral("tile %1 from %2 to %3, move %4").arg(tile).arg(from).arg(to).arg(moves);
    });
    connect(session_, &GameSession::gameWon, &listener,
            [&](int moves) { heard << QStringLiteral("won in %1").arg(moves); });
    connect(session_, &GameSession::hintGiven, &listener,
            [&](int tile, int cell) { heard << QStringLiteral("hint %1 in %2").arg(tile).arg(cell); });
    connect(session_, &GameSession::boardChanged, &listener, [&] { heard << QStringLiteral("board"); });

    session_->clickTile(8);  // not beside the gap: no move, but a redraw
    session_->giveHint();
    session_->clickTile(4);
    session_->giveHint();
    session_->clickTile(7);
    session_->clickTile(8);
    session_->clickTile(8);  // the game is over: nothing at all
    QCOMPARE(heard, (QStringList{"board", "hint 4 in 7", "tile 4 from 7 to 4, move 1", "board", "hint 7 in 8",
                                 "tile 7 from 8 to 7, move 2", "board", "tile 8 from 9 to 8, move 3", "won in 3",
                                 "board"}));
}

void SessionTest::eachSetterTellsItsChangeOnce_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("value");  // given to the setter, twice
    QTest::addColumn<QVariant>("kept");   // what the setting then holds and its signal carries
    QTest::addColumn<int>("told");        // signals at the first call
    QTest::addColumn<int>("toldAgain");   // signals at the second
    QTest::newRow("name") << "name" << QVariant("Eva") << QVariant("Eva") << 1 << 0;
    QTest::newRow("name as it is kept") << "name" << QVariant("TOLVAN") << QVariant("TOLVAN") << 0 << 0;
    // Its field shows what was typed until it is told how the name is kept.
    QTest::newRow("name with a tab") << "name" << QVariant("Eva\tNová") << QVariant("Eva Nová") << 1 << 1;
    QTest::newRow("shuffle count") << "count" << QVariant(250) << QVariant(250) << 1 << 1;
    QTest::newRow("shuffle count below the range") << "count" << QVariant(0) << QVariant(0) << 1 << 1;
    QTest::newRow("colour") << "colour" << QVariant(0x00ff00) << QVariant(0x00ff00) << 1 << 1;
    QTest::newRow("colour with its highest byte set") << "colour" << QVariant(-1) << QVariant(-1) << 1 << 1;
    QTest::newRow("sound off") << "sound" << QVariant(false) << QVariant(false) << 1 << 1;
    QTest::newRow("sound on, as it is") << "sound" << QVariant(true) << QVariant(true) << 1 << 1;
    QTest::newRow("preview off") << "preview" << QVariant(false) << QVariant(false) << 1 << 1;
    QTest::newRow("picture") << "picture" << QVariant("red.bmp") << QVariant("red.bmp") << 1 << 1;
}

// Each setter emits its signal once per call, with the value as it is kept;
// only a name given as it is kept already tells nothing.
void SessionTest::eachSetterTellsItsChangeOnce()
{
    QFETCH(QString, setting);
    QFETCH(QVariant, value);
    QFETCH(QVariant, kept);
    QFETCH(int, told);
    QFETCH(int, toldAgain);
    startSession(true);
    QImage red(300, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(QStringLiteral("red.bmp"), "BMP"));
    GameSettings& settings = session_->settings();
    std::unique_ptr<QSignalSpy> spy;
    std::function<void()> set;
    std::function<QVariant()> held;
    if (setting == "name") {
        spy = std::make_unique<QSignalSpy>(&settings, &GameSettings::playerNameChanged);
        set = [&] { settings.setPlayerName(value.toString()); };
        held = [&] { return QVariant(settings.playerName()); };
    } else if (setting == "count") {
        spy = std::make_unique<QSignalSpy>(&settings, &GameSettings::shuffleCountChanged);
        set = [&] { settings.setShuffleCount(value.toInt()); };
        held = [&] { return QVariant(settings.shuffleCount()); };
    } else if (setting == "colour") {
        spy = std::make_unique<QSignalSpy>(&settings, &GameSettings::backgroundColourChanged);
        set = [&] { settings.setBackgroundColour(value.toInt()); };
        held = [&] { return QVariant(settings.backgroundColour()); };
    } else if (setting == "sound") {
        spy = std::make_unique<QSignalSpy>(&settings, &GameSettings::soundChanged);
        set = [&] { settings.setSound(value.toBool()); };
        held = [&] { return QVariant(settings.sound()); };
    } else if (setting == "preview") {
        spy = std::make_unique<QSignalSpy>(&settings, &GameSettings::previewChanged);
        set = [&] { settings.setPreview(value.toBool()); };
        held = [&] { return QVariant(settings.preview()); };
    } else {
        spy = std::make_unique<QSignalSpy>(&settings, &GameSettings::picturePathChanged);
        set = [&] { session_->choosePicture(value.toString()); };
        held = [&] { return QVariant(settings.picturePath()); };
    }

    for (int expected : {told, told + toldAgain}) {
        set();
        QCOMPARE(spy->count(), expected);
        for (const QList<QVariant>& arguments : *spy)
            QCOMPARE(arguments.at(0), kept);
        QCOMPARE(held(), kept);
    }
    QCOMPARE(errors_, QStringList{});
}

void SessionTest::settingsRoundTrip()
{
    startSession(true);
    session_->settings().setPlayerName(QStringLiteral("Jiří"));
    session_->settings().setShuffleCount(250);
    session_->settings().setBackgroundColour(0x0000ff);
    session_->settings().setSound(false);
    session_->settings().setPreview(false);
    QVERIFY(session_->saveSettings(QPoint(10, 20), QPoint(-30, 40)));
    QCOMPARE(testing::readFile(dir_->filePath(QStringLiteral("Dlazko.ini"))),
             QByteArray("Ji\xf8\xed\r\nTOLVAN\r\n250\r\n10\r\n20\r\n-30\r\n40\r\n255\r\n0\r\n0\r\n"));

    // The next session reads them back and hands them on.
    delete session_;
    session_ = new GameSession(&sound_, &random_);
    QSignalSpy name(&session_->settings(), &GameSettings::playerNameChanged);
    QSignalSpy places(&session_->settings(), &GameSettings::windowsPlaced);
    QVERIFY(session_->startUp());
    QCOMPARE(name.at(0).at(0).toString(), QStringLiteral("Jiří"));
    QCOMPARE(session_->settings().shuffleCount(), 250);
    const auto read = places.at(0).at(0).value<WindowPlaces>();
    QCOMPARE(read.mainLeft.value_or(0), 10);
    QCOMPARE(read.previewLeft.value_or(0), -30);
    QCOMPARE(session_->settings().backgroundColour(), 255);
    QVERIFY(!session_->settings().sound());
    QVERIFY(!session_->settings().preview());
}

void SessionTest::shuffleCountIsWalkedAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("line");   // line 3 of the settings file
    QTest::addColumn<QList<int>>("typed");  // then typed into the setup, if anything
    QTest::addColumn<int>("walked");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("250") << QByteArray("250") << QList<int>{} << 250 << QByteArray("250");
    QTest::newRow("below the range") << QByteArray("0") << QList<int>{} << 100 << QByteArray("100");
    QTest::newRow("above the range") << QByteArray("50000") << QList<int>{} << 10000 << QByteArray("10000");
    QTest::newRow("not a number") << QByteArray("many") << QList<int>{} << 100 << QByteArray("100");
    QTest::newRow("sign and letters") << QByteArray(" -7x") << QList<int>{} << 100 << QByteArray("100");
    QTest::newRow("typed 0") << QByteArray("250") << QList<int>{0} << 0 << QByteArray("0");
    QTest::newRow("typed 20000") << QByteArray("250") << QList<int>{20000} << 20000 << QByteArray("20000");
}

// Without any window: the count read from the file is kept within the
// range, a shuffle walks it and "Konec" writes it back; a typed count is
// walked and written as it stands.
void SessionTest::shuffleCountIsWalkedAndWrittenBack()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<int>, typed);
    QFETCH(int, walked);
    QFETCH(QByteArray, written);
    const QByteArray before("Eva\r\nTOLVAN\r\n"), after("\r\n1\r\n2\r\n3\r\n4\r\n0\r\n0\r\n1\r\n");
    testing::writeFile(QStringLiteral("Dlazko.ini"), before + line + after);
    session_ = new GameSession(&sound_, &random_);
    QVERIFY(session_->startUp());
    for (int count : typed)
        session_->settings().setShuffleCount(count);
    session_->shuffle();
    QCOMPARE(random_.draws, walked);
    QVERIFY(session_->saveSettings(QPoint(1, 2), QPoint(3, 4)));
    QCOMPARE(testing::readFile(dir_->filePath(QStringLiteral("Dlazko.ini"))), before + written + after);
}

// "Storno" puts back the five settings "Set Up" found; a remembered picture
// that cannot be loaded stops it before the shuffle count.
void SessionTest::restorePutsSnapshotBack()
{
    startSession(true);
    QImage red(300, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString remembered = dir_->filePath(QStringLiteral("red.bmp"));
    QVERIFY(red.save(remembered, "BMP"));
    const QString other = dir_->filePath(QStringLiteral("other.bmp"));
    QImage blue = red;
    blue.fill(Qt::blue);
    QVERIFY(blue.save(other, "BMP"));
    session_->settings().setPlayerName(QStringLiteral("Eva"));
    session_->choosePicture(remembered);
    session_->settings().setShuffleCount(300);
    session_->settings().setBackgroundColour(0x00ff00);
    session_->settings().setSound(false);
    session_->settings().takeSnapshot();

    const auto changeAll = [&] {
        session_->settings().setPlayerName(QStringLiteral("Adam"));
        session_->settings().setShuffleCount(700);
        session_->settings().setBackgroundColour(0x0000ff);
        session_->settings().setSound(true);
        session_->choosePicture(other);
    };
    const auto putBack = [&] {
        QCOMPARE(session_->settings().playerName(), QStringLiteral("Eva"));
        QCOMPARE(session_->settings().backgroundColour(), 0x00ff00);
        QVERIFY(!session_->settings().sound());
        QCOMPARE(session_->settings().picturePath(), remembered);
    };
    changeAll();
    QVERIFY(QFile::remove(remembered));
    QVERIFY(!session_->restoreSetupSnapshot());
    putBack();
    QCOMPARE(errors_, QStringList{QStringLiteral("Cannot open file %1").arg(remembered)});
    QCOMPARE(session_->settings().shuffleCount(), 700);

    QVERIFY(red.save(remembered, "BMP"));
    changeAll();
    QSignalSpy count(&session_->settings(), &GameSettings::shuffleCountChanged);
    QVERIFY(session_->restoreSetupSnapshot());
    putBack();
    QCOMPARE(session_->settings().picture().pixelColor(150, 150), QColor(Qt::red));
    QCOMPARE(session_->settings().shuffleCount(), 300);
    QCOMPARE(count.count(), 1);
    QCOMPARE(errors_.size(), 1);
}

void SessionTest::nameIsOneLineInBothFiles_data()
{
    QTest::addColumn<bool>("typed");  // typed (or pasted) into the field, else line 1 of the settings file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");
    // A CR LF pair turns into one space, not two. Kept as typed, the pasted text would add a line
    // of its own to the score file.
    QTest::newRow("pasted lines") << true << "Evil\r\n0000 - CHEATER\r\nX" << "Evil 0000 - CHEATER X";
    // Each of the four characters becomes one space, the last one too, so the kept name ends in a
    // space. The literal is split after \x1a because the C would otherwise be read as another hex
    // digit.
    QTest::newRow("tab, Ctrl+Z, line separator")
        << true << QStringLiteral("A\tB\x1a" "C\u2028D\x7f") << "A B C D ";
    QTest::newRow("settings line with tab and vertical tab")
        << false << "Evil\t0000 - CHEATER\vX" << "Evil 0000 - CHEATER X";
}

void SessionTest::nameIsOneLineInBothFiles()
{
    QFETCH(bool, typed);
    QFETCH(QString, name);
    QFETCH(QString, kept);
    if (!typed)
        testing::writeFile(QStringLiteral("Dlazko.ini"),
                           encodeWindows1250(name) + "\r\nTOLVAN\r\n100\r\n1\r\n2\r\n3\r\n4\r\n0\r\n1\r\n1\r\n");
    startSession(true);
    QSignalSpy shown(&session_->settings(), &GameSettings::playerNameChanged);
    if (typed)
        session_->settings().setPlayerName(name);
    QCOMPARE(session_->settings().playerName(), kept);
    // The field shows the name as it is kept.
    QCOMPARE(shown.count(), typed ? 1 : 0);
    if (typed)
        QCOMPARE(shown.at(0).at(0).toString(), kept);

    session_->settings().setShuffleCount(0);
    session_->shuffle();
    session_->clickTile(8);
    session_->clickTile(8);
    QCOMPARE(session_->scores().items().first(), "0002 - " + kept);
    const QByteArray scores = testing::readFile(dir_->filePath(QStringLiteral("Dlazko.rek")));
    QCOMPARE(scores.count('\r'), 12);
    QCOMPARE(scores.count('\n'), 12);
    QVERIFY(scores.startsWith("0002 - " + encodeWindows1250(kept) + "\r\n0050 - TOLVAN\r\n"));

    QVERIFY(session_->saveSettings(QPoint(1, 2), QPoint(3, 4)));
    const QByteArray settings = testing::readFile(dir_->filePath(QStringLiteral("Dlazko.ini")));
    QCOMPARE(settings.count('\r'), 10);
    QCOMPARE(settings.count('\n'), 10);
    QVERIFY(!settings.contains('\x1a'));
    QCOMPARE(settings, encodeWindows1250(kept) + "\r\nTOLVAN\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n1\r\n1\r\n");
    QCOMPARE(errors_, QStringList{});
}

// A line break is legal in a file name here, but not in a line of the settings file.
void SessionTest::picturePathWithControlCharacterIsRefused()
{
    QImage red(300, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Read from line 2 of the settings file, a path with a tab names no picture.
    const QString tabbed = dir_->filePath(QStringLiteral("cat\t.bmp"));
    QVERIFY(red.save(tabbed, "BMP"));
    testing::writeFile(QStringLiteral("Dlazko.ini"),
                       encodeWindows1250("Eva\r\n" + tabbed + "\r\n100\r\n1\r\n2\r\n3\r\n4\r\n0\r\n1\r\n1\r\n"));
    startSession(true);
    QCOMPARE(errors_, QStringList{});
    QVERIFY(session_->settings().picture().pixelColor(150, 150) != QColor(Qt::red));

    // Chosen, it is refused like a file that cannot be opened.
    QSignalSpy picture(&session_->settings(), &GameSettings::pictureChanged);
    QSignalSpy path(&session_->settings(), &GameSettings::picturePathChanged);
    for (const QString& name : {QStringLiteral("cat\n0000 - CHEATER.bmp"), QStringLiteral("cat\r.bmp"),
                                QStringLiteral("cat\x1a.bmp"), QStringLiteral("cat\t.bmp")}) {
        const QString file = dir_->filePath(name);
        QVERIFY(red.save(file, "BMP"));
        errors_.clear();
        session_->choosePicture(file);
        QCOMPARE(errors_, QStringList{QStringLiteral("Cannot open file %1").arg(file)});
    }
    QCOMPARE(picture.count(), 0);
    QCOMPARE(path.count(), 0);
    QVERIFY(session_->saveSettings(QPoint(1, 2), QPoint(3, 4)));
    const QByteArray settings = testing::readFile(dir_->filePath(QStringLiteral("Dlazko.ini")));
    QCOMPARE(settings.count('\n'), 10);
    QCOMPARE(settings.count('\r'), 10);
}

void SessionTest::picturePathBeyondCodePageIsTakenAndTold_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("written");  // the folder as line 2 holds it
    QTest::addColumn<bool>("told");
    // Windows-1250 has no Cyrillic letters, and each of the three is written as a question mark.
    // That path cannot be found again, so the player is told.
    QTest::newRow("Cyrillic") << QStringLiteral("Кот") << QByteArray("???") << true;
    // Every letter has a Windows-1250 byte, so the path can be read back and no notice is due.
    QTest::newRow("Czech") << QStringLiteral("Žluťoučký kůň") << QByteArray("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2") << false;
}

void SessionTest::picturePathBeyondCodePageIsTakenAndTold()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, written);
    QFETCH(bool, told);
    QVERIFY(QDir(dir_->path()).mkdir(folder));
    const QString path = dir_->filePath(folder + QStringLiteral("/cat.png"));
    QImage red(300, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));
    startSession(true);
    QSignalSpy notices(session_, &GameSession::notice);

    session_->choosePicture(path);
    QCOMPARE(errors_, QStringList{});
    QCOMPARE(session_->settings().picturePath(), path);
    QCOMPARE(session_->settings().picture().pixelColor(150, 150), QColor(Qt::red));
    QCOMPARE(notices.count(), told ? 1 : 0);
    if (told)
        QCOMPARE(notices.at(0).at(0).toString(),
                 QStringLiteral("Cesta k obrázku obsahuje znaky, které soubor nastavení neumí uložit; "
                                "po novém spuštění hry se tento obrázek nenačte."));
    QVERIFY(session_->saveSettings(QPoint(1, 2), QPoint(3, 4)));
    const QList<QByteArray> lines = testing::readFile(dir_->filePath(QStringLiteral("Dlazko.ini"))).split('\n');
    QCOMPARE(lines.at(1), QFile::encodeName(dir_->path()) + '/' + written + "/cat.png\r");
}

void SessionTest::exitAfterPartOfStartUp_data()
{
    QTest::addColumn<QString>("startUp");  // how far the start-up came
    QTest::addColumn<QString>("error");    // what stopped it
    QTest::addColumn<QByteArray>("written");  // "Konec" left the file as it was: empty
    QTest::newRow("never activated") << "none" << "" << QByteArray();
    QTest::newRow("stopped at the score file") << "score file" << "Cannot open file %1/Dlazko.rek" << QByteArray();
    // Lines 1 to 7 as read, the colour, sound and preview as designed.
    QTest::newRow("stopped at line 8")
        << "line 8" << "Invalid numeric input" << QByteArray("Eva\r\nTOLVAN\r\n300\r\n1\r\n2\r\n3\r\n4\r\n0\r\n1\r\n1\r\n");
}

// "Konec" after a start-up that stopped part-way: where the settings were
// read, up to a damaged line, the file is made again from the current state
// and the next start is clean; where nothing was read it stays as it is.
void SessionTest::exitAfterPartOfStartUp()
{
    QFETCH(QString, startUp);
    QFETCH(QString, error);
    QFETCH(QByteArray, written);
    const QByteArray damaged("Eva\r\nTOLVAN\r\n300\r\n1\r\n2\r\n3\r\n4\r\n12abc\r\n0\r\n0\r\nextra\r\n");
    testing::writeFile(QStringLiteral("Dlazko.ini"), damaged);
    if (startUp == QLatin1String("score file"))
        QVERIFY(QDir().mkdir(QStringLiteral("Dlazko.rek")));
    session_ = new GameSession(&sound_, &random_);
    connect(session_, &GameSession::error, this, [this](const QString& message) { errors_ << message; });
    if (startUp != QLatin1String("none")) {
        QVERIFY(!session_->startUp());
        QCOMPARE(errors_, QStringList{error.arg(dir_->path())});
        errors_.clear();
    }

    QVERIFY(session_->saveSettings(QPoint(1, 2), QPoint(3, 4)));
    QCOMPARE(errors_, QStringList());
    const QByteArray now = testing::readFile(dir_->filePath(QStringLiteral("Dlazko.ini")));
    QCOMPARE(now, written.isEmpty() ? damaged : written);
    if (written.isEmpty())
        return;
    delete session_;
    session_ = new GameSession(&sound_, &random_);
    connect(session_, &GameSession::error, this, [this](const QString& message) { errors_ << message; });
    QVERIFY(session_->startUp());
    QCOMPARE(errors_, QStringList());
    QCOMPARE(session_->settings().playerName(), QStringLiteral("Eva"));
    QCOMPARE(session_->settings().shuffleCount(), 300);
}

// The retry timer and the waiting spies need an event loop, so the tests have to run with an
// application object.
QTEST_MAIN(SessionTest)
#include "test_session.moc"
