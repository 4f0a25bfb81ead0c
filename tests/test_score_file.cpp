// The high-score file: recording, sorting, trimming, the code page and failures.
#include "Failure.h"
#include "ScoreFile.h"

#include "ChildProcess.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace dlazko;

namespace {

using testing::crlf;
using testing::DefaultScores;

// A full table, its three best at the end.
const QStringList Fourteen = DefaultScores + QStringList{"0010 - X", "0020 - X", "0030 - X"};
// The same in sorted order: what a result that stays off the table leaves.
const QStringList FourteenSorted = {"0010 - X",      "0020 - X",      "0030 - X",      "0050 - TOLVAN", "0100 - TOLVAN",
                                    "0200 - TOLVAN", "0300 - TOLVAN", "0400 - TOLVAN", "0500 - TOLVAN", "0600 - TOLVAN",
                                    "0700 - TOLVAN", "0800 - TOLVAN", "0900 - TOLVAN", "1000 - TOLVAN"};

}  // namespace

class ScoreFileTest : public QObject {
    Q_OBJECT
private slots:
    void entryOfAResult_data();
    void entryOfAResult();
    void recording_data();
    void recording();
    void defaultFileOnlyWhenMissing();
    void fileOfOriginalGameRoundTripsByteForByte();
    void foreignNameIsWrittenWithQuestionMarks();
    void loadNamesTheFile();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
};

void ScoreFileTest::entryOfAResult_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    QTest::newRow("no moves") << 0 << "TOLVAN" << "0000 - TOLVAN";
    QTest::newRow("7 moves") << 7 << "TOLVAN" << "0007 - TOLVAN";
    QTest::newRow("1234 moves") << 1234 << "Hráč" << "1234 - Hráč";
    QTest::newRow("12345 moves") << 12345 << "Eva" << "12345 - Eva";
    QTest::newRow("empty name") << 42 << "" << "0042 - ";
}

void ScoreFileTest::entryOfAResult()
{
    QFETCH(int, moves);
    QFETCH(QString, name);
    QFETCH(QString, entry);
    QCOMPARE(scoreEntry(moves, name), entry);
    QCOMPARE(paddedMoveCount(moves), entry.section(QStringLiteral(" - "), 0, 0));
}

void ScoreFileTest::recording_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("defaults and a 25-move game")
        << DefaultScores << "0025 - Hráč"
        << QStringList{"0025 - Hráč", "0050 - TOLVAN", "0100 - TOLVAN", "0200 - TOLVAN", "0300 - TOLVAN",
                       "0400 - TOLVAN", "0500 - TOLVAN", "0600 - TOLVAN", "0700 - TOLVAN", "0800 - TOLVAN",
                       "0900 - TOLVAN", "1000 - TOLVAN"};
    QTest::newRow("full table keeps out a 2000-move game") << Fourteen << "2000 - Y" << FourteenSorted;
    QTest::newRow("30-odd moves push the 14th out")
        << Fourteen << "0035 - Y"
        << QStringList{"0010 - X", "0020 - X", "0030 - X", "0035 - Y", "0050 - TOLVAN", "0100 - TOLVAN",
                       "0200 - TOLVAN", "0300 - TOLVAN", "0400 - TOLVAN", "0500 - TOLVAN", "0600 - TOLVAN",
                       "0700 - TOLVAN", "0800 - TOLVAN", "0900 - TOLVAN"};
    QTest::newRow("hand-edited order comes back sorted")
        << QStringList{"0300 - B", "0100 - A", "0200 - C"} << "0150 - D"
        << QStringList{"0100 - A", "0150 - D", "0200 - C", "0300 - B"};
    QTest::newRow("names compare without regard to case")
        << QStringList{"0100 - bob", "0100 - Alice"} << "0100 - Carl"
        << QStringList{"0100 - Alice", "0100 - bob", "0100 - Carl"};
    // Entries equal but for case are equal: the new one goes after the older.
    QTest::newRow("a tie in all but case goes after the older entry")
        << QStringList{"0050 - TOLVAN", "0100 - TOLVAN"} << "0050 - tolvan"
        << QStringList{"0050 - TOLVAN", "0050 - tolvan", "0100 - TOLVAN"};
    QTest::newRow("a capitalised tie goes after the older entry")
        << QStringList{"0100 - bob"} << "0100 - BOB" << QStringList{"0100 - bob", "0100 - BOB"};
    QTest::newRow("a tie in all but case stays off a full table") << Fourteen << "1000 - tolvan" << FourteenSorted;
    // Empty lines of a hand-edited file are dropped and never cost a result.
    QStringList manyEmpty(16, QString());
    manyEmpty << QStringLiteral("0100 - A");
    QTest::newRow("empty lines") << manyEmpty << "0050 - B" << QStringList{"0050 - B", "0100 - A"};
    QTest::newRow("a line of spaces is an entry")
        << QStringList{"0100 - A", "   "} << "0050 - B" << QStringList{"   ", "0050 - B", "0100 - A"};
    QTest::newRow("more than 14 lines are cut")
        << (Fourteen + QStringList{"0001 - Z", "0002 - Z"}) << "0005 - N"
        << QStringList{"0001 - Z", "0002 - Z", "0005 - N", "0010 - X", "0020 - X", "0030 - X", "0050 - TOLVAN",
                       "0100 - TOLVAN", "0200 - TOLVAN", "0300 - TOLVAN", "0400 - TOLVAN", "0500 - TOLVAN",
                       "0600 - TOLVAN", "0700 - TOLVAN"};
    QTest::newRow("existing empty file") << QStringList{} << "0042 - A" << QStringList{"0042 - A"};
    QTest::newRow("10000 sorts by its text")
        << QStringList{"1000 - A", "1001 - B"} << "10000 - C" << QStringList{"1000 - A", "10000 - C", "1001 - B"};
}

