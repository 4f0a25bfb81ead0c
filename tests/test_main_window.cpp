// The main window on Qt's offscreen platform: geometry, menu, moves and wins.
#include "TextFile.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace dlazko;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUpLaysOutBoardAndSideColumn();
    void startUpWritesDefaultScoreFile();
    void clicksBeforeShuffleChangeNothing();
    void seradKeepsPanel1AndSizesBackground();
    void menuItemsHaveCaptionsShortcutsAndChecks_data();
    void menuItemsHaveCaptionsShortcutsAndChecks();
    void shuffleByShortcutOpensSeamsAndHidesTile9();
    void clickSlidesTileAndBackToItsOldPixels();
    void assembleShowsPictureWholeAndStopsClicks();
    void shuffleCountFieldKeepsTextUntilFocusMovesInside();
    void winRecordsPaddedEntryWithName();
    void failedRecordShowsDialogAndKeepsFile();
    void errorDialogTextGetsFullStop_data();
    void errorDialogTextGetsFullStop();
    void errorDialogIsCaptionedWithTitle();
    void closingMainWindowEndsGame();

private:
    void clickTile(int n);

    // Every test starts with the windows started up in an empty folder.
    std::unique_ptr<WindowsFixture> game_;
};

void MainWindowTest::init()
{
    game_ = std::make_unique<WindowsFixture>();
}

void MainWindowTest::cleanup()
{
    game_.reset();
}

void MainWindowTest::clickTile(int n)
{
    QTest::mouseClick(game_->form1().images_[n - 1], Qt::LeftButton, {}, QPoint(150, 150) + QPoint(
        100 * ((n - 1) % 3) - 100, 100 * ((n - 1) / 3) - 100));
}

void MainWindowTest::startUpLaysOutBoardAndSideColumn()
{
    TForm1& f = game_->form1();
    QVERIFY(f.CheckBox11->isChecked());
    QCOMPARE(f.windowTitle(), QStringLiteral("Tahovnice"));
    for (int n = 1; n <= 9; ++n) {
        QFrame* panel = f.Pan(n);
        QCOMPARE(panel->geometry(), QRect(12 + 100 * ((n - 1) % 3), 12 + 100 * ((n - 1) / 3), 100, 100));
        QVERIFY(!panel->isHidden());
        QCOMPARE(f.images_[n - 1]->pos(), QPoint(-100 * ((n - 1) % 3), -100 * ((n - 1) / 3)));
        QVERIFY(!f.images_[n - 1]->pixmap().isNull());
    }
    QCOMPARE(f.Shape1->geometry(), QRect(5, 7, 314, 310));
    QCOMPARE(f.Edit1->x(), 330);
    QCOMPARE(f.Memo1->x(), 330);
    QCOMPARE(f.Label2->x(), 330);
    QCOMPARE(f.ListBox1->x(), 357);
    QCOMPARE(f.Label1->x(), 336);
    QCOMPARE(f.Gauge1->x(), 446);
    const int columns[3] = {458, 475, 492};
    const int rows[3] = {9, 25, 41};
    for (int n = 1; n <= 9; ++n) {
        QCOMPARE(f.indicators_[n - 1]->pos(), QPoint(columns[(n - 1) % 3], rows[(n - 1) / 3]));
        QVERIFY(f.indicators_[n - 1]->isChecked());
        QVERIFY(!f.indicators_[n - 1]->isEnabled());
    }
    QCOMPARE(f.Gauge1->value(), 9);
    QCOMPARE(f.Edit1->text(), QString());
    QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14"));
    QCOMPARE(f.Label1->text(), QStringLiteral("Počet tahů:"));
    QCOMPARE(f.Label2->text(), QStringLiteral("Tabulka nejlepších"));
    // The preview is on the screen from the start; the other windows are not.
    QVERIFY(game_->form4().isVisible());
    QVERIFY(!game_->form2().isVisible());
    QVERIFY(!game_->form3().isVisible());
    QVERIFY(!game_->aboutBox().isVisible());
}

void MainWindowTest::startUpWritesDefaultScoreFile()
{
    QCOMPARE(game_->readFile(QStringLiteral("Dlazko.rek")),
             QByteArray("0050 - TOLVAN\r\n0100 - TOLVAN\r\n0200 - TOLVAN\r\n0300 - TOLVAN\r\n"
                        "0400 - TOLVAN\r\n0500 - TOLVAN\r\n0600 - TOLVAN\r\n0700 - TOLVAN\r\n"
                        "0800 - TOLVAN\r\n0900 - TOLVAN\r\n1000 - TOLVAN\r\n"));
    QCOMPARE(game_->form1().ListBox1->count(), 11);
    QCOMPARE(game_->form1().ListBox1->item(0)->text(), QStringLiteral("0050 - TOLVAN"));
    QCOMPARE(game_->form1().ListBox1->item(10)->text(), QStringLiteral("1000 - TOLVAN"));
}

