// The main window on Qt's offscreen platform: geometry, menu, moves and wins.
#include "ScriptedRandom.h"
#include "Solver.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QToolTip>
#include <QtTest>
#include <chrono>
#include <cmath>
#include <memory>

using namespace dlazko;

namespace {
// Where tiles 1 to 9 stand while the picture is whole: no seams, home order.
const QList<QPoint> WholeBoard{{12, 12}, {112, 12}, {212, 12}, {12, 112}, {112, 112},
                               {212, 112}, {12, 212}, {112, 212}, {212, 212}};
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUpLaysOutBoardAndSideColumn();
    void startUpWritesDefaultScoreFile();
    void clicksBeforeShuffleChangeNothing();
    void layoutsKeepFirstTileAndSizeBackground();
    void menuItemsHaveCaptionsShortcutsAndChecks_data();
    void menuItemsHaveCaptionsShortcutsAndChecks();
    void shuffleByShortcutOpensSeamsAndHidesTile9();
    void clickSlidesTileAndBackToItsOldPixels();
    void tilesShowOnlyTheirOwnPart();
    void tilesCutTheirPartOfAnyPicture_data();
    void tilesCutTheirPartOfAnyPicture();
    void giveUpShowsPictureWholeAndStopsClicks();
    void outAndBackWinsAndRecordsEntry_data();
    void outAndBackWinsAndRecordsEntry();
    void longScoreEntryShowsWholeInTooltip();
    void moveCounterTakesNoInputWithReadableDigits();
    void failedRecordShowsDialogAndKeepsFile();
    void closingMainWindowEndsGame();
    void resultsLostAtTheEndAreToldAndTheRunEnds_data();
    void resultsLostAtTheEndAreToldAndTheRunEnds();
    void soundItemFlipsOnlyItsOwnMark();
    void checkItemsDoNotFeedBack_data();
    void checkItemsDoNotFeedBack();
    void arrowsWalkTheScoreListOnceItHasFocus();
    void arrowsDoNothingOutsideGameMenuOrWindow();
    void focusFrameMarksOnlyTheTileTheKeyboardFocused();
    void hintMarksTileStartingShortestSolution();
    void hintedWinRecordsSuffixUntilNextShuffle();
    void counterToolTipTellsShortestSolution_data();
    void counterToolTipTellsShortestSolution();
    void counterToolTipAfterWinTellsShuffledPosition();
    void progressBarShowsEverySingleCellChange();

private:
    void clickTile(int n);
    // Shows the main window and waits until it is the active one, as keys need.
    void showActive();
    // Presses the arrows in turn, a letter each: L, R, U, D.
    void pressArrows(QWidget* receiver, const QString& letters);
    // The text the counter's tooltip shows when the mouse rests on it.
    QString counterToolTip();
    // The tile the hint mark stands on, 0 when no mark shows.
    int markedTile();
    // Where tiles 1 to 9 stand.
    QList<QPoint> tilePositions();
    // Whether tile n shows nothing but its home part of the built-in picture,
    // every pixel of it.
    bool showsPlainPart(int n);
    // The progress bar as the window last drew it on the screen.
    QImage barOnScreen();

    // A test that needs a known shuffle starts its own windows with this.
    testing::ScriptedRandom random_;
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
    QTest::mouseClick(game_->tileImage(n), Qt::LeftButton, {}, QPoint(50, 50));
}

void MainWindowTest::showActive()
{
    game_->mainWindow().show();
    game_->mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game_->mainWindow()));
}

void MainWindowTest::pressArrows(QWidget* receiver, const QString& letters)
{
    const QMap<QChar, Qt::Key> keys{{'L', Qt::Key_Left}, {'R', Qt::Key_Right}, {'U', Qt::Key_Up}, {'D', Qt::Key_Down}};
    for (const QChar letter : letters)
        QTest::keyClick(receiver, keys.value(letter));
}

QString MainWindowTest::counterToolTip()
{
    QLineEdit* counter = game_->moveCounter();
    const QPoint middle = counter->rect().center();
    QHelpEvent help(QEvent::ToolTip, middle, counter->mapToGlobal(middle));
    QApplication::sendEvent(counter, &help);
    return counter->toolTip();
}

int MainWindowTest::markedTile()
{
    auto* mark = game_->mainWindow().findChild<QWidget*>(QStringLiteral("hintMark"));
    if (!mark || !mark->isVisible())
        return 0;
    for (int n = 1; n <= 9; ++n) {
        if (mark->parentWidget() == game_->tile(n))
            return n;
    }
    return 0;
}

QList<QPoint> MainWindowTest::tilePositions()
{
    QList<QPoint> positions;
    for (int n = 1; n <= 9; ++n)
        positions << game_->tile(n)->pos();
    return positions;
}

bool MainWindowTest::showsPlainPart(int n)
{
    const QImage builtin(QStringLiteral(":/assets/builtin.bmp"));
    const QImage part = builtin.copy(100 * ((n - 1) % 3), 100 * ((n - 1) / 3), 100, 100);
    const QImage shown = game_->tileImage(n)->grab().toImage();
    return shown.convertToFormat(QImage::Format_RGB32) == part.convertToFormat(QImage::Format_RGB32);
}

QImage MainWindowTest::barOnScreen()
{
    QProgressBar* bar = game_->progressBar();
    const QPoint at = bar->mapTo(&game_->mainWindow(), QPoint());
    const QPixmap shown = game_->mainWindow().screen()->grabWindow(game_->mainWindow().winId(), at.x(), at.y(),
                                                                  bar->width(), bar->height());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}

