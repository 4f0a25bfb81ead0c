#include "MainWindow.h"

#include "ArrowKeys.h"
#include "BackgroundSquare.h"
#include "Choosers.h"
#include "ClickableImage.h"
#include "Design.h"
#include "GameSession.h"
#include "Geometry.h"
#include "HintMark.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace dlazko {

namespace {
// The window's content below the menu bar, in design pixels.
constexpr int ClientWidth = 514;
constexpr int ClientHeight = 327;
constexpr int RankCount = 14;
constexpr int ListItemHeight = 16;

// Design columns and rows of the in-place indicators.
constexpr int IndicatorColumns[3] = {460, 476, 492};
constexpr int IndicatorRows[3] = {9, 25, 41};

// Column and row (0..2) of a tile's home cell.
int homeColumn(int tile) { return (tile - 1) % 3; }
int homeRow(int tile) { return (tile - 1) / 3; }

// The tile-sized part of the picture from origin on, cut out so that no
// pixel beyond it shows when the tile is scaled. Where the picture ends
// sooner the part is smaller, and the board's background shows beyond it.
QPixmap picturePart(const QPixmap& picture, const QPoint& origin)
{
    const QRect part = QRect(origin, QSize(TileSize, TileSize)) & picture.rect();
    // copy() of an empty rectangle would copy the whole picture.
    return part.isEmpty() ? QPixmap() : picture.copy(part);
}

// "1 tah", "2 tahy", "5 tahů": Czech counts moves in three forms.
QString movesPhrase(int moves)
{
    if (moves == 1)
        return QStringLiteral("1 tah");
    if (moves >= 2 && moves <= 4)
        return QStringLiteral("%1 tahy").arg(moves);
    return QStringLiteral("%1 tahů").arg(moves);
}
}  // namespace

MainWindow::MainWindow(GameSession& session, PictureChooser& pictureChooser, ColourChooser& colourChooser,
                       QWidget* parent)
    : QMainWindow(parent), session_(session), pictureChooser_(pictureChooser), colourChooser_(colourChooser)
{
    setWindowTitle(QStringLiteral("Tahovnice"));
    setWindowIcon(programIcon());
    setFont(designFont(13));

    auto* client = new QWidget(this);
    client->setMinimumSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    buildBoard(client);
    buildSideColumn(client);
    buildMenu();
    hintMark_ = new HintMark(client);
    hintMark_->setObjectName(QStringLiteral("hintMark"));
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    move(MainWindowDesignPlace);

    connect(&session_, &GameSession::boardChanged, this, &MainWindow::showBoard);
    connect(&session_, &GameSession::scoresChanged, this, &MainWindow::showScores);
    connect(&session_, &GameSession::pictureChanged, this, &MainWindow::showPicture);
    connect(&session_, &GameSession::backgroundColourChanged, this,
            [this](std::int32_t colour) { backgroundSquare_->setBrushColor(colorFromValue(colour)); });
    connect(&session_, &GameSession::soundChanged, soundAction_, &QAction::setChecked);
    connect(&session_, &GameSession::soundUnavailable, this, [this] { soundAction_->setEnabled(false); });
    connect(&session_, &GameSession::previewChanged, previewAction_, &QAction::setChecked);
    connect(&session_, &GameSession::hintGiven, this, [this](int tile) { hintMark_->showOn(tiles_[tile - 1]); });
    new ArrowKeys(*this, *menuBar(), [this](Slide direction) { session_.slideTile(direction); });
    // The counter is disabled, and its tooltip event comes only this way.
    qApp->installEventFilter(this);
}

