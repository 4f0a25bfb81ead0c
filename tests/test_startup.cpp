// Start-up in a folder of its own, the settings it applies, and the exit.
#include "ChildProcess.h"
#include "CodePage.h"
#include "Look.h"
#include "TextLines.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace dlazko;

namespace {

QByteArray iniBytes(const QStringList& lines)
{
    return encodeWindows1250(joinTextLines(lines));
}

const QStringList DefaultIni = {"TOLVAN", "TOLVAN", "100", "345", "128", "197", "208", "0", "0", "1"};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyFolderStartsWithDesignValues();
    void settingsFileIsApplied_data();
    void settingsFileIsApplied();
    void windowsOutOfReachGoToDesignPlaces_data();
    void windowsOutOfReachGoToDesignPlaces();
    void damagedColourStopsStartUpUntilKonecRepairsIt();
    void failedStartUpRunsAgainOnlyWhenPlayerReturns();
    void pictureOfSettingsFile_data();
    void pictureOfSettingsFile();
    void laterActivationRunsNothingAgain();
    void exitWritesCurrentStateIntoStartFolder();
    void exitWithSetupWindowOpenWritesFieldsAndMenuChecks();
    void exitRefusedKeepsGameAndFile();
    void colourLineKeepsAllItsBits_data();
    void colourLineKeepsAllItsBits();
    void shuffleCountIsWrittenAsTheShuffleReadsIt_data();
    void shuffleCountIsWrittenAsTheShuffleReadsIt();
    void unreadableFilesNeverBlockTheGame_data();
    void unreadableFilesNeverBlockTheGame();
    void closingMainWindowEndsRunWhateverIsOpen_data();
    void closingMainWindowEndsRunWhateverIsOpen();

private:
    // The lines of "Dlazko.ini" as the game wrote them.
    QStringList writtenSettings();

    // Each test lays out its files first, then starts the windows.
    std::unique_ptr<WindowsFixture> game_;
};

void StartupTest::init()
{
    game_ = std::make_unique<WindowsFixture>(WindowsFixture::Start::Later);
}

void StartupTest::cleanup()
{
    game_.reset();
}

QStringList StartupTest::writtenSettings()
{
    return splitTextLines(decodeWindows1250(game_->readFile(QStringLiteral("Dlazko.ini"))));
}

void StartupTest::emptyFolderStartsWithDesignValues()
{
    game_->start();
    WindowsFixture& f = *game_;
    QVERIFY(game_->errors.isEmpty());
    QVERIFY(f.session().hasStartedUp());
    QCOMPARE(splitTextLines(QString::fromLatin1(game_->readFile(QStringLiteral("Dlazko.rek")))).size(), 11);
    QCOMPARE(f.scoreList()->count(), 11);
    QCOMPARE(game_->playerNameField()->text(), QStringLiteral("TOLVAN"));
    QCOMPARE(game_->picturePathField()->text(), QStringLiteral("TOLVAN"));
    QCOMPARE(game_->shuffleCountField()->value(), 100);
    QCOMPARE(f.mainWindow().pos(), QPoint(345, 128));
    QCOMPARE(game_->previewWindow().pos(), QPoint(197, 208));
    QCOMPARE(f.backgroundFill(), QColor(Qt::black));
    QVERIFY(f.mainWindow().previewAction()->isChecked());
    QVERIFY(game_->previewWindow().isVisible());
    QVERIFY(!QFile::exists(game_->path(QStringLiteral("Dlazko.ini"))));
}

void StartupTest::settingsFileIsApplied_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("mainPos");
    QTest::addColumn<QPoint>("previewPos");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("preview");

    QTest::newRow("whole file")
        << QStringList{"Jiří Šťastný", "TOLVAN", "250", "-20", "40", "600", "-5", "16711935", "1", "0"}
        << "Jiří Šťastný" << 250 << QPoint(-20, 40) << QPoint(600, -5) << QColor(255, 0, 255) << true << false;
    QTest::newRow("only two lines")
        << QStringList{"Eva", "TOLVAN"} << "Eva" << 100 << QPoint(0, 0) << QPoint(0, 0) << QColor(Qt::black)
        << false << false;
    QTest::newRow("empty colour line takes the next number")
        << QStringList{"Eva", "TOLVAN", "300", "1", "2", "3", "4", "", "255", "1"} << "Eva" << 300 << QPoint(1, 2)
        << QPoint(3, 4) << QColor(255, 0, 0) << true << false;
    QTest::newRow("count out of range")
        << QStringList{"Eva", "TOLVAN", "99999", "1", "2", "3", "4", "0", "0", "1"} << "Eva" << 10000
        << QPoint(1, 2) << QPoint(3, 4) << QColor(Qt::black) << false << true;
}