void MainWindowTest::startUpLaysOutBoardAndSideColumn()
{
    WindowsFixture& f = *game_;
    QVERIFY(f.session().hasStartedUp());
    QCOMPARE(f.mainWindow().windowTitle(), QStringLiteral("Tahovnice"));
    QCOMPARE(tilePositions(), WholeBoard);
    const QImage builtin(QStringLiteral(":/assets/builtin.bmp"));
    for (int n = 1; n <= 9; ++n) {
        QFrame* panel = f.tile(n);
        QCOMPARE(panel->size(), QSize(100, 100));
        QVERIFY(!panel->isHidden());
        QCOMPARE(f.tileImage(n)->geometry(), QRect(0, 0, 100, 100));
        // Its own part of the built-in picture, to the corners.
        const QImage shown = f.tileImage(n)->grab().toImage();
        const QPoint home(100 * ((n - 1) % 3), 100 * ((n - 1) / 3));
        QCOMPARE(shown.pixel(0, 0), builtin.pixel(home));
        QCOMPARE(shown.pixel(99, 99), builtin.pixel(home + QPoint(99, 99)));
    }
    QCOMPARE(f.backgroundSquare()->geometry(), QRect(5, 7, 314, 310));
    QCOMPARE(f.moveCounter()->x(), 330);
    QCOMPARE(f.rankNumbers()->mapTo(&f.mainWindow(), QPoint()).x(), 330);
    QCOMPARE(f.scoresLabel()->x(), 330);
    QCOMPARE(f.scoreList()->mapTo(&f.mainWindow(), QPoint()).x(), 357);
    QCOMPARE(f.movesLabel()->x(), 336);
    QCOMPARE(f.progressBar()->x(), 446);
    const int columns[3] = {458, 475, 492};
    const int rows[3] = {9, 25, 41};
    for (int n = 1; n <= 9; ++n) {
        QCOMPARE(f.indicator(n)->pos(), QPoint(columns[(n - 1) % 3], rows[(n - 1) / 3]));
        QVERIFY(f.indicator(n)->isChecked());
        QVERIFY(!f.indicator(n)->isEnabled());
    }
    QCOMPARE(f.progressBar()->value(), 9);
    QCOMPARE(f.moveCounter()->text(), QString());
    QCOMPARE(f.rankNumbers()->accessibleDescription(), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14"));
    // Each rank number is drawn within the row of its result: ink inside
    // the list item's band, none on the band's first and last lines.
    const QImage ranks = f.rankNumbers()->grab().toImage();
    const auto inkOnLine = [&ranks](int y) {
        int ink = 0;
        for (int x = 0; x < ranks.width(); ++x)
            ink += qGray(ranks.pixel(x, y)) < 96;
        return ink;
    };
    for (int rank = 1; rank <= f.scoreList()->count(); ++rank) {
        const QRect item = f.scoreList()->visualItemRect(f.scoreList()->item(rank - 1));
        const int top = f.scoreList()->viewport()->mapTo(&f.mainWindow(), item.topLeft()).y() -
                        f.rankNumbers()->mapTo(&f.mainWindow(), QPoint()).y();
        int ink = 0;
        for (int y = top; y < top + item.height(); ++y)
            ink += inkOnLine(y);
        QVERIFY2(ink > 0, qPrintable(QStringLiteral("rank %1 not drawn").arg(rank)));
        QCOMPARE(inkOnLine(top), 0);
        QCOMPARE(inkOnLine(top + item.height() - 1), 0);
    }
    QCOMPARE(f.movesLabel()->text(), QStringLiteral("Počet tahů:"));
    QCOMPARE(f.scoresLabel()->text(), QStringLiteral("Tabulka nejlepších"));
    // The preview is on the screen from the start; the other windows are not.
    QVERIFY(game_->previewWindow().isVisible());
    QVERIFY(!game_->setupWindow().isVisible());
    QVERIFY(!game_->instructionsWindow().isVisible());
    QVERIFY(!game_->aboutBox().isVisible());
}

void MainWindowTest::startUpWritesDefaultScoreFile()
{
    QCOMPARE(game_->readFile(QStringLiteral("Dlazko.rek")),
             QByteArray("0050 - TOLVAN\r\n0100 - TOLVAN\r\n0200 - TOLVAN\r\n0300 - TOLVAN\r\n"
                        "0400 - TOLVAN\r\n0500 - TOLVAN\r\n0600 - TOLVAN\r\n0700 - TOLVAN\r\n"
                        "0800 - TOLVAN\r\n0900 - TOLVAN\r\n1000 - TOLVAN\r\n"));
    QCOMPARE(game_->scoreList()->count(), 11);
    QCOMPARE(game_->scoreList()->item(0)->text(), QStringLiteral("0050 - TOLVAN"));
    QCOMPARE(game_->scoreList()->item(10)->text(), QStringLiteral("1000 - TOLVAN"));
}

void MainWindowTest::clicksBeforeShuffleChangeNothing()
{
    WindowsFixture& f = *game_;
    for (int n = 1; n <= 9; ++n)
        clickTile(n);
    QCOMPARE(f.moveCounter()->text(), QString());
    QCOMPARE(tilePositions(), WholeBoard);
}

// The seamed layout and the seamless one both start at the top-left tile,
// which never moves, and size the background square to the board.
void MainWindowTest::layoutsKeepFirstTileAndSizeBackground()
{
    WindowsFixture& f = *game_;
    f.shuffle(QStringLiteral("0"));
    QCOMPARE(f.backgroundSquare()->size(), QSize(316, 316));
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(f.tile(n)->pos(), QPoint(12 + 102 * ((n - 1) % 3), 12 + 102 * ((n - 1) / 3)));
    f.mainWindow().giveUpAction()->trigger();
    QCOMPARE(f.tile(1)->pos(), QPoint(12, 12));
    QCOMPARE(f.tile(9)->pos(), QPoint(212, 212));
    QCOMPARE(f.backgroundSquare()->size(), QSize(312, 312));
}

void MainWindowTest::menuItemsHaveCaptionsShortcutsAndChecks_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("checked");
    QTest::newRow("shuffle") << "&Dlazko" << "&Zamíchat" << "Ctrl+Z" << false;
    QTest::newRow("give up") << "&Dlazko" << "&Složit" << "Ctrl+S" << false;
    QTest::newRow("quit") << "&Dlazko" << "&Konec" << "Ctrl+X" << false;
    QTest::newRow("background colour") << "N&astavení" << "&Barvy pozadí" << "Ctrl+B" << false;
    QTest::newRow("picture") << "N&astavení" << "&Obrázku" << "Ctrl+O" << false;
    QTest::newRow("sound") << "N&astavení" << "Z&vuk" << "Ctrl+V" << true;
    QTest::newRow("preview") << "N&astavení" << "U&kazovat celý obrázek" << "Ctrl+K" << true;
    QTest::newRow("setup window") << "N&astavení" << "Set &Up" << "Ctrl+U" << false;
    QTest::newRow("instructions") << "&Nápověda" << "&Help" << "Ctrl+H" << false;
    QTest::newRow("hint") << "&Nápověda" << "&Poradit tah" << "Ctrl+T" << false;
    QTest::newRow("about box") << "&Nápověda" << "&About" << "" << false;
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
    for (QAction* top : fresh.mainWindow.menuBar()->actions()) {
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
    WindowsFixture& f = *game_;
    f.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));
    QTest::keyClick(&f.mainWindow(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0"));
    QVERIFY(f.tile(9)->isHidden());
    QCOMPARE(f.backgroundSquare()->size(), QSize(316, 316));
    QCOMPARE(f.session().game().gameActive, true);
    // Every visible panel stands on the seamed grid, at its tile's cell.
    for (int n = 1; n <= 8; ++n) {
        const int col = f.session().game().tileColumn[n] - 1;
        const int row = f.session().game().tileRow[n] - 1;
        QCOMPARE(f.tile(n)->pos(), QPoint(12 + 102 * col, 12 + 102 * row));
    }
}

void MainWindowTest::clickSlidesTileAndBackToItsOldPixels()
{
    WindowsFixture& f = *game_;
    game_->shuffle(QStringLiteral("0"));
    const QPoint home = f.tile(8)->pos();
    clickTile(8);
    QCOMPARE(f.tile(8)->pos(), home + QPoint(102, 0));
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("1"));
    QVERIFY(!f.indicator(8)->isChecked());
    QVERIFY(!f.indicator(9)->isChecked());
    QCOMPARE(f.progressBar()->value(), 7);
    clickTile(4);  // diagonal to the gap: nothing moves, the counter is rewritten
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("1"));
    const QPoint tile5 = f.tile(5)->pos();
    clickTile(5);
    QCOMPARE(f.tile(5)->pos(), tile5 + QPoint(0, 102));
    clickTile(5);
    QCOMPARE(f.tile(5)->pos(), tile5);
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("3"));
}

