// The setup window, the picture and the background colour, on the real
// windows with the dialogs answered by script.
#include "Look.h"
#include "SpinEdit.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace dlazko;

namespace {

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// The colour of a 100 x 100 block of the test picture, by column and row.
QColor blockColour(int column, int row)
{
    return QColor(30 + 60 * column, 30 + 60 * row, 200);
}

}  // namespace

class TestSetupWindow : public QObject {
    Q_OBJECT

private slots:
    void stornoPutsBackTheSnapshot_data();
    void stornoPutsBackTheSnapshot();
    void okAppliesSoundAndPreview_data();
    void okAppliesSoundAndPreview();
    void typedNameCountsWhileTheWindowIsOpen();
    void shuffleCountFieldKeepsTextUntilFocusMovesInside();
    void shuffleCountFieldTellsTheNumberTyped_data();
    void shuffleCountFieldTellsTheNumberTyped();
    void choosePicture_data();
    void choosePicture();
    void failedPictureLeavesTheOldOne_data();
    void failedPictureLeavesTheOldOne();
    void largePictureShowsTopLeftOnBoardAndWholeInPreview();
    void colourDialogOpensOnTheLastConfirmedColour();
    void keysInTheSetupWindow_data();
    void keysInTheSetupWindow();
    void setUpWhileOpenTakesTheSnapshotAgain();
    void iconsAreDrawn();
};

void TestSetupWindow::stornoPutsBackTheSnapshot_data()
{
    QTest::addColumn<QString>("pathField");       // when the window opens; "<file>": a chosen picture
    QTest::addColumn<bool>("rememberedDeleted");  // that file deleted while the window was open

    // The built-in picture is kept nowhere else: the chosen one stays shown.
    QTest::newRow("built-in picture, new one chosen") << "TOLVAN" << false;
    // An empty path names no file, as at start-up: nothing to load again.
    QTest::newRow("empty path, new one chosen") << "" << false;
    QTest::newRow("remembered picture loaded again") << "<file>" << false;
    // The reload fails: the steps before it are done, the window stays open
    // and the shuffle count is not put back.
    QTest::newRow("remembered picture deleted") << "<file>" << true;
}

void TestSetupWindow::stornoPutsBackTheSnapshot()
{
    QFETCH(QString, pathField);
    QFETCH(bool, rememberedDeleted);
    WindowsFixture f([&] {
        WindowsFixture::withMoveSound();
        // An empty path comes only from the settings file's line 2.
        if (pathField.isEmpty())
            testing::writeFile(QStringLiteral("Dlazko.ini"),
                               "TOLVAN\r\n\r\n100\r\n345\r\n128\r\n197\r\n208\r\n0\r\n1\r\n1\r\n");
    });

    const bool pictureRemembered = pathField == QLatin1String("<file>");
    QString remembered = pathField;
    if (pictureRemembered) {
        remembered = f.makePicture(QStringLiteral("old.bmp"), Qt::green);
        f.pictureAnswers.push_back(remembered);
        f.mainWindow().pictureAction()->trigger();
        QCOMPARE(f.picturePathField()->text(), remembered);
    } else {
        QCOMPARE(f.picturePathField()->text(), pathField);
    }

    f.mainWindow().setupAction()->trigger();
    QVERIFY(f.setupWindow().isVisible());
    const QString chosen = f.makePicture(QStringLiteral("new.png"), Qt::blue);
    f.pictureAnswers.push_back(chosen);
    click(f.pictureIcon());
    f.colorAnswers.push_back(QColor(Qt::red));
    click(f.colourIcon());
    QCOMPARE(f.backgroundFill(), QColor(Qt::red));
    QVERIFY(f.allImagesShow(Qt::blue));
    QCOMPARE(f.picturePathField()->text(), chosen);
    f.type(f.playerNameField(), QStringLiteral("Eva"));
    f.typeShuffleCount(QStringLiteral("500"));
    f.previewBox()->setChecked(false);
    f.mainWindow().soundAction()->trigger();
    QVERIFY(!f.mainWindow().soundAction()->isChecked());
    if (rememberedDeleted)
        QVERIFY(QFile::remove(remembered));

    click(f.cancelButton());

    QCOMPARE(f.backgroundFill(), QColor(Qt::black));
    QCOMPARE(f.colourPanelColour(), QColor(Qt::black));
    QCOMPARE(f.playerNameField()->text(), QStringLiteral("TOLVAN"));
    QVERIFY(f.mainWindow().soundAction()->isChecked());
    QVERIFY(f.soundBox()->isChecked());
    QVERIFY(f.previewBox()->isChecked());
    QVERIFY(f.previewWindow().isVisible());
    QCOMPARE(f.picturePathField()->text(), remembered);
    if (rememberedDeleted) {
        QCOMPARE(f.errors, QStringList{QStringLiteral("Cannot open file %1.").arg(remembered)});
        QVERIFY(f.allImagesShow(Qt::blue));
        QVERIFY(f.setupWindow().isVisible());
        QCOMPARE(f.shuffleCountField()->value(), 500);
        click(f.okButton(f.setupWindow()));
        QVERIFY(!f.setupWindow().isVisible());
    } else {
        QCOMPARE(f.errors, QStringList{});
        QVERIFY(f.allImagesShow(pictureRemembered ? QColor(Qt::green) : QColor(Qt::blue)));
        QVERIFY(!f.setupWindow().isVisible());
        QCOMPARE(f.shuffleCountField()->value(), 100);
    }

    // The picture dialog offers the path that was put back.
    f.mainWindow().pictureAction()->trigger();
    QCOMPARE(f.offeredFileNames.last(), remembered);
}