void StartupTest::settingsFileIsApplied()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QPoint, mainPos);
    QFETCH(QPoint, previewPos);
    QFETCH(QColor, colour);
    QFETCH(bool, sound);
    QFETCH(bool, preview);

    game_->writeFile(QStringLiteral("posun.wav"), QByteArray("any"));  // sound stays available
    game_->writeFile(QStringLiteral("Dlazko.ini"), iniBytes(lines));
    game_->start();
    WindowsFixture& f = *game_;
    QVERIFY(game_->errors.isEmpty());
    QCOMPARE(game_->playerNameField()->text(), name);
    QCOMPARE(game_->shuffleCountField()->value(), count);
    QCOMPARE(f.mainWindow().pos(), mainPos);
    QCOMPARE(game_->previewWindow().pos(), previewPos);
    QCOMPARE(f.backgroundFill(), colour);
    QCOMPARE(game_->colourPanel()->palette().color(QPalette::Window), colour);
    QCOMPARE(f.mainWindow().soundAction()->isChecked(), sound);
    QCOMPARE(f.mainWindow().previewAction()->isChecked(), preview);
    QCOMPARE(game_->previewWindow().isVisible(), preview);
}

void StartupTest::windowsOutOfReachGoToDesignPlaces_data()
{
    QTest::addColumn<QStringList>("places");  // lines 4 to 7
    QTest::addColumn<QPoint>("mainPos");
    QTest::addColumn<QPoint>("previewPos");

    // The screen is 1280 x 1024 (see CMakeLists.txt); a window needs a
    // 10 x 10 piece of the top 20 pixels of its frame on it.
    QTest::newRow("reachable at the edges") << QStringList{"1270", "-10", "0", "1014"} << QPoint(1270, -10)
                                            << QPoint(0, 1014);
    QTest::newRow("main far left") << QStringList{"-5000", "40", "10", "20"} << QPoint(345, 128) << QPoint(10, 20);
    QTest::newRow("preview far down") << QStringList{"-20", "40", "600", "99999"} << QPoint(-20, 40)
                                      << QPoint(197, 208);
    QTest::newRow("above the top, right of the edge") << QStringList{"100", "-11", "1271", "100"}
                                                      << QPoint(345, 128) << QPoint(197, 208);
    QTest::newRow("below the bottom, far up left") << QStringList{"100", "1015", "-5000", "-5000"}
                                                   << QPoint(345, 128) << QPoint(197, 208);
    // At the ends of the 32-bit range a window's right edge lies beyond it.
    QTest::newRow("main left largest") << QStringList{"2147483647", "40", "10", "20"} << QPoint(345, 128)
                                       << QPoint(10, 20);
    QTest::newRow("main left a window short of the largest") << QStringList{"2147483135", "40", "10", "20"}
                                                             << QPoint(345, 128) << QPoint(10, 20);
    QTest::newRow("main left smallest") << QStringList{"-2147483648", "40", "10", "20"} << QPoint(345, 128)
                                        << QPoint(10, 20);
    QTest::newRow("main top largest") << QStringList{"100", "2147483647", "10", "20"} << QPoint(345, 128)
                                      << QPoint(10, 20);
    QTest::newRow("main top smallest") << QStringList{"100", "-2147483648", "10", "20"} << QPoint(345, 128)
                                       << QPoint(10, 20);
    QTest::newRow("preview left largest") << QStringList{"100", "40", "2147483647", "20"} << QPoint(100, 40)
                                          << QPoint(197, 208);
    QTest::newRow("preview left a window short of the largest") << QStringList{"100", "40", "2147483600", "20"}
                                                                << QPoint(100, 40) << QPoint(197, 208);
    QTest::newRow("preview left smallest") << QStringList{"100", "40", "-2147483648", "20"} << QPoint(100, 40)
                                           << QPoint(197, 208);
    QTest::newRow("preview top largest") << QStringList{"100", "40", "10", "2147483647"} << QPoint(100, 40)
                                         << QPoint(197, 208);
    QTest::newRow("preview top smallest") << QStringList{"100", "40", "10", "-2147483648"} << QPoint(100, 40)
                                          << QPoint(197, 208);
}