// Each tile shows its own part of the picture and not one pixel of its
// neighbours', along its edges too when the screen scales the window; CTest
// runs this also at QT_SCALE_FACTOR=1.5 and 2.
void MainWindowTest::tilesShowOnlyTheirOwnPart()
{
    game_.reset();
    // The gap walks up, left, up, left, down, right, down: from cell 9 to 8.
    random_.values = {99, 0, 99, 40, 99, 0, 60};
    game_ = std::make_unique<WindowsFixture>(WindowsFixture::Start::Later);
    WindowsFixture& f = *game_;
    f.createWindows(nullptr, &random_);
    QVERIFY(f.session().startUp());

    // One flat colour for each tile's home part, row by row.
    const QRgb colours[9] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff,
                             0xff00ff, 0x800000, 0x008000, 0xffffff};
    QImage picture(300, 300, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int n = 1; n <= 9; ++n)
        painter.fillRect((n - 1) % 3 * 100, (n - 1) / 3 * 100, 100, 100, QColor(colours[n - 1]));
    painter.end();
    QVERIFY(picture.save(f.path(QStringLiteral("nine.png"))));
    f.session().choosePicture(f.path(QStringLiteral("nine.png")));
    QCOMPARE(f.errors, QStringList());
    f.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow()));
    f.shuffle(QStringLiteral("7"));

    // Where the walk leaves each tile, as (column, row); tile 9 is hidden.
    const QPoint cells[8] = {{1, 0}, {0, 1}, {2, 0}, {0, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 1}};
    const QImage shot = f.mainWindow().grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    for (int n = 1; n <= 8; ++n) {
        QCOMPARE(f.tile(n)->pos(), QPoint(12 + 102 * cells[n - 1].x(), 12 + 102 * cells[n - 1].y()));
        const QRect shown(f.tile(n)->mapTo(&f.mainWindow(), QPoint()) * scale, QSize(100, 100) * scale);
        // Every pixel, the edge ones included, is the tile's own colour.
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) {
                if (shot.pixel(x, y) != (colours[n - 1] | 0xff000000))
                    QFAIL(qPrintable(QStringLiteral("tile %1 at scale %2 shows #%3 at (%4, %5) of its %6 pixels")
                                         .arg(n).arg(scale)
                                         .arg(shot.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                                         .arg(x - shown.left()).arg(y - shown.top()).arg(shown.width())));
            }
        }
    }
}