void MainWindow::buildBoard(QWidget* client)
{
    backgroundSquare_ = placed(new BackgroundSquare(client), QStringLiteral("backgroundSquare"), QRect(5, 7, 310, 311));

    topLine_ = new QFrame(client);
    topLine_->setFrameShape(QFrame::HLine);
    topLine_->setFrameShadow(QFrame::Sunken);
    topLine_->setGeometry(0, 0, ClientWidth, 2);

    for (int n = 1; n <= 9; ++n) {
        // The designer's 3 x 3 grid until the start-up lays the board out.
        auto* tile = placed(new QFrame(client), QStringLiteral("tile%1").arg(n),
                            QRect(BoardOrigin + TileSize * homeColumn(n), BoardOrigin + TileSize * homeRow(n),
                                  TileSize, TileSize));
        auto* image = placed(new ClickableImage(tile), QStringLiteral("tileImage%1").arg(n),
                             QRect(0, 0, TileSize, TileSize));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        connect(image, &ClickableImage::clicked, this, [this, n] { session_.clickTile(n); });
        tiles_[n - 1] = tile;
        tileImages_[n - 1] = image;
    }
    tileImages_[0]->setPixmap(picturePart(session_.picture(), QPoint()));
}

void MainWindow::buildSideColumn(QWidget* client)
{
    movesLabel_ = new QLabel(QStringLiteral("Počet tahů:"), client);
    movesLabel_->setObjectName(QStringLiteral("movesLabel"));
    movesLabel_->move(336, 6);
    movesLabel_->adjustSize();
    scoresLabel_ = new QLabel(QStringLiteral("Tabulka nejlepších"), client);
    scoresLabel_->setObjectName(QStringLiteral("scoresLabel"));
    scoresLabel_->move(329, 62);
    scoresLabel_->adjustSize();

    progressBar_ = placed(new QProgressBar(client), QStringLiteral("progressBar"), QRect(448, 9, 9, 48));
    progressBar_->setOrientation(Qt::Vertical);
    progressBar_->setTextVisible(false);
    progressBar_->setRange(0, 9);
    progressBar_->setValue(9);
    QPalette barPalette = progressBar_->palette();
    barPalette.setColor(QPalette::Highlight, Qt::blue);
    progressBar_->setPalette(barPalette);

    moveCounter_ = placed(new QLineEdit(client), QStringLiteral("moveCounter"), QRect(329, 25, 104, 28));
    moveCounter_->setEnabled(false);
    moveCounter_->setReadOnly(true);
    moveCounter_->setFont(designFont(18, true));
    // Disabled so that it takes no focus and no typing, but it is the score:
    // its digits keep the normal text colour instead of the disabled grey.
    QPalette counterPalette = moveCounter_->palette();
    counterPalette.setColor(QPalette::Disabled, QPalette::Text,
                            counterPalette.color(QPalette::Active, QPalette::Text));
    moveCounter_->setPalette(counterPalette);

    scoreList_ = placed(new QListWidget(client), QStringLiteral("scoreList"), QRect(356, 80, 149, 233));
    scoreList_->setUniformItemSizes(true);

    for (int n = 1; n <= 9; ++n) {
        auto* box = placed(new QCheckBox(client), QStringLiteral("indicator%1").arg(n),
                           QRect(IndicatorColumns[homeColumn(n)], IndicatorRows[homeRow(n)], 18, 16));
        box->setEnabled(false);
        box->setChecked(true);
        indicators_[n - 1] = box;
    }

    rankNumbers_ = placed(new QTextEdit(client), QStringLiteral("rankNumbers"), QRect(329, 80, 24, 233));
    rankNumbers_->setReadOnly(true);
    rankNumbers_->setFocusPolicy(Qt::NoFocus);
    rankNumbers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rankNumbers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rankNumbers_->document()->setDocumentMargin(1);
    QTextCursor cursor(rankNumbers_->document());
    QTextBlockFormat rankFormat;
    rankFormat.setAlignment(Qt::AlignRight);
    rankFormat.setLineHeight(ListItemHeight, QTextBlockFormat::FixedHeight);
    for (int rank = 1; rank <= RankCount; ++rank) {
        if (rank > 1)
            cursor.insertBlock();
        cursor.setBlockFormat(rankFormat);
        cursor.insertText(QString::number(rank));
    }
}