void StartupTest::windowsOutOfReachGoToDesignPlaces()
{
    QFETCH(QStringList, places);
    QFETCH(QPoint, mainPos);
    QFETCH(QPoint, previewPos);
    QCOMPARE(QGuiApplication::screens().size(), 1);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 1024));

    game_->writeFile(QStringLiteral("Dlazko.ini"), iniBytes(QStringList{"Eva", "TOLVAN", "100"} + places
                                                            + QStringList{"0", "0", "1"}));
    QVERIFY(game_->start());
    QCOMPARE(game_->mainWindow().pos(), mainPos);
    QCOMPARE(game_->previewWindow().pos(), previewPos);

    // Konec writes where the windows show: a reachable place as it was read.
    game_->mainWindow().exitAction()->trigger();
    const QStringList written = writtenSettings();
    QCOMPARE(written.mid(3, 4), (QStringList{QString::number(mainPos.x()), QString::number(mainPos.y()),
                                             QString::number(previewPos.x()), QString::number(previewPos.y())}));
}

void StartupTest::damagedColourStopsStartUpUntilKonecRepairsIt()
{
    game_->writeFile(QStringLiteral("Dlazko.ini"),
                     iniBytes({"Eva", "TOLVAN", "300", "10", "20", "30", "40", "12abc", "0", "0"}));
    game_->createWindows();
    WindowsFixture& f = *game_;
    f.session().settings().setBackgroundColour(colourValue(QColor(1, 2, 3)));
    f.session().startUp();
    QCOMPARE(game_->errors, QStringList{"Invalid numeric input."});
    QVERIFY(!f.session().hasStartedUp());
    // Lines 1 to 7 stand; the colour, sound and preview keep what they had.
    QCOMPARE(game_->playerNameField()->text(), QStringLiteral("Eva"));
    QCOMPARE(game_->previewWindow().pos(), QPoint(30, 40));
    QCOMPARE(f.backgroundFill(), QColor(1, 2, 3));
    QVERIFY(f.mainWindow().soundAction()->isChecked());
    QVERIFY(f.mainWindow().previewAction()->isChecked());

    // "Konec" ends the game and makes the file again from what the game
    // holds: lines 1 to 7 as read, then the colour, sound and preview.
    QSignalSpy closed(&f.mainWindow(), &MainWindow::closed);
    f.mainWindow().show();
    f.mainWindow().exitAction()->trigger();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(game_->errors, QStringList{"Invalid numeric input."});
    QCOMPARE(game_->readFile(QStringLiteral("Dlazko.ini")),
             iniBytes({"Eva", "TOLVAN", "300", "10", "20", "30", "40", "197121", "1", "1"}));

    // The next start in the same folder is clean.
    f.windows.reset();
    QVERIFY(f.start());
    QCOMPARE(game_->errors, QStringList{"Invalid numeric input."});
    QCOMPARE(f.backgroundFill(), QColor(1, 2, 3));
    QCOMPARE(game_->previewWindow().pos(), QPoint(30, 40));
}

void StartupTest::failedStartUpRunsAgainOnlyWhenPlayerReturns()
{
    game_->writeFile(QStringLiteral("Dlazko.ini"),
                     iniBytes({"Eva", "TOLVAN", "300", "10", "20", "30", "40", "12abc", "0", "0"}));
    game_->createWindows();
    WindowsFixture& f = *game_;
    // The real error dialog, and a player who reads it and presses OK.
    setErrorSink({});
    QStringList readErrors;
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            readErrors << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    reader.start(10);
    QWidget elsewhere;  // a window the player goes to and comes back from

    f.mainWindow().show();  // the window asks for its first activation
    QTRY_COMPARE(readErrors, QStringList{"Invalid numeric input."});
    // Closing the dialog hands activation back, and that is no retry.
    QTRY_VERIFY(f.mainWindow().isActiveWindow());
    QCOMPARE(readErrors.size(), 1);
    QVERIFY(!f.session().hasStartedUp());

    // The player goes elsewhere and returns: the start-up runs again.
    elsewhere.show();
    elsewhere.activateWindow();
    QTRY_VERIFY(!f.mainWindow().isActiveWindow());
    QCOMPARE(readErrors.size(), 1);
    f.mainWindow().activateWindow();
    QTRY_COMPARE(readErrors.size(), 2);
    QTRY_VERIFY(f.mainWindow().isActiveWindow());
    QCOMPARE(readErrors.size(), 2);

    // With the settings mended, the next return completes it.
    game_->writeFile(QStringLiteral("Dlazko.ini"), iniBytes(DefaultIni));
    elsewhere.activateWindow();
    QTRY_VERIFY(!f.mainWindow().isActiveWindow());
    f.mainWindow().activateWindow();
    QTRY_VERIFY(f.session().hasStartedUp());
    QCOMPARE(readErrors.size(), 2);
}