void MainWindowTest::tilesCutTheirPartOfAnyPicture_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QList<QSize>>("partSizes");
    // A smaller picture leaves part of the board empty.
    QTest::newRow("smaller") << QSize(150, 150)
                             << QList<QSize>{{100, 100}, {50, 100}, {0, 0}, {100, 50}, {50, 50},
                                             {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    QTest::newRow("wide and low") << QSize(250, 120)
                                  << QList<QSize>{{100, 100}, {100, 100}, {50, 100}, {100, 20}, {100, 20},
                                                  {50, 20}, {0, 0}, {0, 0}, {0, 0}};
}

void MainWindowTest::tilesCutTheirPartOfAnyPicture()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QList<QSize>, partSizes);
    WindowsFixture& f = *game_;
    // Each pixel tells where it stands: red is half its column, green half its row.
    QImage picture(pictureSize, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x / 2, y / 2, 128));
    QVERIFY(picture.save(f.path(QStringLiteral("part.png"))));
    f.session().choosePicture(f.path(QStringLiteral("part.png")));
    QCOMPARE(f.errors, QStringList());

    for (int n = 1; n <= 9; ++n) {
        const QImage shown = f.tileImage(n)->grab().toImage();
        const QSize part = partSizes[n - 1];
        // The part's corners are the picture's pixels at the tile's home;
        // beyond the part no pixel of the picture shows (its blue is 128).
        const int left = 100 * ((n - 1) % 3);
        const int top = 100 * ((n - 1) / 3);
        if (!part.isEmpty()) {
            QCOMPARE(shown.pixel(0, 0), qRgb(left / 2, top / 2, 128));
            QCOMPARE(shown.pixel(part.width() - 1, part.height() - 1),
                     qRgb((left + part.width() - 1) / 2, (top + part.height() - 1) / 2, 128));
        }
        if (part.width() < 100)
            QVERIFY(qBlue(shown.pixel(part.width(), 0)) != 128);
        if (part.height() < 100)
            QVERIFY(qBlue(shown.pixel(0, part.height())) != 128);
    }
}

void MainWindowTest::giveUpShowsPictureWholeAndStopsClicks()
{
    WindowsFixture& f = *game_;
    game_->shuffle(QStringLiteral("30"));
    f.mainWindow().giveUpAction()->trigger();
    QCOMPARE(tilePositions(), WholeBoard);
    QVERIFY(!f.tile(9)->isHidden());
    const QString counter = f.moveCounter()->text();
    for (int n = 1; n <= 9; ++n)
        clickTile(n);
    QCOMPARE(f.moveCounter()->text(), counter);
    QCOMPARE(f.tile(1)->pos(), QPoint(12, 12));
}

// Tile 8 out of its cell and back, by clicks or by keys: the picture is whole
// after 2 moves and the result enters the list and the file.
void MainWindowTest::outAndBackWinsAndRecordsEntry_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("clicks") << false << Qt::KeyboardModifiers();
    QTest::newRow("arrow keys") << true << Qt::KeyboardModifiers();
    // With Num Lock off, X sends the numpad's arrows with the keypad modifier.
    QTest::newRow("numpad arrows") << true << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void MainWindowTest::outAndBackWinsAndRecordsEntry()
{
    QFETCH(bool, byKeys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowsFixture& f = *game_;
    f.type(f.playerNameField(), QStringLiteral("Hráč"));
    showActive();
    f.shuffle(QStringLiteral("0"));
    auto moveTile8 = [&](Qt::Key key) {
        if (byKeys)
            QTest::keyClick(&f.mainWindow(), key, modifiers);
        else
            clickTile(8);
    };
    const QPoint home = f.tile(8)->pos();
    moveTile8(Qt::Key_Right);
    QCOMPARE(f.tile(8)->pos(), home + QPoint(102, 0));
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("1"));
    QCOMPARE(f.progressBar()->value(), 7);
    moveTile8(Qt::Key_Left);
    QCOMPARE(f.tile(8)->pos(), QPoint(112, 212));
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0002"));
    QVERIFY(!f.tile(9)->isHidden());
    QCOMPARE(f.backgroundSquare()->size(), QSize(312, 312));
    QCOMPARE(f.session().game().gameActive, false);
    QCOMPARE(f.scoreList()->item(0)->text(), QStringLiteral("0002 - Hráč"));
    QCOMPARE(f.scoreList()->count(), 12);
    QVERIFY(f.readFile(QStringLiteral("Dlazko.rek")).startsWith("0002 - Hr\xE1\xE8\r\n0050 - TOLVAN\r\n"));

    // After the win everything stays until the next shuffle.
    clickTile(6);
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0002"));
    QCOMPARE(f.progressBar()->value(), 9);
    QCOMPARE(f.scoreList()->count(), 12);
    QVERIFY(f.errors.isEmpty());
}

