// What a folder can hold against the game's files: FIFOs, devices, endless
// and huge files, read-only modes that root would ignore, links planted by
// someone else, and a second game recording in the same folder. Nothing here
// may block: CTest's time limit turns a hang into a failure.
#include "ScoreFile.h"
#include "SettingsFile.h"
#include "TextFile.h"

#include "ChildProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace dlazko;

namespace {

using testing::crlf;
using testing::errorOf;

mode_t modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

}  // namespace

class FileSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void unreadableKindsAreRefusedAtOnce_data();
    void unreadableKindsAreRefusedAtOnce();
    void fileAtTheLimitIsRead();
    void readOnlyModeIsRefusedAlsoForRoot();
    void replacedFileKeepsItsMode_data();
    void replacedFileKeepsItsMode();
    void linksAreFollowedOnlyWhenOurOwn_data();
    void linksAreFollowedOnlyWhenOurOwn();
    void twoListsOnOneFolderKeepBothResults();
};

void FileSafetyTest::unreadableKindsAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("loadError");  // the score list's load; %1 is the path
    QTest::newRow("FIFO") << "fifo" << "Cannot open file %1";
    QTest::newRow("folder") << "folder" << "Cannot open file %1";
    QTest::newRow("link to /dev/zero") << "zero" << "Cannot open file %1";
    QTest::newRow("sparse file past 64 MiB") << "sparse" << "File too large: %1";
}

// Each reader of the score and settings files, on something that is not a
// plain file of sane size: refused at once, nothing read, nothing replaced.
void FileSafetyTest::unreadableKindsAreRefusedAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, loadError);
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    const QString settings = dir.filePath(SettingsFileName);
    testing::plant(kind, score);
    testing::plant(kind, settings);
    const mode_t planted = modeOf(score);
    const bool regular = kind == QLatin1String("sparse");

    QCOMPARE(canOpenForReading(score), regular);
    QCOMPARE(errorOf([&] { readScoreLines(score); }), loadError.arg(score));
    // The settings are optional: what cannot be opened counts as missing.
    if (regular)
        QCOMPARE(errorOf([&] { readSettingsFile(settings); }), QStringLiteral("File too large: %1").arg(settings));
    else
        QVERIFY(!readSettingsFile(settings));
    QCOMPARE(errorOf([&] { ensureScoreFile(score); }), regular ? QString() : QStringLiteral("Cannot open file %1").arg(score));
    ScoreList list;
    QCOMPARE(errorOf([&] { list.record(QStringLiteral("0025 - A"), score); }), loadError.arg(score));
    QCOMPARE(modeOf(score), planted);
}

// The limit is what a file may hold, not one byte less.
void FileSafetyTest::fileAtTheLimitIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limit.txt"));
    testing::writeFile(path, "0123456789");
    QCOMPARE(readWholeFile(path, 10), QByteArray("0123456789"));
    QCOMPARE(errorOf([&] { readWholeFile(path, 9); }), QStringLiteral("File too large: %1").arg(path));
}

void FileSafetyTest::readOnlyModeIsRefusedAlsoForRoot()
{
    if (::geteuid() != 0)
        QSKIP("only root can write a file whose mode has no write bit");
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    const QString settings = dir.filePath(SettingsFileName);
    const QByteArray oldScores = crlf(defaultScoreLines());
    const QByteArray oldSettings = "TOLVAN\r\n";
    testing::writeFile(score, oldScores);
    testing::writeFile(settings, oldSettings);
    QVERIFY(::chmod(QFile::encodeName(score).constData(), 0444) == 0);
    QVERIFY(::chmod(QFile::encodeName(settings).constData(), 0444) == 0);

    ScoreList list;
    QCOMPARE(errorOf([&] { list.record(QStringLiteral("0025 - A"), score); }),
             QStringLiteral("Cannot create file %1").arg(score));
    QCOMPARE(errorOf([&] { writeSettingsFile(settings, Settings{}); }), QStringLiteral("File access denied"));
    QCOMPARE(testing::readFile(score), oldScores);
    QCOMPARE(testing::readFile(settings), oldSettings);
    QCOMPARE(modeOf(score) & 07777, mode_t(0444));
    QCOMPARE(modeOf(settings) & 07777, mode_t(0444));
}