void StartupTest::pictureOfSettingsFile_data()
{
    QTest::addColumn<QString>("path");     // line 2; "@" stands for the test folder
    QTest::addColumn<QString>("error");    // what the dialog shows, if anything
    QTest::addColumn<bool>("redPicture");  // the picture file was loaded
    QTest::newRow("picture there") << "@/red.bmp" << "" << true;
    QTest::newRow("picture gone") << "@/gone.bmp" << "" << false;
    QTest::newRow("empty path") << "" << "" << false;
    QTest::newRow("built-in") << "TOLVAN" << "" << false;
    QTest::newRow("a file named TOLVAN") << "TOLVAN" << "Unknown picture file extension (.)" << false;
}

void StartupTest::pictureOfSettingsFile()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    QFETCH(bool, redPicture);
    path.replace(u'@', game_->dir.path());
    QImage red(300, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(game_->path(QStringLiteral("red.bmp"))));
    if (!error.isEmpty())
        game_->writeFile(QStringLiteral("TOLVAN"), QByteArray("not a picture"));
    game_->writeFile(QStringLiteral("Dlazko.ini"), iniBytes({"Eva", path, "100", "1", "2", "3", "4", "0", "0", "1"}));
    game_->start();

    QCOMPARE(game_->errors, error.isEmpty() ? QStringList{} : QStringList{error});
    QCOMPARE(game_->session().hasStartedUp(), error.isEmpty());
    QCOMPARE(game_->picturePathField()->text(), path);
    // Tile 9 holds its part of the picture, the preview all of it.
    QCOMPARE(game_->tileImage(9)->grab().toImage().pixelColor(50, 50) == QColor(Qt::red), redPicture);
    QCOMPARE(game_->previewPicture()->picture().pixelColor(250, 250) == QColor(Qt::red), redPicture);
    if (error.isEmpty()) {
        game_->mainWindow().exitAction()->trigger();
        QCOMPARE(writtenSettings().at(1), path);
    }
}

void StartupTest::laterActivationRunsNothingAgain()
{
    game_->start();
    WindowsFixture& f = *game_;
    game_->writeFile(QStringLiteral("Dlazko.rek"), QByteArray("0001 - X\r\n"));
    game_->type(game_->playerNameField(), QStringLiteral("Changed"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&f.mainWindow(), &activate);
    QCOMPARE(f.scoreList()->count(), 11);
    QCOMPARE(game_->playerNameField()->text(), QStringLiteral("Changed"));
}

void StartupTest::exitWritesCurrentStateIntoStartFolder()
{
    game_->start();
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    QSignalSpy closed(&game_->mainWindow(), &MainWindow::closed);
    game_->mainWindow().show();
    game_->mainWindow().exitAction()->trigger();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("Dlazko.ini"))));
    // Without "posun.wav" the sound is off for the whole run.
    QCOMPARE(game_->readFile(QStringLiteral("Dlazko.ini")), iniBytes(DefaultIni));
}

void StartupTest::exitWithSetupWindowOpenWritesFieldsAndMenuChecks()
{
    game_->writeFile(QStringLiteral("posun.wav"), QByteArray("any"));
    game_->start();
    WindowsFixture& f = *game_;
    f.mainWindow().setupAction()->trigger();
    game_->type(game_->playerNameField(), QStringLiteral("Unconfirmed"));
    game_->typeShuffleCount(QStringLiteral("500"));
    game_->soundBox()->setChecked(false);
    game_->previewBox()->setChecked(false);
    f.mainWindow().exitAction()->trigger();
    const QStringList written = writtenSettings();
    QCOMPARE(written.at(0), QStringLiteral("Unconfirmed"));
    QCOMPARE(written.at(2), QStringLiteral("500"));
    QCOMPARE(written.at(8), QStringLiteral("1"));
    QCOMPARE(written.at(9), QStringLiteral("1"));
}