void TestSetupWindow::okAppliesSoundAndPreview_data()
{
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("preview");
    QTest::newRow("preview off") << true << false;
    QTest::newRow("sound off") << false << true;
    QTest::newRow("both off") << false << false;
    QTest::newRow("both on") << true << true;
}

void TestSetupWindow::okAppliesSoundAndPreview()
{
    QFETCH(bool, sound);
    QFETCH(bool, preview);
    WindowsFixture f;
    // Start from the opposite of what the window will ask for.
    f.session().settings().setSound(!sound);
    f.session().settings().setPreview(!preview);

    f.mainWindow().setupAction()->trigger();
    QCOMPARE(f.soundBox()->isChecked(), !sound);
    QCOMPARE(f.previewBox()->isChecked(), !preview);
    f.soundBox()->setChecked(sound);
    f.previewBox()->setChecked(preview);
    click(f.okButton(f.setupWindow()));

    QVERIFY(!f.setupWindow().isVisible());
    QCOMPARE(f.mainWindow().soundAction()->isChecked(), sound);
    QCOMPARE(f.mainWindow().previewAction()->isChecked(), preview);
    QCOMPARE(f.previewWindow().isVisible(), preview);
    QCOMPARE(f.errors, QStringList{});
}

void TestSetupWindow::typedNameCountsWhileTheWindowIsOpen()
{
    WindowsFixture f;
    f.mainWindow().setupAction()->trigger();
    f.playerNameField()->clear();
    QTest::keyClicks(f.playerNameField(), QStringLiteral("Eva"));
    QVERIFY(f.setupWindow().isVisible());
    QCOMPARE(f.session().settings().playerName(), QStringLiteral("Eva"));
    // Pasted lines become one, in the field too.
    f.playerNameField()->selectAll();
    f.playerNameField()->insert(QStringLiteral("Evil\r\n0000 - CHEATER\r\nX"));
    QCOMPARE(f.session().settings().playerName(), QStringLiteral("Evil 0000 - CHEATER X"));
    QCOMPARE(f.playerNameField()->text(), QStringLiteral("Evil 0000 - CHEATER X"));
}

void TestSetupWindow::shuffleCountFieldKeepsTextUntilFocusMovesInside()
{
    WindowsFixture f;
    SpinEdit* spin = f.shuffleCountField();
    QLineEdit* line = spin->findChild<QLineEdit*>();
    QCOMPARE(spin->text(), QStringLiteral("100"));
    // What the field reports is what the session hears.
    QSignalSpy edited(spin, &SpinEdit::edited);
    const auto lastEdit = [&] { return edited.isEmpty() ? QString() : edited.last().at(0).toString(); };
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("20000")}) {
        f.typeShuffleCount(typed);
        QCOMPARE(lastEdit(), typed);
        const qsizetype reported = edited.size();
        QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(line, &deactivated);
        QCOMPARE(spin->text(), typed);
        QCOMPARE(edited.size(), reported);
        QFocusEvent movedOn(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(line, &movedOn);
        const QString kept = typed == QStringLiteral("20000") ? QStringLiteral("10000") : QStringLiteral("100");
        QCOMPARE(spin->text(), kept);
        QCOMPARE(lastEdit(), kept);
    }
    // The arrow keys step and report; a value set from outside is not reported back.
    QTest::keyClick(line, Qt::Key_Down);
    QCOMPARE(lastEdit(), QStringLiteral("9999"));
    const qsizetype reported = edited.size();
    spin->setValue(250);
    QCOMPARE(spin->text(), QStringLiteral("250"));
    QCOMPARE(edited.size(), reported);
}