// The list is too narrow for a long name; every entry's tooltip is its whole
// text, and hovering over a row shows it.
void MainWindowTest::longScoreEntryShowsWholeInTooltip()
{
    WindowsFixture& f = *game_;
    f.type(f.playerNameField(), QStringLiteral("Bohumila Hrabětová z Kolodějí nad Lužnicí"));
    f.shuffle(QStringLiteral("0"));
    clickTile(8);
    clickTile(8);
    const QString entry = QStringLiteral("0002 - Bohumila Hrabětová z Kolodějí nad Lužnicí");
    QListWidget* list = f.scoreList();
    QCOMPARE(list->item(0)->text(), entry);
    QVERIFY2(list->fontMetrics().horizontalAdvance(entry) > list->viewport()->width(), "the entry fits the list");

    f.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow()));
    const QList<std::pair<int, QString>> tooltips = {
        {0, entry}, {1, QStringLiteral("0050 - TOLVAN")}, {11, QStringLiteral("1000 - TOLVAN")}};
    for (const auto& [row, tooltip] : tooltips) {
        const QPoint over = list->visualItemRect(list->item(row)).center();
        QHelpEvent hover(QEvent::ToolTip, over, list->viewport()->mapToGlobal(over));
        QApplication::sendEvent(list->viewport(), &hover);
        QTRY_COMPARE(QToolTip::text(), tooltip);
    }
    QToolTip::hideText();
}

// The counter takes no focus, no typing and no selection, and looks as the
// disabled field it is designed as, a grey panel, yet its digits are drawn in
// the normal text colour, plainly readable on it.
void MainWindowTest::moveCounterTakesNoInputWithReadableDigits()
{
    WindowsFixture& f = *game_;
    f.shuffle(QStringLiteral("0"));
    clickTile(8);
    clickTile(8);
    QLineEdit* counter = f.moveCounter();
    QCOMPARE(counter->text(), QStringLiteral("0002"));
    showActive();
    // Neither a click nor the Tab key gives it the focus.
    QTest::mouseClick(counter, Qt::LeftButton, {}, QPoint(20, 14));
    QVERIFY(!counter->hasFocus());
    for (int n = 0; n < 30; ++n) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.mainWindow(), Qt::Key_Tab);
        QVERIFY(!counter->hasFocus());
    }
    QTest::keyClicks(counter, QStringLiteral("99"));
    QCOMPARE(counter->text(), QStringLiteral("0002"));
    QTest::mouseDClick(counter, Qt::LeftButton, {}, QPoint(20, 14));
    QTest::mousePress(counter, Qt::LeftButton, {}, QPoint(2, 14));
    QTest::mouseMove(counter, QPoint(100, 14));
    QTest::mouseRelease(counter, Qt::LeftButton, {}, QPoint(100, 14));
    QVERIFY(!counter->hasSelectedText());
    QVERIFY(!counter->hasFocus());

    const QColor text = counter->palette().color(QPalette::Active, QPalette::Text);
    const QImage shot = counter->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() - 5, shot.height() / 2),
             QApplication::palette().color(QPalette::Disabled, QPalette::Base));
    int digitPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            digitPixels += shot.pixelColor(x, y) == text;
    QVERIFY2(digitPixels >= 30, qPrintable(QStringLiteral("%1 pixels of the text colour").arg(digitPixels)));

    // The digits' strongest contrast with the field's empty right end, as
    // the web's accessibility rules measure it; normal text needs 4.5 : 1.
    auto luminance = [](const QColor& colour) {
        auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const QColor background = shot.pixelColor(shot.width() - 5, shot.height() / 2);
    double contrast = 1;
    QColor strongest = background;
    // Inside the frame, which is not the digits' to measure.
    const QRect inside = shot.rect().adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            const double lighter = std::max(luminance(pixel), luminance(background));
            const double darker = std::min(luminance(pixel), luminance(background));
            if ((lighter + 0.05) / (darker + 0.05) > contrast) {
                contrast = (lighter + 0.05) / (darker + 0.05);
                strongest = pixel;
            }
        }
    }
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1 : 1 of %2 on %3")
                                             .arg(contrast).arg(strongest.name(), background.name())));
}

void MainWindowTest::failedRecordShowsDialogAndKeepsFile()
{
    WindowsFixture& f = *game_;
    // A folder in place of the score file cannot be replaced.
    QVERIFY(QFile::remove(game_->path(QStringLiteral("Dlazko.rek"))));
    QVERIFY(QDir(game_->dir.path()).mkdir(QStringLiteral("Dlazko.rek")));
    f.session().scores().setWaits(std::chrono::milliseconds(1), ScoreLastTry);
    game_->shuffle(QStringLiteral("0"));
    clickTile(1);  // cannot move: wins at once with 0 moves
    // Told once the result has waited a while, not at the win.
    QCOMPARE(game_->errors.size(), 0);
    QTRY_COMPARE(game_->errors.size(), 1);
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0000"));
    QCOMPARE(f.scoreList()->item(0)->text(), QStringLiteral("0000 - TOLVAN"));
    QCOMPARE(f.scoreList()->count(), 12);
    QVERIFY(QFileInfo(game_->path(QStringLiteral("Dlazko.rek"))).isDir());
}

void MainWindowTest::closingMainWindowEndsGame()
{
    QSignalSpy closed(&game_->mainWindow(), &MainWindow::closed);
    game_->mainWindow().show();
    game_->mainWindow().close();
    QCOMPARE(closed.count(), 1);
    // Nothing is written on the way out.
    QVERIFY(!QFile::exists(game_->path(QStringLiteral("Dlazko.ini"))));
}

void MainWindowTest::resultsLostAtTheEndAreToldAndTheRunEnds_data()
{
    QTest::addColumn<bool>("konec");  // else the main window's frame
    QTest::newRow("Konec") << true;
    QTest::newRow("frame") << false;
}