void StartupTest::exitRefusedKeepsGameAndFile()
{
    const QByteArray old = iniBytes({"Old", "TOLVAN", "100", "1", "2", "3", "4", "0", "0", "1"});
    game_->writeFile(QStringLiteral("Dlazko.ini"), old);
    game_->start();
    game_->type(game_->playerNameField(), QStringLiteral("New"));
    QVERIFY(::chmod(QFile::encodeName(game_->dir.path()).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(game_->path(QStringLiteral("Dlazko.ini"))).constData(), 0444) == 0);
    QSignalSpy closed(&game_->mainWindow(), &MainWindow::closed);

    testing::ChildConditions nobody;
    nobody.asNobody = true;
    const testing::ChildOutcome outcome = testing::runInChild(nobody, [&] {
        game_->mainWindow().exitAction()->trigger();
        return game_->errors.join(u'|') + (closed.isEmpty() ? " / running" : " / closed");
    });
    QCOMPARE(outcome.text, QStringLiteral("File access denied. / running"));
    QCOMPARE(game_->readFile(QStringLiteral("Dlazko.ini")), old);
}

void StartupTest::colourLineKeepsAllItsBits_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<QColor>("chosen");  // invalid: the player chooses none
    QTest::addColumn<QString>("written");
    QTest::newRow("negative") << "-2147483633" << QColor(15, 0, 0) << QColor() << "-2147483633";
    QTest::newRow("bit 24 alone") << "16777216" << QColor(Qt::black) << QColor() << "16777216";
    QTest::newRow("largest") << "2147483647" << QColor(Qt::white) << QColor() << "2147483647";
    QTest::newRow("hexadecimal") << "$FF0000FF" << QColor(255, 0, 0) << QColor() << "-16776961";
    QTest::newRow("a new colour replaces it") << "16777216" << QColor(Qt::black) << QColor(1, 2, 3) << "197121";
}

// Line 8 is a 32-bit value: the background shows its low 24 bits, and it is
// written back whole unless the player chose another colour.
void StartupTest::colourLineKeepsAllItsBits()
{
    QFETCH(QString, line);
    QFETCH(QColor, shown);
    QFETCH(QColor, chosen);
    QFETCH(QString, written);
    QStringList lines = DefaultIni;
    lines[7] = line;
    game_->writeFile(QStringLiteral("Dlazko.ini"), iniBytes(lines));
    QVERIFY(game_->start());
    WindowsFixture& f = *game_;
    QCOMPARE(f.backgroundFill(), shown);
    if (chosen.isValid()) {
        game_->colorAnswers.push_back(chosen);
        f.mainWindow().colourAction()->trigger();
    }
    f.mainWindow().exitAction()->trigger();
    lines[7] = written;
    QCOMPARE(game_->readFile(QStringLiteral("Dlazko.ini")), iniBytes(lines));
}

void StartupTest::shuffleCountIsWrittenAsTheShuffleReadsIt_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("readBack");
    QTest::newRow("below the range") << "0" << "0" << 100;
    QTest::newRow("above the range") << "50000" << "50000" << 10000;
    QTest::newRow("not a number") << "many" << "100" << 100;
    QTest::newRow("within the range") << "2500" << "2500" << 2500;
}

// "Konec" writes the count a shuffle would walk; the next start brings it
// into the field's range.
void StartupTest::shuffleCountIsWrittenAsTheShuffleReadsIt()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QFETCH(int, readBack);
    QVERIFY(game_->start());
    game_->typeShuffleCount(field);
    game_->mainWindow().exitAction()->trigger();
    QStringList lines = DefaultIni;
    lines[2] = written;
    QCOMPARE(game_->readFile(QStringLiteral("Dlazko.ini")), iniBytes(lines));

    WindowsFixture next(WindowsFixture::Start::Later);
    next.writeFile(QStringLiteral("Dlazko.ini"), iniBytes(lines));
    QVERIFY(next.start());
    QCOMPARE(next.shuffleCountField()->value(), readBack);
}

void StartupTest::unreadableFilesNeverBlockTheGame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");  // %1: the file's full path
    QTest::addColumn<bool>("startsUp");
    QTest::newRow("FIFO as the settings") << "Dlazko.ini" << "fifo" << "" << true;
    QTest::newRow("FIFO as the score file") << "Dlazko.rek" << "fifo" << "Cannot open file %1." << false;
    QTest::newRow("FIFO as the instructions") << "Dlazko.txt" << "fifo" << "" << true;
    QTest::newRow("FIFO as the move sound") << "posun.wav" << "fifo" << "" << true;
    QTest::newRow("FIFO as the picture") << "kytka.bmp" << "fifo" << "" << true;
    QTest::newRow("zero device as the score file") << "Dlazko.rek" << "zero" << "Cannot open file %1." << false;
    QTest::newRow("zero device as the instructions") << "Dlazko.txt" << "zero" << "" << true;
    // The instructions are optional: told once, and the game starts.
    QTest::newRow("huge instructions") << "Dlazko.txt" << "sparse" << "File too large: %1." << true;
    QTest::newRow("huge score file") << "Dlazko.rek" << "sparse" << "File too large: %1." << false;
}