void TestSetupWindow::shuffleCountFieldTellsTheNumberTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the field's text: what it refuses is not typed
    QTest::addColumn<int>("count");      // what the settings keep, as a shuffle walks it
    QTest::newRow("empty") << "" << "" << 100;
    QTest::newRow("plain") << "250" << "250" << 250;
    QTest::newRow("plus sign") << "+7" << "+7" << 7;
    QTest::newRow("minus sign") << "-5" << "-5" << -5;
    QTest::newRow("zero") << "0" << "0" << 0;
    QTest::newRow("leading zeros") << "0042" << "0042" << 42;
    QTest::newRow("two signs") << "+-3" << "+-3" << 100;
    QTest::newRow("sign alone") << "-" << "-" << 100;
    QTest::newRow("sign after the digits") << "12-" << "12-" << 100;
    QTest::newRow("above 32 bits") << "99999999999" << "99999999999" << 100;
    QTest::newRow("largest") << "2147483647" << "2147483647" << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << "-2147483648" << -2147483647 - 1;
    QTest::newRow("just above") << "2147483648" << "2147483648" << 100;
    QTest::newRow("leading blank") << " 42" << "300" << 300;
    QTest::newRow("trailing letter") << "12a" << "300" << 300;
}

// The field turns what the player types into the number the settings keep
// (a text that is no number counts as the minimum, which the field shows
// once the player leaves it); what it refuses leaves both as they were.
void TestSetupWindow::shuffleCountFieldTellsTheNumberTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, count);
    WindowsFixture f;
    f.typeShuffleCount(QStringLiteral("300"));
    f.typeShuffleCount(typed);
    QCOMPARE(f.shuffleCountField()->text(), shown);
    QCOMPARE(f.session().settings().shuffleCount(), count);
}

void TestSetupWindow::choosePicture_data()
{
    QTest::addColumn<bool>("fromSetupWindow");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("folder");  // where the picture lies in the test folder
    QTest::addColumn<QStringList>("told");
    QTest::newRow("main menu, window closed") << false << true << "" << QStringList{};
    QTest::newRow("main menu, cancelled") << false << false << "" << QStringList{};
    QTest::newRow("setup window icon") << true << true << "" << QStringList{};
    QTest::newRow("setup window icon, cancelled") << true << false << "" << QStringList{};
    // Windows-1250 has no Cyrillic: the picture shows now, but the settings
    // file cannot bring it back.
    const QStringList notStorable{"Cesta k obrázku obsahuje znaky, které soubor nastavení neumí uložit; "
                                  "po novém spuštění hry se tento obrázek nenačte."};
    QTest::newRow("main menu, Cyrillic folder") << false << true << "Кот/" << notStorable;
    QTest::newRow("setup window icon, Cyrillic folder") << true << true << "Кот/" << notStorable;
}

void TestSetupWindow::choosePicture()
{
    QFETCH(bool, fromSetupWindow);
    QFETCH(bool, confirmed);
    QFETCH(QString, folder);
    QFETCH(QStringList, told);
    WindowsFixture f;
    const QList<QColor> builtinColours = f.imageColours();
    if (!folder.isEmpty())
        QVERIFY(QDir(f.dir.path()).mkpath(folder));
    const QString picture = f.makePicture(folder + QStringLiteral("cat.jpeg"), Qt::white);
    f.pictureAnswers.push_back(confirmed ? picture : QString());

    if (fromSetupWindow) {
        f.mainWindow().setupAction()->trigger();
        click(f.pictureIcon());
    } else {
        f.mainWindow().pictureAction()->trigger();
    }

    QCOMPARE(f.offeredFileNames.size(), 1);
    QCOMPARE(f.picturePathField()->text(), confirmed ? picture : QStringLiteral("TOLVAN"));
    QCOMPARE(f.imageColours(), confirmed ? QList<QColor>(10, Qt::white) : builtinColours);
    QCOMPARE(f.setupWindow().isVisible(), fromSetupWindow);
    QCOMPARE(f.errors, told);
}

