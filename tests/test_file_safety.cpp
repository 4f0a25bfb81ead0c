// What a folder can hold against the game's files: FIFOs, devices, endless
// and huge files, read-only modes that root would ignore, links planted by
// someone else, and a second game recording in the same folder. Nothing here
// may block: CTest's time limit turns a hang into a failure.
#include "DataFolder.h"
#include "Failure.h"
#include "InstructionsFile.h"
#include "RegularFile.h"
#include "SafeSave.h"
#include "ScoreFile.h"
#include "SettingsFile.h"

#include "ChildProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The error the file work throws, or "", run as root in this process or as
// an ordinary user in a child: run by root, the child becomes "nobody"; a
// suite run by anyone else is an ordinary user already.
template <typename Work>
QString errorAs(bool ordinaryUser, Work work)
{
    if (!ordinaryUser)
        return errorOf(work);
    testing::ChildConditions conditions;
    conditions.asNobody = true;
    return testing::runInChild(conditions, [&] { return errorOf(work); }).text;
}

// Makes the files and folders those of the ordinary user who works on them,
// when root is to hand them over.
void handOver(bool ordinaryUser, const QStringList& paths)
{
    if (!ordinaryUser || ::geteuid() != 0)
        return;
    for (const QString& path : paths)
        QVERIFY(::lchown(QFile::encodeName(path).constData(), testing::Nobody, testing::Nobody) == 0);
}

// The rows of a test once as root and once as an ordinary user; %1 in the
// name becomes who works.
void addRowsForBoth(const QString& name, const std::function<void(QTestData&)>& columns)
{
    for (const bool ordinaryUser : {false, true}) {
        QTestData& row = QTest::newRow(qPrintable(name.arg(ordinaryUser ? "an ordinary user" : "root")));
        columns(row);
        row << ordinaryUser;
    }
}

// Root's rows run only when the suite runs as root.
bool rootRowWithoutRoot(bool ordinaryUser)
{
    return !ordinaryUser && ::geteuid() != 0;
}

// Every folder flushed through fsync() while a file is watched, with what
// the file held at that moment.
struct FolderFlush {
    QString folder;
    QByteArray watchedContent;
};
QString watchedFile;
QList<FolderFlush> folderFlushes;

}  // namespace

// Stands in for the C library's fsync() in this program, to see which
// folders a save flushes and when; every call is passed on.
extern "C" int fsync(int descriptor)
{
    static const auto passOn = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat status {};
    if (!watchedFile.isEmpty() && ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode))
        folderFlushes.push_back({QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(descriptor)),
                                 testing::readFile(watchedFile)});
    return passOn(descriptor);
}

class FileSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void unreadableKindsAreRefusedAtOnce_data();
    void unreadableKindsAreRefusedAtOnce();
    void fileAtTheLimitIsRead();
    void modeRefusesOrIsKept_data();
    void modeRefusesOrIsKept();
    void linksAreFollowedOnlyWhenOurOwn_data();
    void linksAreFollowedOnlyWhenOurOwn();
    void saveFlushesTheFolderAfterTheRename_data();
    void saveFlushesTheFolderAfterTheRename();
    void twoListsOnOneFolderKeepBothResults();
    void folderNamedInBytesNotUtf8KeepsItsFiles_data();
    void folderNamedInBytesNotUtf8KeepsItsFiles();
};

void FileSafetyTest::unreadableKindsAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("loadError");  // the score list's load; %1 is the path
    QTest::newRow("FIFO") << "fifo" << "Cannot open file %1";
    QTest::newRow("folder") << "folder" << "Cannot open file %1";
    QTest::newRow("link to a zero device") << "zero" << "Cannot open file %1";
    QTest::newRow("sparse file past 64 MiB") << "sparse" << "File too large: %1";
}

// Each reader of the score and settings files, on something that is not a
// plain file of sane size: refused at once, nothing read, nothing replaced.
void FileSafetyTest::unreadableKindsAreRefusedAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, loadError);
    if (!testing::canPlant(kind))
        QSKIP("only root makes a device node");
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