void MainWindow::buildMenu()
{
    auto addItem = [this](QMenu* menu, const QString& caption, const QKeySequence& shortcut) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(shortcut);
        addAction(action);  // shortcuts work while the menu is closed
        return action;
    };

    QMenu* game = menuBar()->addMenu(QStringLiteral("&Dlazko"));
    shuffleAction_ = addItem(game, QStringLiteral("&Zamíchat"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    giveUpAction_ = addItem(game, QStringLiteral("&Složit"), QKeySequence(Qt::CTRL | Qt::Key_S));
    game->addSeparator();
    exitAction_ = addItem(game, QStringLiteral("&Konec"), QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* settings = menuBar()->addMenu(QStringLiteral("N&astavení"));
    colourAction_ = addItem(settings, QStringLiteral("&Barvy pozadí"), QKeySequence(Qt::CTRL | Qt::Key_B));
    pictureAction_ = addItem(settings, QStringLiteral("&Obrázku"), QKeySequence(Qt::CTRL | Qt::Key_O));
    // A checkable action flips its own check mark when it is clicked or its
    // shortcut is pressed; the session follows it.
    soundAction_ = addItem(settings, QStringLiteral("Z&vuk"), QKeySequence(Qt::CTRL | Qt::Key_V));
    soundAction_->setCheckable(true);
    soundAction_->setChecked(true);
    previewAction_ = addItem(settings, QStringLiteral("U&kazovat celý obrázek"), QKeySequence(Qt::CTRL | Qt::Key_K));
    previewAction_->setCheckable(true);
    previewAction_->setChecked(true);
    settings->addSeparator();
    setupAction_ = addItem(settings, QStringLiteral("Set &Up"), QKeySequence(Qt::CTRL | Qt::Key_U));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Nápověda"));
    instructionsAction_ = addItem(help, QStringLiteral("&Help"), QKeySequence(Qt::CTRL | Qt::Key_H));
    hintAction_ = addItem(help, QStringLiteral("&Poradit tah"), QKeySequence(Qt::CTRL | Qt::Key_T));
    help->addSeparator();
    aboutAction_ = addItem(help, QStringLiteral("&About"), QKeySequence());

    connect(shuffleAction_, &QAction::triggered, &session_, &GameSession::shuffle);
    connect(giveUpAction_, &QAction::triggered, &session_, &GameSession::assemble);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::exitRequested);
    connect(colourAction_, &QAction::triggered, this, &MainWindow::chooseColour);
    connect(pictureAction_, &QAction::triggered, this, &MainWindow::choosePicture);
    connect(soundAction_, &QAction::toggled, &session_, &GameSession::setSound);
    connect(previewAction_, &QAction::triggered, &session_, &GameSession::setPreview);
    connect(setupAction_, &QAction::triggered, this, &MainWindow::setupRequested);
    connect(instructionsAction_, &QAction::triggered, this, &MainWindow::instructionsRequested);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(hintAction_, &QAction::triggered, &session_, &GameSession::giveHint);
}

void MainWindow::showBoard()
{
    const Game& game = session_.game();
    // A hint names a tile of the board as it was.
    hintMark_->hide();
    switch (game.stage()) {
    case Stage::NotStarted:
        break;
    case Stage::Ready:
        frameBoard();
        break;
    case Stage::Playing:
        layOutTiles(PlaySeam);
        break;
    case Stage::Assembled:
        layOutTiles(0);
        break;
    }
    moveCounter_->setText(QString::fromStdString(game.counterText()));
    for (int n = 1; n <= 9; ++n)
        indicators_[n - 1]->setChecked(game.inPlace(n));
    progressBar_->setValue(game.cellsInPlace());
    // The bar skips repainting a change it judges too small for its height,
    // which a change of one cell is.
    progressBar_->update();
}

void MainWindow::layOutTiles(int seam)
{
    const Game& game = session_.game();
    const bool playing = game.stage() == Stage::Playing;
    const int step = TileSize + seam;
    for (int n = 1; n <= 9; ++n) {
        const int column = playing ? game.tileColumn[n] - 1 : homeColumn(n);
        const int row = playing ? game.tileRow[n] - 1 : homeRow(n);
        tiles_[n - 1]->move(BoardOrigin + step * column, BoardOrigin + step * row);
    }
    tiles_[8]->setVisible(!playing);
    // The square reaches from the window's corner to tile 9's home cell.
    const int side = BoardOrigin + 2 * step + TileSize;
    backgroundSquare_->resize(side, side);
}

void MainWindow::frameBoard()
{
    layOutTiles(0);
    const QPoint first = tiles_[0]->pos();
    const QRect last = tiles_[8]->geometry();
    backgroundSquare_->resize(last.right() + 1 + first.x() - 2 * backgroundSquare_->x(),
                              last.bottom() + 1 + first.y() - 2 * backgroundSquare_->y());

    const int right = backgroundSquare_->x() + backgroundSquare_->width();
    moveCounter_->move(right + 11, moveCounter_->y());
    rankNumbers_->move(right + 11, rankNumbers_->y());
    scoresLabel_->move(right + 11, scoresLabel_->y());
    scoreList_->move(right + rankNumbers_->width() + 14, scoreList_->y());
    movesLabel_->move(right + 17, movesLabel_->y());
    progressBar_->move(right + moveCounter_->width() + 23, progressBar_->y());
    // Neighbouring indicators overlap by a pixel.
    int column = progressBar_->x() + progressBar_->width() + 3;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            indicators_[3 * r + c]->move(column, indicators_[3 * r + c]->y());
        column += indicators_[c]->width() - 1;
    }

    showPicture(session_.picture());
}

