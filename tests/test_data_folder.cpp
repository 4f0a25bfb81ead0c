// The player's data folder, for a game started from the desktop menu: where
// it is found, what is refused with a text naming it, and the sample sounds
// copied into it without touching the player's own. Each case runs in a
// child process, which alone changes its environment and current folder.
#include "DataFolder.h"
#include "Failure.h"

#include "ChildProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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

}  // namespace

class DataFolderTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void foundOrRefused_data();
    void foundOrRefused();
    void samplesAreCopiedOnlyWhereMissing();
    void missingSampleIsReported();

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

QTEST_GUILESS_MAIN(DataFolderTest)
#include "test_data_folder.moc"