void FileSafetyTest::replacedFileKeepsItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0664") << 0664;
    // The owner may not write, the group may: only root writes it here.
    QTest::newRow("0464") << 0464;
}

void FileSafetyTest::replacedFileKeepsItsMode()
{
    QFETCH(int, mode);
    if ((mode & S_IWUSR) == 0 && ::geteuid() != 0)
        QSKIP("only root writes a file whose owner may not write it");
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    const QString settings = dir.filePath(SettingsFileName);
    testing::writeFile(score, crlf(defaultScoreLines()));
    testing::writeFile(settings, "TOLVAN\r\n");
    QVERIFY(::chmod(QFile::encodeName(score).constData(), mode_t(mode)) == 0);
    QVERIFY(::chmod(QFile::encodeName(settings).constData(), mode_t(mode)) == 0);

    ScoreList list;
    list.record(QStringLiteral("0025 - A"), score);
    writeSettingsFile(settings, Settings{});
    QVERIFY(testing::readFile(score).startsWith("0025 - A\r\n"));
    QVERIFY(testing::readFile(settings).startsWith("\r\n\r\n0\r\n"));
    QCOMPARE(modeOf(score) & 07777, mode_t(mode));
    QCOMPARE(modeOf(settings) & 07777, mode_t(mode));
}

void FileSafetyTest::linksAreFollowedOnlyWhenOurOwn_data()
{
    QTest::addColumn<bool>("ownLink");
    QTest::addColumn<bool>("settingsFile");
    QTest::newRow("another's link as the score file") << false << false;
    QTest::newRow("another's link as the settings file") << false << true;
    QTest::newRow("own link as the score file") << true << false;
    QTest::newRow("own link as the settings file") << true << true;
}

// A link someone else planted is refused and its target left alone; the
// user's own link keeps working, and stays a link.
void FileSafetyTest::linksAreFollowedOnlyWhenOurOwn()
{
    QFETCH(bool, ownLink);
    QFETCH(bool, settingsFile);
    if (!ownLink && ::geteuid() != 0)
        QSKIP("only root can plant a link owned by another user");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("precious.txt"));
    const QByteArray precious = "line 1\r\nline 2\r\n";
    testing::writeFile(target, precious);
    const QString link = dir.filePath(settingsFile ? SettingsFileName : ScoreFileName);
    QVERIFY(QFile::link(QStringLiteral("precious.txt"), link));
    if (!ownLink)
        QVERIFY(::lchown(QFile::encodeName(link).constData(), testing::Nobody, testing::Nobody) == 0);

    const QString error = errorOf([&] {
        if (settingsFile) {
            writeSettingsFile(link, Settings{});
        } else {
            ScoreList list;
            list.record(QStringLiteral("0025 - A"), link);
        }
    });

    QVERIFY(S_ISLNK(modeOf(link)));
    if (ownLink) {
        QCOMPARE(error, QString());
        QVERIFY(testing::readFile(target).startsWith(settingsFile ? "\r\n\r\n0\r\n" : "0025 - A\r\n"));
    } else {
        QCOMPARE(error, QStringLiteral("File access denied"));
        QCOMPARE(testing::readFile(target), precious);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList({link.section(u'/', -1), "precious.txt"}));
}

// Two games in one folder: B saves after A's win without losing it, and
// B's list shows what the file holds.
void FileSafetyTest::twoListsOnOneFolderKeepBothResults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(ScoreFileName);
    ensureScoreFile(path);
    ScoreList first;
    ScoreList second;
    first.replaceAll(readScoreLines(path));
    second.replaceAll(readScoreLines(path));

    first.record(QStringLiteral("0030 - Alice"), path);
    second.record(QStringLiteral("0040 - Bob"), path);

    const QStringList expected{"0030 - Alice", "0040 - Bob",    "0050 - TOLVAN", "0100 - TOLVAN", "0200 - TOLVAN",
                               "0300 - TOLVAN", "0400 - TOLVAN", "0500 - TOLVAN", "0600 - TOLVAN", "0700 - TOLVAN",
                               "0800 - TOLVAN", "0900 - TOLVAN", "1000 - TOLVAN"};
    QCOMPARE(testing::readFile(path), crlf(expected));
    QCOMPARE(second.items(), expected);
}

QTEST_APPLESS_MAIN(FileSafetyTest)
#include "test_file_safety.moc"
