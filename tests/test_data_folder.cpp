// The player's data folder, for a game started from the desktop menu: where
// it is found, what is refused with a text naming it, and the sample sounds
// copied into it without touching the player's own. Each case runs in a
// child process, which alone changes its environment and current folder.
#include "DataFolder.h"
#include "Failure.h"
#include "ScoreFile.h"
#include "SettingsFile.h"

#include "ChildProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

using namespace dlazko;

namespace {

const QString Unset = QStringLiteral("<unset>");
const QByteArray MoveSound = "sample click";
const QByteArray FinishSound = "sample applause";

// Sets or removes an environment variable; "{T}" stands for the test's folder.
void setVariable(const char* name, const QString& value, const QString& root)
{
    if (value == Unset)
        qunsetenv(name);
    else
        qputenv(name, QFile::encodeName(QString(value).replace(QStringLiteral("{T}"), root)));
}

// In the child: what entering the data folder came to, the current folder
// or the error's text.
QString enterAndReport(const QString& samples)
{
    try {
        enterDataFolder(dataFolderPath(), samples);
    } catch (const Failure& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("entered ") + QDir::currentPath();
}

// Sets an environment variable to bytes, or removes it for null bytes;
// "{T}" stands for the test's folder.
void setVariableBytes(const char* name, const QByteArray& value, const QByteArray& root)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, QByteArray(value).replace("{T}", root));
}

// The current folder's bytes, carried as Latin-1 through the child's report.
QString currentFolderBytes()
{
    char folder[PATH_MAX];
    return QString::fromLatin1(::getcwd(folder, sizeof folder) ? folder : "<unknown>");
}

// A path of exactly `length` bytes inside `root`, of names no longer than
// the system takes.
QByteArray pathOfLength(const QByteArray& root, qsizetype length)
{
    constexpr qsizetype NameLength = 250;
    QByteArray path = root;
    while (length - path.size() > NameLength + 1)
        path += '/' + QByteArray(NameLength, 'x');
    return path + '/' + QByteArray(length - path.size() - 1, 'y');
}


}  // namespace

class DataFolderTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void foundOrRefused_data();
    void foundOrRefused();
    void samplesAreCopiedOnlyWhereMissing();
    void missingSampleIsReported();
    void namesInBytesNotUtf8AreKept_data();
    void namesInBytesNotUtf8AreKept();
    void folderWithoutRoomForTheGamesNamesIsRefused_data();
    void folderWithoutRoomForTheGamesNamesIsRefused();

private:
    std::unique_ptr<QTemporaryDir> root_;
    QString samples_;
};

void DataFolderTest::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    // The unprivileged user of a case must reach the folders inside.
    QVERIFY(::chmod(QFile::encodeName(root_->path()).constData(), 0755) == 0);
    samples_ = root_->filePath(QStringLiteral("samples"));
    QVERIFY(QDir().mkpath(samples_));
    testing::writeFile(samples_ + QStringLiteral("/posun.wav"), MoveSound);
    testing::writeFile(samples_ + QStringLiteral("/Finish.wav"), FinishSound);
}

void DataFolderTest::cleanup()
{
    // Qt's removal would leave what is named in bytes that are not UTF-8.
    testing::removeTreeNamed(QFile::encodeName(root_->path()));
}

