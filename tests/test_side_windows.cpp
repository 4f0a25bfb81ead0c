// The preview, the instructions and the about box beside the main window.
#include "WindowsFixture.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QWindow>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using namespace dlazko;

class TestSideWindows : public QObject {
    Q_OBJECT

private slots:
    void showWholePictureTwiceHidesAndShows();
    void minimisedPreviewIsHidden();
    void previewDrawsAsALabelDoes_data();
    void previewDrawsAsALabelDoes();
    void instructionsText_data();
    void instructionsText();
    void builtInInstructionsShowWhole();
    void helpAndAboutShowAndHide();
    void aboutBoxIsCentredWheneverShown();
    void closeFromTheFrame_data();
    void closeFromTheFrame();
};

void TestSideWindows::showWholePictureTwiceHidesAndShows()
{
    WindowsFixture f;
    QVERIFY(f.previewWindow().isVisible());
    QVERIFY(f.mainWindow().previewAction()->isChecked());

    f.mainWindow().previewAction()->trigger();
    QVERIFY(!f.mainWindow().previewAction()->isChecked());
    QVERIFY(!f.previewWindow().isVisible());

    f.mainWindow().previewAction()->trigger();
    QVERIFY(f.mainWindow().previewAction()->isChecked());
    QVERIFY(f.previewWindow().isVisible());
}

void TestSideWindows::minimisedPreviewIsHidden()
{
    WindowsFixture f;
    QWindow* handle = f.previewWindow().windowHandle();
    QVERIFY(handle);

    // As a compositor's minimise button on the preview's frame does it.
    handle->setWindowState(Qt::WindowMinimized);
    QVERIFY(!f.previewWindow().isVisible());
    QVERIFY(!f.mainWindow().previewAction()->isChecked());
    QVERIFY(!f.session().settings().preview());

    f.mainWindow().previewAction()->trigger();
    QVERIFY(f.previewWindow().isVisible());
    QVERIFY(f.mainWindow().previewAction()->isChecked());
    QVERIFY(!f.previewWindow().isMinimized());
    QCOMPARE(handle->windowStates(), Qt::WindowNoState);
}

void TestSideWindows::previewDrawsAsALabelDoes_data()
{
    QTest::addColumn<QString>("file");  // empty: the built-in picture
    QTest::addColumn<QImage::Format>("kept");

    QTest::newRow("built-in") << QString() << QImage::Format_Indexed8;
    QTest::newRow("8-bit file") << QStringLiteral("paletted.bmp") << QImage::Format_Indexed8;
    QTest::newRow("32-bit file") << QStringLiteral("photo.png") << QImage::Format_RGB32;
}

// The preview stretches the picture smoothly. An 8-bit picture is kept as it
// is, and Qt resamples that form otherwise than a pixmap, so the preview
// must show exactly what a label stretching a pixmap of it showed.
void TestSideWindows::previewDrawsAsALabelDoes()
{
    QFETCH(QString, file);
    QFETCH(QImage::Format, kept);

    WindowsFixture f;
    QImage expected(QStringLiteral(":/assets/builtin.bmp"));
    if (!file.isEmpty()) {
        // Noise, which any other resampling changes.
        QImage noise(300, 300, QImage::Format_RGB32);
        QRandomGenerator random(17);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        }
        if (kept == QImage::Format_Indexed8)
            noise = noise.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        QVERIFY(noise.save(f.path(file)));
        expected = QImage(f.path(file));
        f.session().choosePicture(f.path(file));
        QVERIFY(f.errors.isEmpty());
    }
    QCOMPARE(f.session().settings().picture().format(), kept);

    StretchedPicture* preview = f.previewPicture();
    QLabel label;
    label.setScaledContents(true);
    label.setPixmap(QPixmap::fromImage(expected));
    label.resize(preview->size());
    const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), preview->size() * preview->devicePixelRatio());
    QCOMPARE(shown, label.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void TestSideWindows::instructionsText_data()
{
    QTest::addColumn<QByteArray>("file");  // null: no "Dlazko.txt"; "<folder>": a folder of that name
    QTest::addColumn<QStringList>("lines");

    // Runs of spaces are part of the built-in lines and must survive the memo.
    const QStringList builtin{
        QStringLiteral("Stručný návod, kterak hru zvanou Tahovnice používat."),
        QString(),
        QStringLiteral("Ke zdárnému chodu této gamesky jsou třeba soubory:"),
        QStringLiteral("DLAZKO.EXE - ke spuštění          « někdy stačí sám"),
        QStringLiteral("DLAZKO.TXT - na help"),
        QStringLiteral("POSUN.WAV  - pro zvuk posunutí"),
        QStringLiteral("FINISH.WAV - aby na konec zazněl aplaus"),
        QString(),
        QStringLiteral("Takže, nejdříve v menu Dlazko zvolíte Zamíchat a až"),
        QStringLiteral("se tak stane, stačí tahovnici složit a je to!"),
        QString(),
        QStringLiteral("A  kdyby se  vám obrázek,  jenž skládati  máte zdál"),
        QStringLiteral("poněkud nevkusný, můžete  ho  jednoduše  vyměnit za"),
        QStringLiteral("jakýko-li  jiný, avšak  POZOR!!! Onen  obrázek musí"),
        QStringLiteral("mít  velikost  300x300  pixelů,  jinak  by  problém"),
        QStringLiteral("nastati mohl!"),
    };
    QTest::newRow("no file: built-in text") << QByteArray() << builtin;
    QTest::newRow("a folder of that name: built-in text") << QByteArray("<folder>") << builtin;
    QTest::newRow("Windows-1250 with CR LF")
        << QByteArray("P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2\r\n\r\n  dv\xec  mezery\r\n")
        << QStringList{QStringLiteral("Příliš žluťoučký kůň"), QString(), QStringLiteral("  dvě  mezery")};
    QTest::newRow("LF alone ends a line") << QByteArray("jedna\ndva\nt\xf8i") << QStringList{"jedna", "dva", QStringLiteral("tři")};
    QTest::newRow("empty file empties the memo") << QByteArray("") << QStringList{};
}

void TestSideWindows::instructionsText()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    WindowsFixture f([&] {
        if (file == "<folder>") {
            QVERIFY(QDir::current().mkdir(QStringLiteral("Dlazko.txt")));
        } else if (!file.isNull()) {
            testing::writeFile(QStringLiteral("Dlazko.txt"), file);
        }
    });

    const QString shown = f.instructionsText()->toPlainText();
    QCOMPARE(shown.isEmpty() ? QStringList{} : shown.split(u'\n'), lines);
    QVERIFY(f.instructionsText()->isReadOnly());
    QCOMPARE(f.errors, QStringList{});
}