void TestSetupWindow::failedPictureLeavesTheOldOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // null: no such file
    QTest::addColumn<QString>("message");    // %1: the full path
    QTest::addColumn<bool>("fromSetupWindow");

    QTest::newRow("unknown extension") << "cat.tif" << QByteArray("II*") << "Unknown picture file extension (.tif)"
                                       << false;
    QTest::newRow("no extension, setup window") << "TOLVAN" << QByteArray("x")
                                                << "Unknown picture file extension (.)" << true;
    QTest::newRow("missing file") << "gone.bmp" << QByteArray() << "Cannot open file %1." << false;
    // A line break is legal in a file name, but the settings file could not
    // hold the path: a good picture there is refused all the same.
    QImage red(300, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer bmp;
    QVERIFY(bmp.open(QIODevice::WriteOnly) && red.save(&bmp, "BMP"));
    QTest::newRow("line break in the name, setup window") << "cat\r\n0000 - X.bmp" << bmp.data()
                                                          << "Cannot open file %1." << true;
    QTest::newRow("damaged JPEG, setup window") << "broken.jpg" << QByteArray("\xff\xd8\xff\xe0 rubbish")
                                                << "Unable to read image data." << true;
}

void TestSetupWindow::failedPictureLeavesTheOldOne()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(bool, fromSetupWindow);
    WindowsFixture f;
    const QString old = f.makePicture(QStringLiteral("old.bmp"), Qt::green);
    f.pictureAnswers.push_back(old);
    f.mainWindow().pictureAction()->trigger();
    const QString path = f.path(name);
    if (!bytes.isNull())
        f.writeFile(name, bytes);

    f.pictureAnswers.push_back(path);
    if (fromSetupWindow) {
        f.mainWindow().setupAction()->trigger();
        click(f.pictureIcon());
    } else {
        f.mainWindow().pictureAction()->trigger();
    }

    QCOMPARE(f.errors, QStringList{message.contains(QLatin1String("%1")) ? message.arg(path) : message});
    QCOMPARE(f.picturePathField()->text(), old);
    QVERIFY(f.allImagesShow(Qt::green));
}

void TestSetupWindow::largePictureShowsTopLeftOnBoardAndWholeInPreview()
{
    WindowsFixture f;
    QImage picture(400, 400, QImage::Format_RGB32);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 100; ++x) {
                for (int y = 0; y < 100; ++y)
                    picture.setPixelColor(100 * column + x, 100 * row + y, blockColour(column, row));
            }
        }
    }
    const QString path = f.path(QStringLiteral("big.bmp"));
    QVERIFY(picture.save(path));
    f.pictureAnswers.push_back(path);
    f.mainWindow().pictureAction()->trigger();
    QCOMPARE(f.errors, QStringList{});

    // Each panel shows its own 100 x 100 block of the top-left 300 x 300,
    // edge to edge.
    for (int n = 1; n <= 9; ++n) {
        const QImage shown = f.tile(n)->grab().toImage();
        QCOMPARE(shown.size(), QSize(100, 100));
        const QColor expected = blockColour((n - 1) % 3, (n - 1) / 3);
        for (const QPoint& point : {QPoint(0, 0), QPoint(50, 50), QPoint(99, 99), QPoint(0, 99), QPoint(99, 0)})
            QCOMPARE(shown.pixelColor(point), expected);
    }

    // The preview stretches all of it, the fourth column and row included.
    f.previewWindow().resize(200, 120);
    const QImage preview = f.previewWindow().grab().toImage();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const QPoint middle(preview.width() * (2 * column + 1) / 8, preview.height() * (2 * row + 1) / 8);
            QCOMPARE(preview.pixelColor(middle), blockColour(column, row));
        }
    }
}