void MainWindowTest::clicksBeforeShuffleChangeNothing()
{
    TForm1& f = game_->form1();
    for (int n = 1; n <= 9; ++n)
        clickTile(n);
    QCOMPARE(f.Edit1->text(), QString());
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(f.Pan(n)->pos(), QPoint(12 + 100 * ((n - 1) % 3), 12 + 100 * ((n - 1) / 3)));
}

void MainWindowTest::seradKeepsPanel1AndSizesBackground()
{
    TForm1& f = game_->form1();
    f.Serad(2);
    QCOMPARE(f.Shape1->size(), QSize(316, 316));
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(f.Pan(n)->pos(), QPoint(12 + 102 * ((n - 1) % 3), 12 + 102 * ((n - 1) / 3)));
    f.Pan(1)->move(20, 30);
    f.Serad(0);
    QCOMPARE(f.Pan(1)->pos(), QPoint(20, 30));
    QCOMPARE(f.Pan(9)->pos(), QPoint(220, 230));
    QCOMPARE(f.Shape1->size(), QSize(320, 320));
    f.Pan(1)->move(12, 12);
    f.Serad(0);
    QCOMPARE(f.Shape1->size(), QSize(312, 312));
}

void MainWindowTest::menuItemsHaveCaptionsShortcutsAndChecks_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("checked");
    QTest::newRow("Mich1") << "&Dlazko" << "&Zamíchat" << "Ctrl+Z" << false;
    QTest::newRow("Sloz1") << "&Dlazko" << "&Složit" << "Ctrl+S" << false;
    QTest::newRow("Exit1") << "&Dlazko" << "&Konec" << "Ctrl+X" << false;
    QTest::newRow("BP1") << "N&astavení" << "&Barvy pozadí" << "Ctrl+B" << false;
    QTest::newRow("Nastobrzek1") << "N&astavení" << "&Obrázku" << "Ctrl+O" << false;
    QTest::newRow("Zvuk1") << "N&astavení" << "Z&vuk" << "Ctrl+V" << true;
    QTest::newRow("Uk") << "N&astavení" << "U&kazovat celý obrázek" << "Ctrl+K" << true;
    QTest::newRow("SetUp1") << "N&astavení" << "Set &Up" << "Ctrl+U" << false;
    QTest::newRow("Help1") << "&Nápověda" << "&Help" << "Ctrl+H" << false;
    QTest::newRow("About1") << "&Nápověda" << "&About" << "" << false;
}

void MainWindowTest::menuItemsHaveCaptionsShortcutsAndChecks()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, checked);
    // As designed, before the start-up finds out whether sound is available.
    GameWindows fresh;
    QAction* found = nullptr;
    for (QAction* top : fresh.Form1.menuBar()->actions()) {
        if (top->text() != menu)
            continue;
        for (QAction* item : top->menu()->actions())
            if (item->text() == caption)
                found = item;
    }
    QVERIFY2(found, qPrintable(caption));
    QCOMPARE(found->shortcut().toString(), shortcut);
    QCOMPARE(found->isChecked(), checked);
}

void MainWindowTest::shuffleByShortcutOpensSeamsAndHidesTile9()
{
    TForm1& f = game_->form1();
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.Edit1->text(), QStringLiteral("0"));
    QVERIFY(f.Pan(9)->isHidden());
    QCOMPARE(f.Shape1->size(), QSize(316, 316));
    QCOMPARE(f.game().GameActive, 1);
    // Every visible panel stands on the seamed grid, at its tile's cell.
    for (int n = 1; n <= 8; ++n) {
        const int col = f.game().TileCol[n] - 1;
        const int row = f.game().TileRow[n] - 1;
        QCOMPARE(f.Pan(n)->pos(), QPoint(12 + 102 * col, 12 + 102 * row));
    }
}

void MainWindowTest::clickSlidesTileAndBackToItsOldPixels()
{
    TForm1& f = game_->form1();
    game_->shuffle(QStringLiteral("0"));
    const QPoint home = f.Pan(8)->pos();
    clickTile(8);
    QCOMPARE(f.Pan(8)->pos(), home + QPoint(102, 0));
    QCOMPARE(f.Edit1->text(), QStringLiteral("1"));
    QVERIFY(!f.indicators_[7]->isChecked());
    QVERIFY(!f.indicators_[8]->isChecked());
    QCOMPARE(f.Gauge1->value(), 7);
    clickTile(4);  // diagonal to the gap: nothing moves, the counter is rewritten
    QCOMPARE(f.Edit1->text(), QStringLiteral("1"));
    const QPoint tile5 = f.Pan(5)->pos();
    clickTile(5);
    QCOMPARE(f.Pan(5)->pos(), tile5 + QPoint(0, 102));
    clickTile(5);
    QCOMPARE(f.Pan(5)->pos(), tile5);
    QCOMPARE(f.Edit1->text(), QStringLiteral("3"));
}