void ScoreFileTest::recording()
{
    QFETCH(QStringList, before);
    QFETCH(QString, entry);
    QFETCH(QStringList, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(ScoreFileName);
    testing::writeFile(path, crlf(before));
    ScoreList list;
    list.replaceAll(readScoreLines(path));
    list.record(entry, path);

    QCOMPARE(list.items(), after);
    QCOMPARE(testing::readFile(path), crlf(after));
}

void ScoreFileTest::defaultFileOnlyWhenMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(ScoreFileName);
    ensureScoreFile(path);
    QCOMPARE(testing::readFile(path),
             QByteArray("0050 - TOLVAN\r\n0100 - TOLVAN\r\n0200 - TOLVAN\r\n0300 - TOLVAN\r\n"
                        "0400 - TOLVAN\r\n0500 - TOLVAN\r\n0600 - TOLVAN\r\n0700 - TOLVAN\r\n"
                        "0800 - TOLVAN\r\n0900 - TOLVAN\r\n1000 - TOLVAN\r\n"));
    testing::writeFile(path, QByteArray());
    ensureScoreFile(path);
    QCOMPARE(testing::readFile(path), QByteArray());
}

void ScoreFileTest::fileOfOriginalGameRoundTripsByteForByte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(ScoreFileName);
    const QByteArray original("0020 - Hr\xE1\xE8\r\n0031 - \x8A\x9A\xE9\xF8\r\n0100 - TOLVAN\r\n");
    testing::writeFile(path, original);
    ScoreList list;
    list.replaceAll(readScoreLines(path));
    QCOMPARE(list.items().at(0), QStringLiteral("0020 - Hráč"));
    QCOMPARE(list.items().at(1), QStringLiteral("0031 - Ššéř"));
    list.record(QStringLiteral("2000 - Jiří"), path);
    QCOMPARE(testing::readFile(path), original + QByteArray("2000 - Ji\xF8\xED\r\n"));
}

// A name with characters the code page lacks is written with "?" for each,
// and the file keeps every line.
void ScoreFileTest::foreignNameIsWrittenWithQuestionMarks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(ScoreFileName);
    testing::writeFile(path, crlf({"0100 - A", "0200 - B"}));
    ScoreList list;
    list.replaceAll(readScoreLines(path));
    list.record(QStringLiteral("0000 - Muñoz"), path);
    list.record(QStringLiteral("0150 - Жук"), path);
    QCOMPARE(testing::readFile(path), QByteArray("0000 - Mu?oz\r\n0100 - A\r\n0150 - ???\r\n0200 - B\r\n"));
    QCOMPARE(list.items(), QStringList({"0000 - Mu?oz", "0100 - A", "0150 - ???", "0200 - B"}));
}

// The list's own load names the file it cannot open.
void ScoreFileTest::loadNamesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(ScoreFileName);
    QString error;
    try {
        readScoreLines(path);
    } catch (const Failure& e) {
        error = QString::fromUtf8(e.what());
    }
    QCOMPARE(error, QStringLiteral("Cannot open file %1").arg(path));
}

void ScoreFileTest::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only folder") << "folder" << "Cannot create file %1";
    QTest::newRow("read-only file") << "file" << "Cannot create file %1";
    QTest::newRow("full disk") << "disk" << "Disk full";
}

void ScoreFileTest::failedSaveKeepsOldFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("game"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/") + ScoreFileName;
    const QByteArray old = crlf(DefaultScores);
    testing::writeFile(path, old);
    // The unprivileged user must reach the folder; the permissions tested are set here.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), failure == QStringLiteral("folder") ? 0555 : 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), failure == QStringLiteral("file") ? 0444 : 0666) == 0);

    testing::ChildConditions conditions;
    conditions.asNobody = failure != QStringLiteral("disk");
    if (failure == QStringLiteral("disk"))
        conditions.fileSizeLimit = 64;
    const testing::ChildOutcome outcome = testing::runInChild(conditions, [&] {
        ScoreList list;
        list.replaceAll(readScoreLines(path));
        list.record(QStringLiteral("0025 - A"), path);
    });

    QCOMPARE(outcome.text, message.arg(path));
    QCOMPARE(testing::readFile(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{ScoreFileName});
}

QTEST_APPLESS_MAIN(ScoreFileTest)
#include "test_score_file.moc"