void TestSetupWindow::colourDialogOpensOnTheLastConfirmedColour()
{
    WindowsFixture f;
    f.colorAnswers = {QColor(Qt::red), QColor(), QColor(Qt::blue), QColor(), QColor()};

    f.mainWindow().colourAction()->trigger();
    QCOMPARE(f.backgroundFill(), QColor(Qt::red));
    QCOMPARE(f.colourPanelColour(), QColor(Qt::red));

    f.mainWindow().setupAction()->trigger();
    click(f.colourPanel());  // cancelled: nothing changes
    QCOMPARE(f.backgroundFill(), QColor(Qt::red));
    click(f.colourIcon());
    QCOMPARE(f.backgroundFill(), QColor(Qt::blue));
    QCOMPARE(f.colourPanelColour(), QColor(Qt::blue));
    click(f.cancelButton());
    QCOMPARE(f.backgroundFill(), QColor(Qt::red));
    QCOMPARE(f.colourPanelColour(), QColor(Qt::red));

    f.mainWindow().colourAction()->trigger();
    // A colour set from elsewhere (as the settings file does) changes nothing either.
    f.session().settings().setBackgroundColour(colourValue(QColor(Qt::yellow)));
    f.mainWindow().colourAction()->trigger();

    QCOMPARE(f.openingColours,
             (QList<QColor>{Qt::black, Qt::red, Qt::red, Qt::blue, Qt::blue}));
    QCOMPARE(f.backgroundFill(), QColor(Qt::yellow));
    QCOMPARE(f.errors, QStringList{});
}

void TestSetupWindow::keysInTheSetupWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("onStorno");  // Storno has focus, else the name field
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("name");

    QTest::newRow("Escape in the name field") << int(Qt::Key_Escape) << false << true << "Eva";
    QTest::newRow("Escape on Storno") << int(Qt::Key_Escape) << true << true << "Eva";
    QTest::newRow("Enter in the name field presses OK") << int(Qt::Key_Return) << false << false << "Eva";
    QTest::newRow("Enter on Storno presses Storno") << int(Qt::Key_Return) << true << false << "TOLVAN";
}

void TestSetupWindow::keysInTheSetupWindow()
{
    QFETCH(int, key);
    QFETCH(bool, onStorno);
    QFETCH(bool, staysOpen);
    QFETCH(QString, name);
    WindowsFixture f;
    f.mainWindow().setupAction()->trigger();
    f.setupWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.setupWindow()));
    f.type(f.playerNameField(), QStringLiteral("Eva"));
    QWidget* focus = onStorno ? static_cast<QWidget*>(f.cancelButton()) : f.playerNameField();
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());

    QTest::keyClick(focus, Qt::Key(key));

    QCOMPARE(f.setupWindow().isVisible(), staysOpen);
    QCOMPARE(f.playerNameField()->text(), name);
    QCOMPARE(f.errors, QStringList{});
}

void TestSetupWindow::setUpWhileOpenTakesTheSnapshotAgain()
{
    WindowsFixture f(WindowsFixture::withMoveSound);
    f.mainWindow().setupAction()->trigger();
    f.type(f.playerNameField(), QStringLiteral("Eva"));
    f.typeShuffleCount(QStringLiteral("300"));
    f.mainWindow().soundAction()->trigger();  // sound off while the window is open
    f.previewBox()->setChecked(false);
    QVERIFY(f.soundBox()->isChecked());

    f.mainWindow().setupAction()->trigger();
    QVERIFY(f.setupWindow().isVisible());
    QVERIFY(!f.soundBox()->isChecked());
    QVERIFY(f.previewBox()->isChecked());

    f.type(f.playerNameField(), QStringLiteral("Adam"));
    f.typeShuffleCount(QStringLiteral("700"));
    f.mainWindow().soundAction()->trigger();
    click(f.cancelButton());

    QVERIFY(!f.setupWindow().isVisible());
    QCOMPARE(f.playerNameField()->text(), QStringLiteral("Eva"));
    QCOMPARE(f.shuffleCountField()->value(), 300);
    QVERIFY(!f.mainWindow().soundAction()->isChecked());
    QVERIFY(!f.soundBox()->isChecked());
}

void TestSetupWindow::iconsAreDrawn()
{
    WindowsFixture f;
    // A colour of each drawing where it must be: the picture's wooden frame
    // and the palette's wood beside the paint.
    const struct {
        QLabel* icon;
        QPoint point;
        QColor color;
    } icons[] = {
        {f.pictureIcon(), {2, 16}, QColor(0x8d, 0x5a, 0x2b)},
        {f.colourIcon(), {16, 16}, QColor(0xe8, 0xc9, 0xa0)},
    };
    for (const auto& icon : icons) {
        const QImage image = icon.icon->pixmap().toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(image.pixelColor(icon.point), icon.color);
    }
}

QTEST_MAIN(TestSetupWindow)
#include "test_setup_window.moc"
