// The score file's lock: whatever stands at its place, and whoever holds it,
// a result shows in the list at once, the call never waits, and the result
// reaches the file once the file can be written. CTest's time limit turns a
// hang into a failure.
#include "Failure.h"
#include "FileLock.h"
#include "ScoreFile.h"

#include "ChildProcess.h"
#include "LockHolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace dlazko;

namespace {

// What other games do at the moment the next flock call of this process
// begins, set by a test that needs one order of events; run once.
std::function<void()> beforeNextLock;

}  // namespace

// Every flock in the test binary comes here, the lock's own included: it runs
// what a test has set to happen first, then locks as the kernel does.
extern "C" int flock(int descriptor, int operation) noexcept
{
    if (beforeNextLock) {
        const std::function<void()> othersMeanwhile = std::move(beforeNextLock);
        beforeNextLock = nullptr;
        othersMeanwhile();
    }
    return static_cast<int>(::syscall(SYS_flock, descriptor, operation));
}

namespace {

using testing::crlf;
using testing::errorOf;
using testing::DefaultScores;

// What a lock left by a game of the previous version holds: its process id,
// program and host.
const QByteArray OldLockContent = "4194304\ndlazko\nelsewhere\n";

// Lays out at the lock's place what the row names.
void plantAtLock(const QString& kind, const QString& lock)
{
    const QByteArray name = QFile::encodeName(lock);
    if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(name.constData(), 0666) == 0);
    } else if (kind == QLatin1String("stale lock, fifo beside")) {
        testing::writeFile(lock, OldLockContent);
        const utimbuf hourAgo{::time(nullptr) - 3600, ::time(nullptr) - 3600};
        QVERIFY(::utime(name.constData(), &hourAgo) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(lock + QStringLiteral(".rmlock")).constData(), 0666) == 0);
    } else if (kind == QLatin1String("device link")) {
        // A device of our own beside it: nothing may reach the machine's.
        const QString device = lock + QStringLiteral(".zero");
        QVERIFY(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0);
        QVERIFY(QFile::link(device, lock));
    } else if (kind == QLatin1String("file link")) {
        testing::writeFile(lock + QStringLiteral(".target"), OldLockContent);
        QVERIFY(QFile::link(QFileInfo(lock).fileName() + QStringLiteral(".target"), lock));
    } else if (kind == QLatin1String("sparse 1 GiB")) {
        testing::writeFile(lock, {});
        QVERIFY(::truncate(name.constData(), qint64(1) << 30) == 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(lock));
    } else if (kind == QLatin1String("empty")) {
        testing::writeFile(lock, {});
    } else {
        QCOMPARE(kind, QStringLiteral("old lock"));
        testing::writeFile(lock, OldLockContent);
    }
}

// Returns once the game that holds the lock beside `path` lets go: a
// blocking flock on the lock file is granted when its holder closes it. A
// lock file that is gone has been let go of already.
void waitForLockHolder(const QString& path)
{
    const int lock = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDONLY | O_CLOEXEC);
    if (lock < 0)
        return;
    ::flock(lock, LOCK_EX);
    ::close(lock);
}

// Keeps writing the waiting entries, waiting for the lock's holder whenever
// another game holds it; false when writing fails otherwise. A holder that
// never lets go is caught by the test's time limit.
bool writeWaitingOnceFree(ScoreList& list, const QString& path)
{
    const QString inUse = QStringLiteral("File in use by another game: %1").arg(path);
    while (list.hasWaiting()) {
        const QString error = errorOf([&] { list.writeWaiting(path); });
        if (!error.isEmpty() && error != inUse)
            return false;
        if (list.hasWaiting())
            waitForLockHolder(path);
    }
    return true;
}

}  // namespace

class ScoreLockTest : public QObject {
    Q_OBJECT
private slots:
    void anythingAtTheLocksPlace_data();
    void anythingAtTheLocksPlace();
    void anotherUsersLockInSharedFolder();
    void anotherGameHoldingTheLock();
    void lockFileReplacedWhileLocking();
    void gamesRecordingAtOnceKeepEveryResult();
    void waitingEntriesKeepOnlyTheBest();
};

void ScoreLockTest::anythingAtTheLocksPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("usable");
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("stale lock with a FIFO at its .rmlock") << "stale lock, fifo beside" << true;
    QTest::newRow("link to a device") << "device link" << false;
    QTest::newRow("link to a plain file") << "file link" << false;
    QTest::newRow("1 GiB sparse file") << "sparse 1 GiB" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("empty file") << "empty" << true;
    QTest::newRow("fresh lock of the previous version") << "old lock" << true;
}