// Whatever stands in the folder under the game's names, the start-up never
// waits on it or reads it without end: an optional file counts as missing,
// the others are reported (CTest's time limit turns a hang into a failure).
void StartupTest::unreadableFilesNeverBlockTheGame()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QFETCH(bool, startsUp);
    if (!testing::canPlant(kind))
        QSKIP("only root makes a device node");
    const QString path = game_->path(name);
    testing::plant(kind, path);
    QStringList lines = DefaultIni;
    lines[1] = game_->path(QStringLiteral("kytka.bmp"));
    if (name != "Dlazko.ini")
        game_->writeFile(QStringLiteral("Dlazko.ini"), iniBytes(lines));

    QCOMPARE(game_->start(), startsUp);
    QCOMPARE(game_->errors, error.isEmpty() ? QStringList() : QStringList{error.arg(path)});
    QCOMPARE(game_->instructionsText()->toPlainText(), InstructionsWindow::builtinInstructions().join(u'\n'));
    if (name == "posun.wav")
        QVERIFY(!game_->mainWindow().soundAction()->isEnabled());
    if (name == "kytka.bmp") {
        // Chosen in the picture dialog, it is reported at once.
        game_->pictureAnswers.push_back(path);
        game_->mainWindow().pictureAction()->trigger();
        QCOMPARE(game_->errors, QStringList{QStringLiteral("Cannot open file %1.").arg(path)});
    }
    QFileInfo planted(path);
    QVERIFY(kind == "fifo" ? !planted.isFile() && planted.exists() : planted.exists());
}

void StartupTest::closingMainWindowEndsRunWhateverIsOpen_data()
{
    QTest::addColumn<bool>("konec");       // "Konec", else the main window's frame
    QTest::addColumn<QString>("colour");   // line 8 of the settings file
    QTest::addColumn<bool>("rewritten");   // Konec wrote the settings file
    QTest::newRow("Konec") << true << "0" << true;
    QTest::newRow("frame") << false << "0" << false;
    QTest::newRow("Konec after a failed start-up") << true << "12abc" << true;
    QTest::newRow("frame after a failed start-up") << false << "12abc" << false;
}

// The preview refuses a close from the window system, the instructions and
// the about box only hide, a modal dialog runs its own event loop: none of
// them may keep the program running once the main window has closed.
void StartupTest::closingMainWindowEndsRunWhateverIsOpen()
{
    QFETCH(bool, konec);
    QFETCH(QString, colour);
    QFETCH(bool, rewritten);
    // A line past the tenth: Konec drops it when it writes the file.
    const QByteArray old = iniBytes({"Eva", "TOLVAN", "100", "1", "2", "3", "4", colour, "0", "1", "extra"});
    game_->writeFile(QStringLiteral("Dlazko.ini"), old);
    game_->createWindows();
    WindowsFixture& f = *game_;
    f.windows->colourChooser.run = runColourDialog;
    f.instructionsWindow().show();
    f.aboutBox().show();
    f.mainWindow().setupAction()->trigger();
    QVERIFY(f.previewWindow().isVisible());

    // Once the start-up has run, the setup window's colour dialog opens
    // modally, and the main window closes while it is open.
    bool opening = false;
    bool closing = false;
    QTimer player;
    connect(&player, &QTimer::timeout, this, [&] {
        if (!f.mainWindow().isVisible() || closing)
            return;
        if (!qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            // The dialog's own event loop runs inside the click, and this
            // timer must keep firing there.
            if (!opening)
                QTimer::singleShot(0, this, [&] { QTest::mouseClick(f.colourIcon(), Qt::LeftButton); });
            opening = true;
            return;
        }
        closing = true;
        if (konec)
            f.mainWindow().exitAction()->trigger();
        else
            f.mainWindow().close();
    });
    player.start(10);
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    deadline.start(30000);

    QCOMPARE(f.windows->run(), 0);
    QVERIFY(closing);
    QCOMPARE(f.session().hasStartedUp(), colour == QStringLiteral("0"));
    const QByteArray now = game_->readFile(QStringLiteral("Dlazko.ini"));
    QCOMPARE(now != old, rewritten);
    if (rewritten)
        QVERIFY(!now.contains("extra"));
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