void DataFolderTest::foundOrRefused_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("planted");  // "readonly" (a folder of mode 0555) or "file" in {T}
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<QString>("expected");

    QTest::newRow("home's own") << "{T}/home" << Unset << "" << false << "entered {T}/home/.local/share/dlazko";
    QTest::newRow("XDG_DATA_HOME, made when missing")
        << "{T}/home" << "{T}/data/share" << "" << false << "entered {T}/data/share/dlazko";
    QTest::newRow("XDG_DATA_HOME empty") << "{T}/home" << "" << "" << false << "entered {T}/home/.local/share/dlazko";
    QTest::newRow("XDG_DATA_HOME without HOME")
        << Unset << "{T}/data" << "" << false << "entered {T}/data/dlazko";
    // Refused as the unprivileged user: a fault that makes the folder anyway
    // cannot make it outside the test's folder.
    QTest::newRow("HOME unset") << Unset << Unset << "" << true
                                << "Cannot use the data folder ~/.local/share/dlazko: HOME is not set";
    QTest::newRow("HOME missing")
        << "{T}/nonexistent" << Unset << "" << true
        << "Cannot use the data folder {T}/nonexistent/.local/share/dlazko: the home folder {T}/nonexistent does not exist";
    QTest::newRow("HOME a file")
        << "{T}/file" << Unset << "file" << true
        << "Cannot use the data folder {T}/file/.local/share/dlazko: the home folder {T}/file does not exist";
    QTest::newRow("XDG_DATA_HOME relative")
        << "{T}/home" << "relative/share" << "" << false
        << "Cannot use the data folder relative/share/dlazko: not an absolute path";
    QTest::newRow("XDG_DATA_HOME read-only")
        << "{T}/home" << "{T}/readonly" << "readonly" << true
        << "Cannot use the data folder {T}/readonly/dlazko: Permission denied";
    QTest::newRow("XDG_DATA_HOME a file")
        << "{T}/home" << "{T}/file" << "file" << false << "Cannot use the data folder {T}/file/dlazko: Not a directory";
}