// A plain file at the lock's place is simply locked, never read; anything
// else is refused at once, and the result waits until it is gone.
void ScoreLockTest::anythingAtTheLocksPlace()
{
    QFETCH(QString, kind);
    QFETCH(bool, usable);
    if (kind == QLatin1String("device link") && ::geteuid() != 0)
        QSKIP("only root can make a device node");
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    const QString lock = score + QStringLiteral(".lock");
    testing::writeFile(score, crlf(DefaultScores));
    plantAtLock(kind, lock);
    ScoreList list;
    list.replaceAll(readScoreLines(score));

    const QString error = errorOf([&] { list.record(QStringLiteral("0025 - A"), score); });

    const QByteArray recorded = crlf(QStringList{"0025 - A"} + DefaultScores);
    QCOMPARE(list.items().first(), QStringLiteral("0025 - A"));
    if (usable) {
        QCOMPARE(error, QString());
        QCOMPARE(testing::readFile(score), recorded);
        QVERIFY(!QFileInfo::exists(lock));
    } else {
        QCOMPARE(error, QStringLiteral("Cannot use lock file %1.lock").arg(score));
        QCOMPARE(testing::readFile(score), crlf(DefaultScores));
        QVERIFY(list.hasWaiting());
        QVERIFY(QFileInfo(lock).isDir() ? QDir().rmdir(lock) : QFile::remove(lock));
        list.writeWaiting(score);
        QCOMPARE(testing::readFile(score), recorded);
    }
    QVERIFY(!list.hasWaiting());
}

// An old lock of another user in a folder that all may write: it opens for
// reading only, which is enough to lock it, and it stays where it is.
void ScoreLockTest::anotherUsersLockInSharedFolder()
{
    if (::geteuid() != 0)
        QSKIP("only root can leave a file owned by another user");
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    const QString score = shared + QStringLiteral("/") + ScoreFileName;
    const QString lock = score + QStringLiteral(".lock");
    testing::writeFile(score, crlf(DefaultScores));
    QVERIFY(::chown(QFile::encodeName(score).constData(), testing::Nobody, testing::Nobody) == 0);
    testing::writeFile(lock, OldLockContent);
    QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0644) == 0);

    testing::ChildConditions conditions;
    conditions.asNobody = true;
    const testing::ChildOutcome outcome = testing::runInChild(conditions, [&] {
        ScoreList list;
        list.replaceAll(readScoreLines(score));
        list.record(QStringLiteral("0025 - A"), score);
    });

    QCOMPARE(outcome.text, QString());
    QCOMPARE(testing::readFile(score), crlf(QStringList{"0025 - A"} + DefaultScores));
    QCOMPARE(testing::readFile(lock), OldLockContent);
}

// Another game stopped in the middle of its save: the call returns while
// that game still holds the lock, the list shows the result, and the file
// gets it once the other game lets go.
void ScoreLockTest::anotherGameHoldingTheLock()
{
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    testing::writeFile(score, crlf(DefaultScores));
    testing::LockHolder holder(score);
    QVERIFY(holder.holds());
    ScoreList list;
    list.replaceAll(readScoreLines(score));
    const QString inUse = QStringLiteral("File in use by another game: %1").arg(score);

    QCOMPARE(errorOf([&] { list.record(QStringLiteral("0025 - A"), score); }), inUse);
    QCOMPARE(list.items().first(), QStringLiteral("0025 - A"));
    QCOMPARE(errorOf([&] { list.writeWaiting(score); }), inUse);
    QCOMPARE(testing::readFile(score), crlf(DefaultScores));

    holder.letGo();
    list.writeWaiting(score);
    QCOMPARE(testing::readFile(score), crlf(QStringList{"0025 - A"} + DefaultScores));
    QVERIFY(!QFileInfo::exists(score + QStringLiteral(".lock")));
}