void FileSafetyTest::modeRefusesOrIsKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("ordinaryUser");
    // Root passes every permission check: only the mode can refuse.
    addRowsForBoth(QStringLiteral("0444 as %1"), [](QTestData& row) { row << 0444 << true; });
    // The group may write, the owner may not: only root writes it.
    QTest::newRow("0464 as root") << 0464 << false << false;
    QTest::newRow("0464 as its owner, an ordinary user") << 0464 << true << true;
    // Kept with the set-group-ID bit, then the sticky bit.
    for (const int mode : {0600, 0664, 02664, 01664})
        addRowsForBoth(u'0' + QString::number(mode, 8) + QStringLiteral(" as %1"), [&](QTestData& row) { row << mode << false; });
}

// A file its user may not write is refused and left as it is, by root too;
// a file replaced keeps its whole mode.
void FileSafetyTest::modeRefusesOrIsKept()
{
    QFETCH(int, mode);
    QFETCH(bool, refused);
    QFETCH(bool, ordinaryUser);
    if (rootRowWithoutRoot(ordinaryUser))
        QSKIP("runs as root only when the suite does");
    QTemporaryDir dir;
    const QString score = dir.filePath(ScoreFileName);
    const QString settings = dir.filePath(SettingsFileName);
    const QByteArray oldScores = crlf(defaultScoreLines());
    const QByteArray oldSettings = "TOLVAN\r\n";
    testing::writeFile(score, oldScores);
    testing::writeFile(settings, oldSettings);
    handOver(ordinaryUser, {dir.path(), score, settings});
    QVERIFY(::chmod(QFile::encodeName(score).constData(), mode_t(mode)) == 0);
    QVERIFY(::chmod(QFile::encodeName(settings).constData(), mode_t(mode)) == 0);

    const QString scoreError = errorAs(ordinaryUser, [&] {
        ScoreList list;
        list.record(QStringLiteral("0025 - A"), score);
    });
    const QString settingsError = errorAs(ordinaryUser, [&] { writeSettingsFile(settings, Settings{}); });

    if (refused) {
        QCOMPARE(scoreError, QStringLiteral("Cannot create file %1").arg(score));
        QCOMPARE(settingsError, QStringLiteral("File access denied"));
        QCOMPARE(testing::readFile(score), oldScores);
        QCOMPARE(testing::readFile(settings), oldSettings);
    } else {
        QCOMPARE(scoreError, QString());
        QCOMPARE(settingsError, QString());
        QVERIFY(testing::readFile(score).startsWith("0025 - A\r\n"));
        QVERIFY(testing::readFile(settings).startsWith("\r\n\r\n0\r\n"));
    }
    QCOMPARE(modeOf(score) & 07777, mode_t(mode));
    QCOMPARE(modeOf(settings) & 07777, mode_t(mode));
}

void FileSafetyTest::linksAreFollowedOnlyWhenOurOwn_data()
{
    QTest::addColumn<bool>("ownLink");
    QTest::addColumn<bool>("settingsFile");
    QTest::addColumn<bool>("ordinaryUser");
    addRowsForBoth(QStringLiteral("another's link as the score file, used by %1"), [](QTestData& row) { row << false << false; });
    addRowsForBoth(QStringLiteral("another's link as the settings file, used by %1"), [](QTestData& row) { row << false << true; });
    addRowsForBoth(QStringLiteral("own link as the score file, used by %1"), [](QTestData& row) { row << true << false; });
    addRowsForBoth(QStringLiteral("own link as the settings file, used by %1"), [](QTestData& row) { row << true << true; });
}