// Every built-in line shows whole as the window opens, without scrolling;
// CTest runs this also at QT_SCALE_FACTOR=2.
void TestSideWindows::builtInInstructionsShowWhole()
{
    InstructionsWindow instructions;
    instructions.show();
    QVERIFY(QTest::qWaitForWindowExposed(&instructions));
    auto* memo = WindowsFixture::child<QPlainTextEdit>(instructions, QStringLiteral("instructionsText"));
    QCOMPARE(memo->document()->blockCount(), int(InstructionsWindow::builtinInstructions().size()));
    QCOMPARE(memo->verticalScrollBar()->value(), 0);

    QTextCursor first(memo->document()->firstBlock());
    QTextCursor last(memo->document()->lastBlock());
    last.movePosition(QTextCursor::EndOfBlock);
    QCOMPARE(last.block().text(), QStringLiteral("nastati mohl!"));
    const QRect visible = memo->viewport()->rect();
    QVERIFY2(visible.contains(memo->cursorRect(first)), "the first line is cut");
    QVERIFY2(visible.contains(memo->cursorRect(last)),
             qPrintable(QStringLiteral("the last line ends at %1 in a view %2 high")
                            .arg(memo->cursorRect(last).bottom()).arg(visible.height())));
}

void TestSideWindows::helpAndAboutShowAndHide()
{
    WindowsFixture f;
    struct Case {
        QAction* item;
        QWidget* window;
        QPushButton* ok;
    };
    for (const Case& c : {Case{f.mainWindow().instructionsAction(), &f.instructionsWindow(), f.okButton(f.instructionsWindow())},
                          Case{f.mainWindow().aboutAction(), &f.aboutBox(), f.okButton(f.aboutBox())}}) {
        QVERIFY(!c.window->isVisible());
        c.item->trigger();
        QVERIFY(c.window->isVisible());
        QVERIFY(!c.window->isModal());
        QTest::mouseClick(c.ok, Qt::LeftButton);
        QVERIFY(!c.window->isVisible());

        // Closing from the frame hides the window; it can be shown again.
        c.item->trigger();
        c.window->close();
        QVERIFY(!c.window->isVisible());
        c.item->trigger();
        QVERIFY(c.window->isVisible());
    }
}

void TestSideWindows::aboutBoxIsCentredWheneverShown()
{
    WindowsFixture f;
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    for (int shown = 0; shown < 2; ++shown) {
        f.mainWindow().aboutAction()->trigger();
        QVERIFY(f.aboutBox().isVisible());
        // The first time the frame is not known before the box is shown.
        const QPoint offset = f.aboutBox().frameGeometry().center() - screenCentre;
        QVERIFY2(qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3, qPrintable(QStringLiteral("show %1: off by %2, %3")
                                                                                 .arg(shown + 1)
                                                                                 .arg(offset.x())
                                                                                 .arg(offset.y())));
        f.aboutBox().move(5, 5);
        f.aboutBox().hide();
    }
}

void TestSideWindows::closeFromTheFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("spontaneous");
    QTest::addColumn<bool>("staysOpen");
    // The setup window and the preview have no close button. A Wayland
    // compositor's request arrives without the spontaneous mark.
    for (bool spontaneous : {true, false}) {
        const char* const from = spontaneous ? "window manager" : "compositor";
        QTest::addRow("setup, %s", from) << "setup" << spontaneous << true;
        QTest::addRow("preview, %s", from) << "preview" << spontaneous << true;
        QTest::addRow("instructions, %s", from) << "instructions" << spontaneous << false;
        QTest::addRow("about, %s", from) << "about" << spontaneous << false;
    }
}

void TestSideWindows::closeFromTheFrame()
{
    QFETCH(QString, window);
    QFETCH(bool, spontaneous);
    QFETCH(bool, staysOpen);
    WindowsFixture f;
    const QMap<QString, QWidget*> windows{
        {"setup", &f.setupWindow()}, {"preview", &f.previewWindow()}, {"instructions", &f.instructionsWindow()}, {"about", &f.aboutBox()}};
    QWidget* target = windows.value(window);
    target->show();

    // A close request from the window system, as a frame's close command sends.
    QCloseEvent request;
    if (spontaneous)
        QSpontaneKeyEvent::setSpontaneous(&request);
    QApplication::instance()->notify(target, &request);

    QCOMPARE(target->isVisible(), staysOpen);
    QVERIFY(!request.isAccepted());
}

QTEST_MAIN(TestSideWindows)
#include "test_side_windows.moc"