void DataFolderTest::foundOrRefused()
{
    QFETCH(QString, home);
    QFETCH(QString, dataHome);
    QFETCH(QString, planted);
    QFETCH(bool, asNobody);
    QFETCH(QString, expected);
    const QString root = root_->path();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/home")));
    // Started from somewhere else, so that a relative path is not taken for the folder.
    const QString startFolder = root + QStringLiteral("/start");
    QVERIFY(QDir().mkpath(startFolder));
    if (planted == QLatin1String("readonly")) {
        QVERIFY(QDir().mkpath(root + QStringLiteral("/readonly")));
        QVERIFY(::chmod(QFile::encodeName(root + QStringLiteral("/readonly")).constData(), 0555) == 0);
    } else if (planted == QLatin1String("file")) {
        testing::writeFile(root + QStringLiteral("/file"), "not a folder");
    }

    testing::ChildConditions conditions;
    conditions.asNobody = asNobody;
    const testing::ChildOutcome outcome = testing::runInChild(conditions, [&] {
        setVariable("HOME", home, root);
        setVariable("XDG_DATA_HOME", dataHome, root);
        QDir::setCurrent(startFolder);
        return enterAndReport(samples_);
    });
    QCOMPARE(outcome.text, QString(expected).replace(QStringLiteral("{T}"), root));

    if (expected.startsWith(QLatin1String("entered"))) {
        const QString folder = outcome.text.mid(int(qstrlen("entered ")));
        QCOMPARE(testing::readFile(folder + QStringLiteral("/posun.wav")), MoveSound);
        QCOMPARE(testing::readFile(folder + QStringLiteral("/Finish.wav")), FinishSound);
    } else {
        // A refused folder is not made, nor anything on the way to it.
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/nonexistent")));
        QVERIFY(!QFileInfo::exists(startFolder + QStringLiteral("/relative")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/readonly/dlazko")));
    }
}

void DataFolderTest::samplesAreCopiedOnlyWhereMissing()
{
    const QString root = root_->path();
    const QString folder = root + QStringLiteral("/data/dlazko");
    const auto enter = [&] {
        return testing::runInChild({}, [&] {
            setVariable("XDG_DATA_HOME", QStringLiteral("{T}/data"), root);
            return enterAndReport(samples_);
        });
    };
    QCOMPARE(enter().text, QStringLiteral("entered ") + folder);

    // The player's own move sound stays, a removed applause comes back, and
    // what else the folder holds is left alone.
    testing::writeFile(folder + QStringLiteral("/posun.wav"), "mine");
    QVERIFY(QFile::remove(folder + QStringLiteral("/Finish.wav")));
    testing::writeFile(folder + QStringLiteral("/Dlazko.ini"), "settings");
    testing::writeFile(samples_ + QStringLiteral("/Finish.wav"), "newer applause");
    QCOMPARE(enter().text, QStringLiteral("entered ") + folder);
    QCOMPARE(testing::readFile(folder + QStringLiteral("/posun.wav")), QByteArray("mine"));
    QCOMPARE(testing::readFile(folder + QStringLiteral("/Finish.wav")), QByteArray("newer applause"));
    QCOMPARE(testing::readFile(folder + QStringLiteral("/Dlazko.ini")), QByteArray("settings"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

void DataFolderTest::missingSampleIsReported()
{
    const QString root = root_->path();
    QVERIFY(QFile::remove(samples_ + QStringLiteral("/Finish.wav")));
    const testing::ChildOutcome outcome = testing::runInChild({}, [&] {
        setVariable("XDG_DATA_HOME", QStringLiteral("{T}/data"), root);
        return enterAndReport(samples_);
    });
    QCOMPARE(outcome.text,
             QStringLiteral("Cannot use the data folder %1/data/dlazko: cannot copy %2/Finish.wav into it").arg(root, samples_));
}

void DataFolderTest::namesInBytesNotUtf8AreKept_data()
{
    QTest::addColumn<QByteArray>("home");      // null: unset
    QTest::addColumn<QByteArray>("dataHome");  // null: unset
    QTest::addColumn<QList<QByteArray>>("existing");  // folders in {T} made first
    // The folder of the name Qt decodes the other to: it gets nothing.
    QTest::addColumn<QByteArray>("decoy");
    QTest::addColumn<QByteArray>("entered");  // in {T}; empty when refused
    QTest::addColumn<QString>("error");

    const QByteArray unset;
    QTest::newRow("HOME in Latin-1") << QByteArray("{T}/h\xe9me") << unset
                                     << QList<QByteArray>{"h\xe9me", "h\xef\xbf\xbdme"} << QByteArray("h\xef\xbf\xbdme")
                                     << QByteArray("h\xe9me/.local/share/dlazko") << QString();
    QTest::newRow("HOME in Latin-1 missing, its decoded name there")
        << QByteArray("{T}/nov\xe1") << unset << QList<QByteArray>{"nov\xef\xbf\xbd"} << QByteArray("nov\xef\xbf\xbd")
        << QByteArray()
        << QStringLiteral("Cannot use the data folder {T}/nov\uFFFD/.local/share/dlazko: "
                          "the home folder {T}/nov\uFFFD does not exist");
    QTest::newRow("XDG_DATA_HOME in Latin-1, made when missing")
        << QByteArray("{T}/home") << QByteArray("{T}/d\xe1ta/share") << QList<QByteArray>{"home"}
        << QByteArray("d\xef\xbf\xbdta") << QByteArray("d\xe1ta/share/dlazko") << QString();
    QTest::newRow("XDG_DATA_HOME in Latin-1 beside its decoded name")
        << unset << QByteArray("{T}/hra\xe9") << QList<QByteArray>{"hra\xe9", "hra\xef\xbf\xbd"}
        << QByteArray("hra\xef\xbf\xbd") << QByteArray("hra\xe9/dlazko") << QString();
    QTest::newRow("XDG_DATA_HOME with a lone byte inside a Latin-1 HOME")
        << QByteArray("{T}/h\xe9me") << QByteArray("{T}/h\xe9me/\x80") << QList<QByteArray>{"h\xe9me"}
        << QByteArray("h\xe9me/\xef\xbf\xbd") << QByteArray("h\xe9me/\x80/dlazko") << QString();
}

// The player's data folder is the one the environment names, whatever bytes
// that name holds: a home or a data home named in Latin-1 is neither taken
// for missing nor swapped for the folder of the name Qt decodes it to.
void DataFolderTest::namesInBytesNotUtf8AreKept()
{
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, dataHome);
    QFETCH(QList<QByteArray>, existing);
    QFETCH(QByteArray, decoy);
    QFETCH(QByteArray, entered);
    QFETCH(QString, error);
    const QByteArray root = QFile::encodeName(root_->path());
    for (const QByteArray& folder : existing)
        QVERIFY(::mkdir((root + '/' + folder).constData(), 0777) == 0);

    const testing::ChildOutcome outcome = testing::runInChild({}, [&] {
        setVariableBytes("HOME", home, root);
        setVariableBytes("XDG_DATA_HOME", dataHome, root);
        try {
            enterDataFolder(dataFolderPath(), samples_);
        } catch (const Failure& failure) {
            return QString::fromUtf8(failure.what());
        }
        return QStringLiteral("entered ") + currentFolderBytes();
    });

    if (entered.isEmpty()) {
        QCOMPARE(outcome.text, QString(error).replace(QStringLiteral("{T}"), root_->path()));
    } else {
        QCOMPARE(outcome.text, QStringLiteral("entered ") + QString::fromLatin1(root + '/' + entered));
        QCOMPARE(testing::readFileNamed(root + '/' + entered + "/posun.wav"), MoveSound);
        QCOMPARE(testing::readFileNamed(root + '/' + entered + "/Finish.wav"), FinishSound);
    }
    QCOMPARE(testing::entriesNamed(root + '/' + decoy), QList<QByteArray>());
}

void DataFolderTest::folderWithoutRoomForTheGamesNamesIsRefused_data()
{
    QTest::addColumn<int>("length");  // of the data folder's path once entered, in bytes
    QTest::addColumn<bool>("throughLink");  // XDG_DATA_HOME a short link to the long folder
    QTest::addColumn<bool>("accepted");
    // A path the system takes has fewer than PATH_MAX (4096) bytes; in the
    // folder the game forms "Dlazko.rek.lock" (16 bytes more with the slash)
    // and a save's "Dlazko.rek.XXXXXX" and "Dlazko.ini.XXXXXX" (18 more).
    QTest::newRow("4077 bytes: every name fits") << 4077 << false << true;
    QTest::newRow("4078 bytes: no room for a save's new file") << 4078 << false << false;
    QTest::newRow("4080 bytes: no room for the lock either") << 4080 << false << false;
    QTest::newRow("4095 bytes: room for the folder alone") << 4095 << false << false;
    QTest::newRow("4078 bytes behind a short link") << 4078 << true << false;
}

// A data folder in which the game could write no result and no settings is
// refused at start, naming it, before anything is made on the way to it;
// one just short enough plays, saves and locks in it.
void DataFolderTest::folderWithoutRoomForTheGamesNamesIsRefused()
{
    QFETCH(int, length);
    QFETCH(bool, throughLink);
    QFETCH(bool, accepted);
    const QByteArray root = QFile::encodeName(root_->path());
    const QByteArray dataHome = pathOfLength(root, length - qsizetype(qstrlen("/dlazko")));
    const QByteArray folder = dataHome + "/dlazko";
    QByteArray named = dataHome;
    if (throughLink) {
        QVERIFY(QDir().mkpath(QFile::decodeName(dataHome)));
        named = root + "/link";
        QVERIFY(::symlink(dataHome.constData(), named.constData()) == 0);
    }

    const testing::ChildOutcome outcome = testing::runInChild({}, [&] {
        qputenv("XDG_DATA_HOME", named);
        const QString error = testing::errorOf([&] { enterDataFolder(dataFolderPath(), samples_); });
        if (!error.isEmpty())
            return error;
        // The folder takes a result, its lock and the settings.
        return testing::errorOf([] {
            const QString score = fullPathInCurrentDirectory(ScoreFileName);
            ensureScoreFile(score);
            ScoreList list;
            list.record(QStringLiteral("0025 - A"), score);
            writeSettingsFile(fullPathInCurrentDirectory(SettingsFileName), Settings{});
        });
    });

    if (accepted) {
        QCOMPARE(outcome.text, QString());
        QCOMPARE(testing::readFileNamed(folder + "/Dlazko.rek").left(10), QByteArray("0025 - A\r\n"));
        QCOMPARE(testing::entriesNamed(folder),
                 (QList<QByteArray>{"Dlazko.ini", "Dlazko.rek", "Finish.wav", "posun.wav"}));
    } else {
        QCOMPARE(outcome.text, QStringLiteral("Cannot use the data folder %1/dlazko: File name too long")
                                   .arg(QFile::decodeName(named)));
    }
    if (!throughLink) {
        const QByteArray firstOnTheWay = folder.left(folder.indexOf('/', root.size() + 1));
        QCOMPARE(::access(firstOnTheWay.constData(), F_OK) == 0, accepted);
    }
}

QTEST_GUILESS_MAIN(DataFolderTest)
#include "test_data_folder.moc"