// Three wins that the score file cannot take: however the main window
// closes, the player is told once how many results are lost and why, and
// the run ends. Only "Konec" writes the settings.
void MainWindowTest::resultsLostAtTheEndAreToldAndTheRunEnds()
{
    QFETCH(bool, konec);
    WindowsFixture& f = *game_;
    f.session().scores().setWaits(std::chrono::hours(1), std::chrono::milliseconds(20));
    const QString score = f.path(QStringLiteral("Dlazko.rek"));
    const QByteArray scores = f.readFile(QStringLiteral("Dlazko.rek"));
    QVERIFY(QDir().mkdir(score + QStringLiteral(".lock")));
    for (int win = 0; win < 3; ++win) {
        f.shuffle(QStringLiteral("0"));
        clickTile(1);
    }
    QCOMPARE(f.errors, QStringList());
    QCOMPARE(f.scoreList()->count(), 14);

    QTimer::singleShot(0, &f.mainWindow(), [&] {
        if (konec)
            f.mainWindow().exitAction()->trigger();
        else
            f.mainWindow().close();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    deadline.start(30000);
    QCOMPARE(f.windows->run(), 0);
    QCOMPARE(f.errors, QStringList{QStringLiteral("3 výsledky nelze zapsat do tabulky nejlepších a s koncem hry se "
                                                  "ztratí: Cannot use lock file %1.lock.")
                                       .arg(score)});
    QCOMPARE(f.readFile(QStringLiteral("Dlazko.rek")), scores);
    QCOMPARE(QFile::exists(f.path(QStringLiteral("Dlazko.ini"))), konec);
}

// One click or Ctrl+V, one flip: nothing else listens to the item, so the
// setup window's box keeps its own state.
void MainWindowTest::soundItemFlipsOnlyItsOwnMark()
{
    game_.reset();
    game_ = std::make_unique<WindowsFixture>(WindowsFixture::withMoveSound);
    showActive();
    QVERIFY(game_->mainWindow().soundAction()->isChecked());
    game_->mainWindow().soundAction()->trigger();
    QVERIFY(!game_->mainWindow().soundAction()->isChecked());
    QVERIFY(game_->soundBox()->isChecked());
    QTest::keyClick(&game_->mainWindow(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(game_->mainWindow().soundAction()->isChecked());
    QTest::keyClick(&game_->mainWindow(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!game_->mainWindow().soundAction()->isChecked());
}

void MainWindowTest::checkItemsDoNotFeedBack_data()
{
    QTest::addColumn<bool>("sound");  // else the preview
    QTest::newRow("Zvuk") << true;
    QTest::newRow("Ukazovat celý obrázek") << false;
}

// The player's click reaches the settings once; a value the settings take
// from elsewhere (the setup's "OK") sets the check mark and comes back as
// no second change.
void MainWindowTest::checkItemsDoNotFeedBack()
{
    QFETCH(bool, sound);
    game_.reset();
    game_ = std::make_unique<WindowsFixture>(WindowsFixture::withMoveSound);
    GameSettings& settings = game_->session().settings();
    QAction* item = sound ? game_->mainWindow().soundAction() : game_->mainWindow().previewAction();
    QSignalSpy told(&settings, sound ? &GameSettings::soundChanged : &GameSettings::previewChanged);
    const auto held = [&] { return sound ? settings.sound() : settings.preview(); };

    item->trigger();
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.last().at(0).toBool(), false);
    QVERIFY(!held());
    QVERIFY(!item->isChecked());

    game_->mainWindow().setupAction()->trigger();
    (sound ? game_->soundBox() : game_->previewBox())->setChecked(true);
    QTest::mouseClick(game_->okButton(game_->setupWindow()), Qt::LeftButton);
    QCOMPARE(told.count(), 2);
    QCOMPARE(told.last().at(0).toBool(), true);
    QVERIFY(held());
    QVERIFY(item->isChecked());
}

// The focus starts on the board, where the arrows push tiles; a player who
// tabs to the score list walks its rows with them.
void MainWindowTest::arrowsWalkTheScoreListOnceItHasFocus()
{
    WindowsFixture& f = *game_;
    showActive();
    f.shuffle(QStringLiteral("0"));
    QTRY_COMPARE(QApplication::focusWidget(), f.tile(1));
    const QPoint home = f.tile(6)->pos();
    QTest::keyClick(f.tile(1), Qt::Key_Down);  // tile 6 slides down into the gap
    QCOMPARE(f.tile(6)->pos(), home + QPoint(0, 102));

    QListWidget* list = f.scoreList();
    list->setFocus();
    list->setCurrentRow(0);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(f.tile(6)->pos(), home + QPoint(0, 102));
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("1"));

    // Back on the board, the next arrow pushes a tile again.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.tile(1));
    QTest::keyClick(f.tile(1), Qt::Key_Up);  // and back up: whole
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0002"));
}

void MainWindowTest::arrowsDoNothingOutsideGameMenuOrWindow()
{
    WindowsFixture& f = *game_;
    showActive();
    pressArrows(&f.mainWindow(), QStringLiteral("LRUDLRUD"));  // before any shuffle
    QCOMPARE(f.moveCounter()->text(), QString());
    QCOMPARE(tilePositions(), WholeBoard);

    f.shuffle(QStringLiteral("0"));
    pressArrows(&f.mainWindow(), QStringLiteral("LU"));  // the board ends beyond the gap
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0"));
    QCOMPARE(f.session().game().gameActive, true);

    // An open menu takes the keys.
    QMenu* help = nullptr;
    for (QAction* top : f.mainWindow().menuBar()->actions()) {
        if (top->text() == QStringLiteral("&Nápověda"))
            help = top->menu();
    }
    QVERIFY(help);
    help->popup(f.mainWindow().mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(QApplication::activePopupWidget() == help);
    pressArrows(static_cast<QWidget*>(nullptr), QStringLiteral("RD"));
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0"));
    help->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // So does the menu bar while the player walks it by keyboard (after Alt).
    QTest::keyClick(&f.mainWindow(), Qt::Key_Alt, Qt::AltModifier);
    QTRY_VERIFY(f.mainWindow().menuBar()->activeAction());
    pressArrows(static_cast<QWidget*>(nullptr), QStringLiteral("RL"));
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0"));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    QTRY_VERIFY(!f.mainWindow().menuBar()->activeAction());

    // So does another window.
    f.setupWindow().show();
    f.setupWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.setupWindow()));
    pressArrows(&f.mainWindow(), QStringLiteral("RD"));
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0"));
    f.setupWindow().hide();
    showActive();
    pressArrows(&f.mainWindow(), QStringLiteral("RL"));  // a win
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0002"));
    pressArrows(&f.mainWindow(), QStringLiteral("RD"));  // after the win
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0002"));
    QCOMPARE(f.tile(8)->pos(), QPoint(112, 212));
}

// A sighted keyboard player sees which tile Space would press: the focus
// that Tab or Shift+Tab gave shows the style's focus frame on the tile. The
// program's own focus at start-up and a click show none.
void MainWindowTest::focusFrameMarksOnlyTheTileTheKeyboardFocused()
{
    WindowsFixture& f = *game_;
    showActive();
    QTRY_COMPARE(QApplication::focusWidget(), f.tile(1));
    QVERIFY(showsPlainPart(1));

    QTest::keyClick(f.tile(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.tile(2));
    QVERIFY(!showsPlainPart(2));
    QVERIFY(showsPlainPart(1));
    QTest::keyClick(f.tile(2), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.tile(1));
    QVERIFY(!showsPlainPart(1));
    QVERIFY(showsPlainPart(2));

    // The menu bar walked by keyboard (Alt, then Escape), a menu opened and
    // closed, and another window give the focus back with its frame.
    QTest::keyClick(&f.mainWindow(), Qt::Key_Alt, Qt::AltModifier);
    QTRY_VERIFY(f.mainWindow().menuBar()->activeAction());
    QVERIFY(!f.tile(1)->hasFocus());
    QVERIFY(showsPlainPart(1));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    QTRY_VERIFY(!f.mainWindow().menuBar()->activeAction());
    QTRY_COMPARE(QApplication::focusWidget(), f.tile(1));
    QVERIFY(!showsPlainPart(1));
    QMenu* game = f.mainWindow().menuBar()->actions().first()->menu();
    game->popup(f.mainWindow().mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(QApplication::activePopupWidget() == game);
    game->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(QApplication::focusWidget(), f.tile(1));
    QVERIFY(!showsPlainPart(1));
    f.setupWindow().show();
    f.setupWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.setupWindow()));
    QVERIFY(showsPlainPart(1));
    f.setupWindow().hide();
    showActive();
    QTRY_COMPARE(QApplication::focusWidget(), f.tile(1));
    QVERIFY(!showsPlainPart(1));

    // A click on the focused tile, or on another, takes the frame away.
    clickTile(1);
    QVERIFY(showsPlainPart(1));
    QTest::keyClick(f.tile(1), Qt::Key_Tab);
    QVERIFY(!showsPlainPart(2));
    clickTile(3);
    QCOMPARE(QApplication::focusWidget(), f.tile(3));
    QVERIFY(showsPlainPart(3));
    QVERIFY(showsPlainPart(2));
}

void MainWindowTest::hintMarksTileStartingShortestSolution()
{
    WindowsFixture& f = *game_;
    showActive();
    QTest::keyClick(&f.mainWindow(), Qt::Key_T, Qt::ControlModifier);  // no game: no mark
    QCOMPARE(markedTile(), 0);

    // Tile 8 right, tile 5 down: only tile 5 going back up shortens the way.
    f.shuffle(QStringLiteral("0"));
    pressArrows(&f.mainWindow(), QStringLiteral("RD"));
    QTest::keyClick(&f.mainWindow(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(markedTile(), 5);
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("2"));
    // A black, yellow and black frame around the tile's own picture.
    const QImage marked = f.tile(5)->grab().toImage();
    const QColor picture = f.tileImage(5)->grab().toImage().pixelColor(50, 50);
    for (const QPoint& edge : {QPoint(0, 50), QPoint(50, 0), QPoint(99, 50), QPoint(50, 99)})
        QCOMPARE(marked.pixelColor(edge), QColor(Qt::black));
    QCOMPARE(marked.pixelColor(3, 50), QColor(Qt::yellow));
    QCOMPARE(marked.pixelColor(6, 50), QColor(Qt::black));
    QCOMPARE(marked.pixelColor(50, 50), picture);
    QTRY_COMPARE(markedTile(), 0);  // gone after about a second

    // Shuffled boards: moving the marked tile brings the board a move nearer.
    const std::deque<int> walks[] = {{0}, {99, 99}, {0, 99}, {99, 0, 99, 40}, {99, 0, 99, 40, 99, 0, 60}};
    for (const std::deque<int>& walk : walks) {
        f.random.values = walk;
        f.shuffle(QString::number(walk.size()));
        const Game before = f.session().game();
        const int distance = shortestSolution(before).value().length;
        f.mainWindow().hintAction()->trigger();
        const int tile = markedTile();
        QVERIFY(tile >= 1 && tile <= 8);
        QCOMPARE(f.session().game().tileColumn, before.tileColumn);
        QCOMPARE(f.session().game().tileRow, before.tileRow);
        QCOMPARE(f.moveCounter()->text(), QStringLiteral("0"));
        Game after = before;
        QVERIFY(after.click(tile) == MoveOutcome::Moved);
        QCOMPARE(shortestSolution(after).value().length, distance - 1);
    }
}

void MainWindowTest::hintedWinRecordsSuffixUntilNextShuffle()
{
    WindowsFixture& f = *game_;
    f.type(f.playerNameField(), QStringLiteral("Hráč"));
    showActive();
    f.shuffle(QStringLiteral("0"));
    pressArrows(&f.mainWindow(), QStringLiteral("R"));
    f.mainWindow().hintAction()->trigger();
    QCOMPARE(markedTile(), 8);
    pressArrows(&f.mainWindow(), QStringLiteral("L"));
    QCOMPARE(markedTile(), 0);  // the board changed under it
    QCOMPARE(f.scoreList()->item(0)->text(), QStringLiteral("0002 - Hráč (s nápovědou)"));
    QVERIFY(f.readFile(QStringLiteral("Dlazko.rek"))
                .startsWith("0002 - Hr\xE1\xE8 (s n\xE1pov\xEC" "dou)\r\n0050 - TOLVAN\r\n"));

    f.shuffle(QStringLiteral("0"));
    pressArrows(&f.mainWindow(), QStringLiteral("RL"));
    QCOMPARE(f.scoreList()->count(), 13);
    QCOMPARE(f.scoreList()->item(0)->text(), QStringLiteral("0002 - Hráč"));
    QVERIFY(f.readFile(QStringLiteral("Dlazko.rek"))
                .startsWith("0002 - Hr\xE1\xE8\r\n0002 - Hr\xE1\xE8 (s n\xE1pov\xEC" "dou)\r\n0050 - TOLVAN\r\n"));
}

void MainWindowTest::counterToolTipTellsShortestSolution_data()
{
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("solved") << "" << "Nejkratší cesta k cíli: 0 tahů";
    QTest::newRow("one move") << "R" << "Nejkratší cesta k cíli: 1 tah";
    QTest::newRow("two moves") << "RD" << "Nejkratší cesta k cíli: 2 tahy";
    QTest::newRow("three moves") << "RDR" << "Nejkratší cesta k cíli: 3 tahy";
    QTest::newRow("four moves") << "RDRD" << "Nejkratší cesta k cíli: 4 tahy";
    QTest::newRow("five moves") << "RDRDL" << "Nejkratší cesta k cíli: 5 tahů";
}

void MainWindowTest::counterToolTipTellsShortestSolution()
{
    QFETCH(QString, arrows);
    QFETCH(QString, toolTip);
    WindowsFixture& f = *game_;
    showActive();
    QCOMPARE(counterToolTip(), QString());  // no game yet
    f.shuffle(QStringLiteral("0"));
    pressArrows(&f.mainWindow(), arrows);
    QCOMPARE(counterToolTip(), toolTip);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), toolTip);
}

void MainWindowTest::counterToolTipAfterWinTellsShuffledPosition()
{
    // The old windows go first: ending after the new ones started, they would
    // take the working folder and the error sink back from them.
    game_.reset();
    game_ = std::make_unique<WindowsFixture>(WindowsFixture::Start::Later);
    WindowsFixture& f = *game_;
    f.createWindows(nullptr, &random_);
    QVERIFY(f.session().startUp());
    showActive();
    // From the gap in cell 9, r = 0 slides tile 8 right and then r = 99 tile 5 down.
    random_.values = {0, 99};
    f.shuffle(QStringLiteral("2"));
    pressArrows(&f.mainWindow(), QStringLiteral("RLUL"));  // tile 4 out and back, tiles 5 and 8 home
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0004"));
    QCOMPARE(f.scoreList()->item(0)->text(), QStringLiteral("0004 - TOLVAN"));
    // The mouse resting on the counter shows the tooltip.
    QTest::mouseMove(f.moveCounter(), f.moveCounter()->rect().center());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Zamíchaná pozice šla složit za 2 tahy"));
    QCOMPARE(counterToolTip(), QStringLiteral("Zamíchaná pozice šla složit za 2 tahy"));
    f.mainWindow().giveUpAction()->trigger();
    QCOMPARE(counterToolTip(), QString());
}

// The bar skips repainting a change it judges too small; what the screen
// shows must follow every change of one cell all the same.
void MainWindowTest::progressBarShowsEverySingleCellChange()
{
    WindowsFixture& f = *game_;
    showActive();
    f.shuffle(QStringLiteral("0"));
    const struct {
        Qt::Key key;
        int cellsInPlace;
    } pushes[] = {
        {Qt::Key_Right, 7}, {Qt::Key_Down, 6}, {Qt::Key_Right, 5}, {Qt::Key_Down, 4}, {Qt::Key_Up, 5}, {Qt::Key_Left, 6},
    };
    QImage drawn = f.progressBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTRY_COMPARE(barOnScreen(), drawn);
    for (const auto& push : pushes) {
        QTest::keyClick(&f.mainWindow(), push.key);
        QCOMPARE(f.progressBar()->value(), push.cellsInPlace);
        const QImage before = drawn;
        drawn = f.progressBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(drawn != before);
        QTRY_COMPARE(barOnScreen(), drawn);
    }
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