void MainWindow::showScores()
{
    // The list box is far narrower than this; a hand-edited line of millions
    // of characters would be laid out again at every repaint.
    constexpr qsizetype MaxShownLength = 256;
    QStringList shown;
    shown.reserve(session_.scores().items().size());
    for (const QString& entry : session_.scores().items())
        shown << entry.left(MaxShownLength);
    scoreList_->clear();
    scoreList_->addItems(shown);
    for (int i = 0; i < scoreList_->count(); ++i) {
        QListWidgetItem* item = scoreList_->item(i);
        item->setSizeHint(QSize(0, ListItemHeight));
        // The list cuts a long entry short; its tooltip shows it whole.
        item->setToolTip(item->text());
    }
}

void MainWindow::showPicture(const QPixmap& picture)
{
    // Until the start-up lays the board out, every image shows the
    // picture's top-left corner.
    const bool framed = session_.game().stage() != Stage::NotStarted;
    for (int n = 1; n <= 9; ++n) {
        const QPoint origin = framed ? QPoint(TileSize * homeColumn(n), TileSize * homeRow(n)) : QPoint();
        tileImages_[n - 1]->setPixmap(picturePart(picture, origin));
    }
}

void MainWindow::choosePicture()
{
    if (pictureChooser_.choose(this))
        session_.choosePicture(pictureChooser_.fileName);
}

void MainWindow::chooseColour()
{
    if (colourChooser_.choose(this))
        session_.setBackgroundColour(colorValue(colourChooser_.colour));
}

bool MainWindow::event(QEvent* event)
{
    // Closing the error dialog of a failed start-up hands activation back
    // to this window, soon or late; the window asks for it itself, so it
    // comes also where nothing else hands it back. That activation is no
    // return of the player's and does not start the start-up again; the
    // next one, after the player has been elsewhere, does.
    if (event->type() == QEvent::WindowActivate) {
        if (handBackDue_)
            handBackDue_ = false;
        else if (!session_.startUp() && !isActiveWindow()) {
            handBackDue_ = true;
            activateWindow();
        }
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The counter's own handling then shows the text, or nothing when it is empty.
    if (event->type() == QEvent::ToolTip && watched == moveCounter_)
        moveCounter_->setToolTip(counterToolTip());
    return QMainWindow::eventFilter(watched, event);
}

QString MainWindow::counterToolTip() const
{
    // The solver answers here, not at every move: its first answer builds its table.
    if (const auto moves = session_.movesToGoal())
        return QStringLiteral("Nejkratší cesta k cíli: ") + movesPhrase(*moves);
    if (const auto moves = session_.shuffledPositionMoves())
        return QStringLiteral("Zamíchaná pozice šla složit za ") + movesPhrase(*moves);
    return QString();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Where no window manager hands out focus the window asks for it, so the
    // start-up runs all the same.
    if (!session_.hasStartedUp())
        activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    topLine_->resize(width(), topLine_->height());
}

}  // namespace dlazko
