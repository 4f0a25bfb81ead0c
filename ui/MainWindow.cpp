#include "MainWindow.h"

#include "ArrowKeys.h"
#include "BoardView.h"
#include "CellsInPlaceBar.h"
#include "Choosers.h"
#include "Look.h"
#include "Placing.h"
#include "ErrorDialog.h"
#include "GameSession.h"
#include "MoveCounter.h"
#include "ScoreTable.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

namespace dlazko {

namespace {
// The window's content below the menu bar, in design pixels.
constexpr int ClientWidth = 514;
constexpr int ClientHeight = 327;

// Design columns and rows of the in-place indicators, by home cell.
constexpr int IndicatorColumns[3] = {460, 476, 492};
constexpr int IndicatorRows[3] = {9, 25, 41};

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
    boardView_ = new BoardView(session_.settings().picture(), client);
    topLine_ = new QFrame(client);
    topLine_->setFrameShape(QFrame::HLine);
    topLine_->setFrameShadow(QFrame::Sunken);
    topLine_->setGeometry(0, 0, ClientWidth, 2);
    buildSideColumn(client);
    buildMenu();
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    move(MainWindowDesignPlace);

    const GameSettings* settings = &session_.settings();
    connect(&session_, &GameSession::boardChanged, this, &MainWindow::showBoard);
    connect(&session_, &GameSession::tileMoved, boardView_,
            [this](int tile, int, int toCell, int moveCount) { boardView_->tellMove(tile, toCell, moveCount); });
    connect(&session_, &GameSession::shuffled, boardView_, &BoardView::tellShuffle);
    connect(&session_, &GameSession::gameWon, boardView_, &BoardView::tellWin);
    connect(&session_, &GameSession::scoresChanged, this,
            [this] { scoreTable_->showEntries(session_.scores().items()); });
    connect(settings, &GameSettings::pictureChanged, this, &MainWindow::showPicture);
    connect(settings, &GameSettings::backgroundColourChanged, this,
            [this](std::int32_t colour) { boardView_->setBackgroundColour(colourFromValue<QColor>(colour)); });
    connect(settings, &GameSettings::soundChanged, soundAction_, &QAction::setChecked);
    connect(&session_, &GameSession::soundUnavailable, this, [this] { soundAction_->setEnabled(false); });
    connect(settings, &GameSettings::previewChanged, previewAction_, &QAction::setChecked);
    connect(&session_, &GameSession::hintGiven, boardView_, &BoardView::showHint);
    connect(boardView_, &BoardView::tileClicked, &session_, &GameSession::clickTile);
    new ArrowKeys(*this, *menuBar(), [this](Slide direction) { session_.slideTile(direction); });
    boardView_->setFocus();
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

    progressBar_ = placed(new CellsInPlaceBar(client), QStringLiteral("progressBar"), QRect(448, 9, 9, 48));

    moveCounter_ = placed(new MoveCounter(client), QStringLiteral("moveCounter"), QRect(329, 25, 104, 28));
    moveCounter_->setToolTipSource([this] { return counterToolTip(); });
    movesLabel_->setBuddy(moveCounter_);

    scoreTable_ = new ScoreTable(client);
    scoreTable_->setObjectName(QStringLiteral("scoreTable"));
    scoreTable_->move(329, 80);

    for (int n = 1; n <= TileCount; ++n) {
        auto* box = placed(new QCheckBox(client), QStringLiteral("indicator%1").arg(n),
                           QRect(IndicatorColumns[homeColumn(n) - 1], IndicatorRows[homeRow(n) - 1], 18, 16));
        box->setEnabled(false);
        box->setChecked(true);
        box->setAccessibleName(n < TileCount ? QStringLiteral("Dílek %1 na svém místě").arg(n)
                                             : QStringLiteral("Mezera na svém místě"));
        indicators_[n - 1] = box;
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
    // shortcut is pressed; the session follows it. The session's own changes
    // set the mark without being sent back (triggered, not toggled).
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
    connect(giveUpAction_, &QAction::triggered, &session_, &GameSession::giveUp);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::exitRequested);
    connect(colourAction_, &QAction::triggered, this, &MainWindow::chooseColour);
    connect(pictureAction_, &QAction::triggered, this, &MainWindow::choosePicture);
    connect(soundAction_, &QAction::triggered, &session_.settings(), &GameSettings::setSound);
    connect(previewAction_, &QAction::triggered, &session_.settings(), &GameSettings::setPreview);
    connect(setupAction_, &QAction::triggered, this, &MainWindow::setupRequested);
    connect(instructionsAction_, &QAction::triggered, this, &MainWindow::instructionsRequested);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(hintAction_, &QAction::triggered, &session_, &GameSession::giveHint);
}

void MainWindow::showBoard()
{
    const Game& game = session_.game();
    boardView_->showBoard(game, session_.settings().picture());
    if (game.stage() == Stage::Ready)
        placeSideColumn();
    moveCounter_->showMoves(game);
    // A screen reader's review reads the label's line, above the field, with the count.
    const QString movesLine = (movesLabel_->text() + u' ' + moveCounter_->text()).trimmed();
    if (movesLabel_->accessibleName() != movesLine)
        movesLabel_->setAccessibleName(movesLine);
    for (int n = 1; n <= TileCount; ++n)
        indicators_[n - 1]->setChecked(game.inPlace(n));
    progressBar_->showCells(game.cellsInPlace());
}

void MainWindow::placeSideColumn()
{
    const int right = boardView_->squareRight();
    moveCounter_->move(right + 11, moveCounter_->y());
    scoreTable_->move(right + 11, scoreTable_->y());
    scoresLabel_->move(right + 11, scoresLabel_->y());
    movesLabel_->move(right + 17, movesLabel_->y());
    progressBar_->move(right + moveCounter_->width() + 23, progressBar_->y());
    // Neighbouring indicators overlap by a pixel.
    int column = progressBar_->x() + progressBar_->width() + 3;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            indicators_[3 * r + c]->move(column, indicators_[3 * r + c]->y());
        column += indicators_[c]->width() - 1;
    }
}

void MainWindow::showPicture(const QImage& picture)
{
    // Until the start-up lays the board out, every image shows the
    // picture's top-left corner.
    boardView_->showPicture(picture, session_.game().stage() != Stage::NotStarted);
}

void MainWindow::choosePicture()
{
    if (pictureChooser_.choose(this))
        session_.choosePicture(pictureChooser_.fileName);
}

void MainWindow::chooseColour()
{
    if (colourChooser_.choose(this))
        session_.settings().setBackgroundColour(colourValue(colourChooser_.colour));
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

void MainWindow::takeBackActivation()
{
    handBackDue_ = true;
    activateWindow();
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