void MainWindowTest::assembleShowsPictureWholeAndStopsClicks()
{
    TForm1& f = game_->form1();
    game_->shuffle(QStringLiteral("30"));
    f.Sloz1->trigger();
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(f.Pan(n)->pos(), QPoint(12 + 100 * ((n - 1) % 3), 12 + 100 * ((n - 1) / 3)));
    QVERIFY(!f.Pan(9)->isHidden());
    const QString counter = f.Edit1->text();
    for (int n = 1; n <= 9; ++n)
        clickTile(n);
    QCOMPARE(f.Edit1->text(), counter);
    QCOMPARE(f.Pan(1)->pos(), QPoint(12, 12));
}

void MainWindowTest::shuffleCountFieldKeepsTextUntilFocusMovesInside()
{
    SpinEdit* spin = game_->form2().SpinEdit1;
    QCOMPARE(spin->text(), QStringLiteral("100"));
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("20000")}) {
        spin->setText(typed);
        QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(spin->lineEdit(), &deactivated);
        QCOMPARE(spin->text(), typed);
        QFocusEvent movedOn(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(spin->lineEdit(), &movedOn);
        QCOMPARE(spin->text(), typed == QStringLiteral("20000") ? QStringLiteral("10000") : QStringLiteral("100"));
    }
}

void MainWindowTest::winRecordsPaddedEntryWithName()
{
    TForm1& f = game_->form1();
    game_->form2().Edit2->setText(QStringLiteral("Hráč"));
    game_->shuffle(QStringLiteral("0"));
    clickTile(8);
    clickTile(8);  // out and back: the picture is whole after 2 moves
    QCOMPARE(f.Edit1->text(), QStringLiteral("0002"));
    QVERIFY(!f.Pan(9)->isHidden());
    QCOMPARE(f.Shape1->size(), QSize(312, 312));
    QCOMPARE(f.game().GameActive, 0);
    QCOMPARE(f.ListBox1->item(0)->text(), QStringLiteral("0002 - Hráč"));
    QCOMPARE(f.ListBox1->count(), 12);
    QVERIFY(testing::readFile(f.ScorePath).startsWith("0002 - Hr\xE1\xE8\r\n0050 - TOLVAN\r\n"));

    // After the win everything stays until the next shuffle.
    clickTile(6);
    QCOMPARE(f.Edit1->text(), QStringLiteral("0002"));
    QCOMPARE(f.Gauge1->value(), 9);
    QCOMPARE(f.ListBox1->count(), 12);
    QVERIFY(game_->errors.isEmpty());
}

void MainWindowTest::failedRecordShowsDialogAndKeepsFile()
{
    TForm1& f = game_->form1();
    // A folder in place of the score file cannot be replaced.
    f.ScorePath = game_->path(QStringLiteral("sub"));
    QVERIFY(QDir(game_->dir.path()).mkdir(QStringLiteral("sub")));
    game_->shuffle(QStringLiteral("0"));
    clickTile(1);  // cannot move: wins at once with 0 moves
    QCOMPARE(game_->errors.size(), 1);
    QCOMPARE(f.Edit1->text(), QStringLiteral("0000"));
    QCOMPARE(f.ListBox1->item(0)->text(), QStringLiteral("0000 - TOLVAN"));
    QCOMPARE(f.ListBox1->count(), 12);
    QVERIFY(QFileInfo(f.ScorePath).isDir());
}

void MainWindowTest::errorDialogTextGetsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("word") << "File access denied" << "File access denied.";
    QTest::newRow("parenthesis") << "Unknown picture file extension (.xyz)" << "Unknown picture file extension (.xyz)";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("digit") << "Error 5" << "Error 5.";
    QTest::newRow("empty") << "" << "";
}

void MainWindowTest::errorDialogTextGetsFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorDialogText(message), shown);
}

void MainWindowTest::errorDialogIsCaptionedWithTitle()
{
    setErrorSink({});
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    guarded([] { throw FileError(QStringLiteral("Disk full")); });
    QCOMPARE(caption, QStringLiteral("Dlazko 3x3 for Windows 95"));
    QCOMPARE(text, QStringLiteral("Disk full."));
    QCOMPARE(icon, QMessageBox::Critical);
}

void MainWindowTest::closingMainWindowEndsGame()
{
    QSignalSpy closed(&game_->form1(), &TForm1::closed);
    game_->form1().show();
    game_->form1().close();
    QCOMPARE(closed.count(), 1);
    // Nothing is written on the way out.
    QVERIFY(!QFile::exists(game_->path(QStringLiteral("Dlazko.ini"))));
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