// A link someone else planted is refused and its target left alone, though
// its user could write the target; the user's own link keeps working, and
// stays a link.
void FileSafetyTest::linksAreFollowedOnlyWhenOurOwn()
{
    QFETCH(bool, ownLink);
    QFETCH(bool, settingsFile);
    QFETCH(bool, ordinaryUser);
    if (rootRowWithoutRoot(ordinaryUser))
        QSKIP("runs as root only when the suite does");
    if (!ownLink && ::geteuid() != 0)
        QSKIP("only root can plant a link owned by another user");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("precious.txt"));
    const QByteArray precious = "line 1\r\nline 2\r\n";
    testing::writeFile(target, precious);
    const QString link = dir.filePath(settingsFile ? SettingsFileName : ScoreFileName);
    QVERIFY(QFile::link(QStringLiteral("precious.txt"), link));
    // Root's own link is another's to the ordinary user, and the other way round.
    handOver(ordinaryUser, ownLink ? QStringList{dir.path(), target, link} : QStringList{dir.path(), target});
    if (!ownLink && !ordinaryUser)
        QVERIFY(::lchown(QFile::encodeName(link).constData(), testing::Nobody, testing::Nobody) == 0);

    const QString error = errorAs(ordinaryUser, [&] {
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

void FileSafetyTest::saveFlushesTheFolderAfterTheRename_data()
{
    QTest::addColumn<QString>("saved");   // the name saved to
    QTest::addColumn<QString>("written");  // the file written, in the same or another folder
    QTest::newRow("a plain file") << "Dlazko.ini" << "Dlazko.ini";
    QTest::newRow("through an own link into another folder") << "Dlazko.ini" << "kept/settings.ini";
}

// A finished save survives a power cut: the folder the new file was renamed
// in is flushed, once the rename is done.
void FileSafetyTest::saveFlushesTheFolderAfterTheRename()
{
    QFETCH(QString, saved);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString file = folder + u'/' + written;
    QVERIFY(QDir(folder).mkpath(QFileInfo(file).path()));
    testing::writeFile(file, "old\r\n");
    if (saved != written)
        QVERIFY(QFile::link(file, folder + u'/' + saved));

    watchedFile = file;
    folderFlushes.clear();
    saveFileSafely(folder + u'/' + saved, "new\r\n");
    watchedFile.clear();

    QCOMPARE(folderFlushes.size(), 1);
    QCOMPARE(folderFlushes.first().folder, QFileInfo(file).path());
    QCOMPARE(folderFlushes.first().watchedContent, QByteArray("new\r\n"));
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

void FileSafetyTest::folderNamedInBytesNotUtf8KeepsItsFiles_data()
{
    QTest::addColumn<QByteArray>("name");
    // What Qt makes of the name, U+FFFD in UTF-8: someone else's folder.
    QTest::addColumn<QByteArray>("decoy");
    QTest::addColumn<QString>("shown");  // the name as a message shows it
    QTest::newRow("a Latin-1 letter") << QByteArray("hra\xe9") << QByteArray("hra\xef\xbf\xbd")
                                      << QStringLiteral("hra\uFFFD");
    QTest::newRow("a lone continuation byte") << QByteArray("hra\x80") << QByteArray("hra\xef\xbf\xbd")
                                              << QStringLiteral("hra\uFFFD");
    QTest::newRow("a sequence cut short") << QByteArray("hra\xc3") << QByteArray("hra\xef\xbf\xbd")
                                          << QStringLiteral("hra\uFFFD");
    QTest::newRow("an overlong slash") << QByteArray("a\xc0\xaf" "b") << QByteArray("a\xef\xbf\xbd\xef\xbf\xbd" "b")
                                       << QStringLiteral("a\uFFFD\uFFFDb");
    // The encoding of the code unit that keeps the byte 0x80 stays three bytes.
    QTest::newRow("an encoded surrogate")
        << QByteArray("hra\xed\xb2\x80") << QByteArray("hra\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd")
        << QStringLiteral("hra\uFFFD\uFFFD\uFFFD");
    QTest::newRow("bytes between an emoji and Czech letters")
        << QByteArray("\xf0\x9f\x98\x80\x80h\xc3\xa1\xe9")
        << QByteArray("\xf0\x9f\x98\x80\xef\xbf\xbdh\xc3\xa1\xef\xbf\xbd")
        << QStringLiteral("\U0001F600\uFFFDh\u00E1\uFFFD");
    QByteArray highBytes;
    for (int byte = 0x80; byte <= 0xff; ++byte)
        highBytes += char(byte);
    QTest::newRow("every byte from 0x80 to 0xFF")
        << highBytes << QByteArray() << QString(128, QChar::ReplacementCharacter);
    QTest::newRow("Czech in UTF-8")
        << QByteArray("hr\xc3\xa1\xc4\x8d") << QByteArray() << QStringLiteral("hr\u00E1\u010D");
}

// A game started in a folder whose name is not UTF-8 (one copied from old
// Windows media) reads and writes the files of that folder, and only those,
// though a folder of the name Qt would decode it to stands beside it; a
// message shows the name with U+FFFD.
void FileSafetyTest::folderNamedInBytesNotUtf8KeepsItsFiles()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, decoy);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const auto removeFolders = qScopeGuard([&] { testing::removeTreeNamed(root); });
    const QByteArray folder = root + '/' + name;
    QVERIFY(::mkdir(folder.constData(), 0777) == 0);
    testing::writeFileNamed(folder + "/Dlazko.txt", "N\xe1vod\r\n");
    testing::writeFileNamed(folder + "/posun.wav", {});
    const QByteArray decoyScores = crlf({QStringLiteral("0001 - Someone else")});
    const QByteArray decoySettings = "Someone else\r\n";
    if (!decoy.isEmpty()) {
        QVERIFY(::mkdir((root + '/' + decoy).constData(), 0777) == 0);
        testing::writeFileNamed(root + '/' + decoy + "/Dlazko.rek", decoyScores);
        testing::writeFileNamed(root + '/' + decoy + "/Dlazko.ini", decoySettings);
    }

    // In a child, which alone changes its current folder.
    const testing::ChildOutcome outcome = testing::runInChild({}, [&] {
        if (::chdir(folder.constData()) != 0)
            return QStringLiteral("cannot change into the folder");
        const QString score = fullPathInCurrentDirectory(ScoreFileName);
        const QString settings = fullPathInCurrentDirectory(SettingsFileName);
        QStringList report;
        report << errorOf([&] {
            ensureScoreFile(score);
            ScoreList list;
            list.replaceAll(readScoreLines(score));
            list.record(QStringLiteral("0025 - Mine"), score);
        });
        report << errorOf([&] {
            Settings mine;
            mine.playerName = QStringLiteral("Mine");
            writeSettingsFile(settings, mine);
        });
        const auto reading = readSettingsFile(settings);
        report << (reading ? reading->values.playerName : QStringLiteral("no settings"));
        const auto instructions = readInstructionsFile();
        report << (instructions ? instructions->join(u'|') : QStringLiteral("no instructions"));
        report << (canOpenForReading(fullPathInCurrentDirectory(QStringLiteral("posun.wav"))) ? "sound" : "no sound");
        // Another game holds the lock in this folder.
        const int lock = ::open("Dlazko.rek.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
            return QStringLiteral("cannot hold the lock");
        report << errorOf([&] {
            ScoreList list;
            list.record(QStringLiteral("0030 - Mine"), score);
        });
        ::unlink("Dlazko.rek.lock");
        ::close(lock);
        return report.join(u'\n');
    });

    const QStringList expected{{},
                               {},
                               QStringLiteral("Mine"),
                               QStringLiteral("N\u00E1vod"),
                               QStringLiteral("sound"),
                               QStringLiteral("File in use by another game: %1/%2/Dlazko.rek").arg(dir.path(), shown)};
    QCOMPARE(outcome.text.split(u'\n'), expected);
    QCOMPARE(testing::readFileNamed(folder + "/Dlazko.rek"), crlf(QStringList{"0025 - Mine"} + testing::DefaultScores));
    QVERIFY(testing::readFileNamed(folder + "/Dlazko.ini").startsWith("Mine\r\n"));
    QCOMPARE(testing::entriesNamed(folder), (QList<QByteArray>{"Dlazko.ini", "Dlazko.rek", "Dlazko.txt", "posun.wav"}));
    QList<QByteArray> folders{name};
    if (!decoy.isEmpty()) {
        QCOMPARE(testing::entriesNamed(root + '/' + decoy), (QList<QByteArray>{"Dlazko.ini", "Dlazko.rek"}));
        QCOMPARE(testing::readFileNamed(root + '/' + decoy + "/Dlazko.rek"), decoyScores);
        QCOMPARE(testing::readFileNamed(root + '/' + decoy + "/Dlazko.ini"), decoySettings);
        folders << decoy;
    }
    std::sort(folders.begin(), folders.end());
    QCOMPARE(testing::entriesNamed(root), folders);
}

QTEST_APPLESS_MAIN(FileSafetyTest)
#include "test_file_safety.moc"