// The game opens the lock file; before it locks it, the game that held it
// removes it as it lets go, and a third game makes a new one and holds that.
// The lock the game gets is on a file no longer at the path, which no other
// game sees: it must take the new file for its lock and find it held.
void ScoreLockTest::lockFileReplacedWhileLocking()
{
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    testing::writeFile(score, crlf(DefaultScores));
    auto previousSave = std::make_unique<FileLock>(score);
    std::unique_ptr<FileLock> nextSave;
    beforeNextLock = [&] {
        previousSave.reset();
        try {
            nextSave = std::make_unique<FileLock>(score);
        } catch (const Failure&) {
        }
    };
    ScoreList list;
    list.replaceAll(readScoreLines(score));

    const QString error = errorOf([&] { list.record(QStringLiteral("0025 - A"), score); });

    QVERIFY(!beforeNextLock);
    QVERIFY(nextSave);
    QCOMPARE(error, QStringLiteral("File in use by another game: %1").arg(score));
    QCOMPARE(testing::readFile(score), crlf(DefaultScores));
    QVERIFY(list.hasWaiting());
    nextSave.reset();
    list.writeWaiting(score);
    QCOMPARE(testing::readFile(score), crlf(QStringList{"0025 - A"} + DefaultScores));
}

// Four games win while a fifth is stuck in a slow save: each one's call
// returns while the lock is held, and then they all write at once, three
// results each, trying again while another holds the lock. None is lost.
void ScoreLockTest::gamesRecordingAtOnceKeepEveryResult()
{
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    testing::writeFile(score, QByteArray());
    testing::LockHolder slowSave(score);
    QVERIFY(slowSave.holds());
    constexpr int Players = 4;
    constexpr int WinsEach = 3;
    int returned[2];
    QVERIFY(::pipe(returned) == 0);
    pid_t children[Players];
    for (int player = 0; player < Players; ++player) {
        children[player] = ::fork();
        QVERIFY(children[player] >= 0);
        if (children[player] == 0) {
            ::close(returned[0]);
            ScoreList list;
            const auto entry = [&](int win) {
                return QStringLiteral("%1%2 - P").arg(player).arg(win, 3, 10, QLatin1Char('0'));
            };
            const QString first = errorOf([&] { list.record(entry(1), score); });
            const bool waits = first.startsWith(QStringLiteral("File in use")) && list.items().contains(entry(1));
            const char answer = waits ? '1' : '0';
            if (::write(returned[1], &answer, 1) != 1)
                ::_exit(1);
            bool written = writeWaitingOnceFree(list, score);
            for (int win = 2; win <= WinsEach && written; ++win) {
                errorOf([&] { list.record(entry(win), score); });
                written = writeWaitingOnceFree(list, score);
            }
            ::_exit(written ? 0 : 1);
        }
    }
    ::close(returned[1]);
    // Every first call has come back while the slow save still holds the lock.
    QByteArray answers;
    char answer;
    while (answers.size() < Players && ::read(returned[0], &answer, 1) == 1)
        answers.append(answer);
    ::close(returned[0]);
    QCOMPARE(answers, QByteArray(Players, '1'));
    slowSave.letGo();
    for (pid_t child : children) {
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    QCOMPARE(testing::readFile(score),
             crlf({"0001 - P", "0002 - P", "0003 - P", "1001 - P", "1002 - P", "1003 - P", "2001 - P", "2002 - P",
                   "2003 - P", "3001 - P", "3002 - P", "3003 - P"}));
}

// While the lock stays away, results keep coming: the list shows each, and
// only the table's worth of the best ones waits for the file.
void ScoreLockTest::waitingEntriesKeepOnlyTheBest()
{
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    const QString lock = score + QStringLiteral(".lock");
    testing::writeFile(score, QByteArray());
    QVERIFY(QDir().mkdir(lock));
    ScoreList list;
    // The best first and the second best last: neither the oldest nor the
    // newest is what gives way.
    QStringList won{QStringLiteral("0010 - W")};
    for (int moves = 40; moves >= 12; moves -= 2)
        won << QStringLiteral("%1 - W").arg(moves, 4, 10, QLatin1Char('0'));
    for (const QString& entry : std::as_const(won))
        errorOf([&] { list.record(entry, score); });
    QCOMPARE(list.items().size(), won.size());
    QVERIFY(QDir().rmdir(lock));
    list.writeWaiting(score);
    QCOMPARE(testing::readFile(score),
             crlf({"0010 - W", "0012 - W", "0014 - W", "0016 - W", "0018 - W", "0020 - W", "0022 - W", "0024 - W",
                   "0026 - W", "0028 - W", "0030 - W", "0032 - W", "0034 - W", "0036 - W"}));
}

QTEST_APPLESS_MAIN(ScoreLockTest)
#include "test_score_lock.moc"
