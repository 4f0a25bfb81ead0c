#include "BoardView.h"

#include "Announcer.h"
#include "BackgroundSquare.h"
#include "CellsInPlaceBar.h"
#include "ClickableImage.h"
#include "Placing.h"
#include "Game.h"
#include "Geometry.h"
#include "HintMark.h"
#include "Tile.h"

#include <utility>

namespace dlazko {

namespace {
// Reaches past the largest square, that of a game with its seams open.
constexpr int ViewSide = 2 * BoardOrigin + 3 * TileSize + 2 * PlaySeam;

// A tile's home cell in pixels from the board's corner.
QPoint homeOffset(int tile)
{
    return QPoint(TileSize * (homeColumn(tile) - 1), TileSize * (homeRow(tile) - 1));
}

// The tile-sized part of the picture from origin on, cut out so that no
// pixel beyond it shows when the tile is scaled. Where the picture ends
// sooner the part is smaller, and the board's background shows beyond it.
QPixmap picturePart(const QImage& picture, const QPoint& origin)
{
    const QRect part = QRect(origin, QSize(TileSize, TileSize)) & picture.rect();
    // copy() of an empty rectangle would copy the whole picture.
    return part.isEmpty() ? QPixmap() : QPixmap::fromImage(picture.copy(part));
}

// The cell, numbered in reading order, that a tile is shown in: where the
// rules hold it during a game, its own cell while the picture is whole.
int shownCell(const Game& game, int tile)
{
    if (game.stage() != Stage::Playing)
        return tile;
    if (tile == TileCount)
        return CellNumber[game.gapColumn][game.gapRow];
    return game.cellOf(tile);
}

QString tileName(int tile, int cell, bool gap)
{
    if (gap)
        return QStringLiteral("Mezera v poli %1").arg(cell);
    if (cell == tile)
        return QStringLiteral("Dílek %1 v poli %1, na svém místě").arg(tile);
    return QStringLiteral("Dílek %1 v poli %2, patří do pole %1").arg(tile).arg(cell);
}
}  // namespace

BoardView::BoardView(const QImage& picture, QWidget* parent) : QWidget(parent)
{
    setGeometry(0, 0, ViewSide, ViewSide);
    backgroundSquare_ = placed(new BackgroundSquare(this), QStringLiteral("backgroundSquare"), QRect(5, 7, 310, 311));
    for (int n = 1; n <= TileCount; ++n) {
        // The designer's 3 x 3 grid until the start-up lays the board out.
        auto* tile = placed(new Tile(tileName(n, n, false), this), QStringLiteral("tile%1").arg(n),
                            QRect(QPoint(BoardOrigin, BoardOrigin) + homeOffset(n), QSize(TileSize, TileSize)));
        placed(tile->image(), QStringLiteral("tileImage%1").arg(n), QRect(0, 0, TileSize, TileSize));
        connect(tile, &Tile::clicked, this, [this, n] { emit tileClicked(n); });
        tiles_[n - 1] = tile;
    }
    tiles_[0]->image()->setPixmap(picturePart(picture, QPoint()));
    hintMark_ = new HintMark(this);
    hintMark_->setObjectName(QStringLiteral("hintMark"));
    announcer_ = new Announcer(this);
    announcer_->setObjectName(QStringLiteral("announcer"));
    // The board takes the window's focus first, tile 1 for it.
    setFocusProxy(tiles_[0]);
}

void BoardView::showBoard(const Game& game, const QImage& picture)
{
    // A hint names a tile of the board as it was.
    hintMark_->hide();
    switch (game.stage()) {
    case Stage::NotStarted:
        break;
    case Stage::Ready:
        frame(game, picture);
        break;
    case Stage::Playing:
        layOutTiles(game, PlaySeam);
        break;
    case Stage::Assembled:
        layOutTiles(game, 0);
        break;
    }
    nameTiles(game);
    if (told_.isEmpty())
        return;
    // What the bar beside the board shows, which is otherwise heard only as
    // a percentage; a win says it all.
    if (game.stage() == Stage::Playing)
        told_ << cellsInPlaceName(game.cellsInPlace()) + u'.';
    announcer_->announce(std::exchange(told_, {}).join(u' '));
}

void BoardView::nameTiles(const Game& game)
{
    const bool playing = game.stage() == Stage::Playing;
    for (int n = 1; n <= TileCount; ++n) {
        const bool gap = playing && n == TileCount;
        tiles_[n - 1]->describe(tileName(n, shownCell(game, n), gap), gap);
    }
}

void BoardView::tellMove(int tile, int cell, int moveCount)
{
    told_ << QStringLiteral("Tah %1: dílek %2 do pole %3%4.")
                 .arg(moveCount)
                 .arg(tile)
                 .arg(cell)
                 .arg(cell == tile ? QStringLiteral(", na svém místě") : QString());
}

void BoardView::tellShuffle(int gapCell)
{
    told_ << QStringLiteral("Zamícháno, mezera v poli %1.").arg(gapCell);
}

void BoardView::tellWin(int moveCount, int rank)
{
    told_ << QStringLiteral("Obrázek je složený, počet tahů %1.").arg(moveCount);
    told_ << (rank > 0 ? QStringLiteral("%1. místo v tabulce nejlepších.").arg(rank)
                       : QStringLiteral("Do tabulky nejlepších se výsledek nevešel."));
}

void BoardView::layOutTiles(const Game& game, int seam)
{
    const bool playing = game.stage() == Stage::Playing;
    const int step = TileSize + seam;
    for (int n = 1; n <= TileCount; ++n) {
        // Tile 9's hidden panel stands in the gap, where a screen reader finds it.
        const bool gap = playing && n == TileCount;
        const int column = gap ? game.gapColumn : playing ? game.tileColumn[n] : homeColumn(n);
        const int row = gap ? game.gapRow : playing ? game.tileRow[n] : homeRow(n);
        tiles_[n - 1]->move(BoardOrigin + step * (column - 1), BoardOrigin + step * (row - 1));
    }
    // The gap's panel hides; the focus it had stays on the board.
    if (playing && tiles_[TileCount - 1]->hasFocus())
        tiles_[0]->setFocus();
    tiles_[TileCount - 1]->setVisible(!playing);
    // The square reaches from the window's corner to tile 9's home cell.
    const int side = BoardOrigin + 2 * step + TileSize;
    backgroundSquare_->resize(side, side);
}

void BoardView::frame(const Game& game, const QImage& picture)
{
    layOutTiles(game, 0);
    const QPoint first = tiles_[0]->pos();
    const QRect last = tiles_[TileCount - 1]->geometry();
    backgroundSquare_->resize(last.right() + 1 + first.x() - 2 * backgroundSquare_->x(),
                              last.bottom() + 1 + first.y() - 2 * backgroundSquare_->y());
    showPicture(picture, true);
}

void BoardView::showPicture(const QImage& picture, bool framed)
{
    for (int n = 1; n <= TileCount; ++n)
        tiles_[n - 1]->image()->setPixmap(picturePart(picture, framed ? homeOffset(n) : QPoint()));
}

void BoardView::showHint(int tile, int cell)
{
    hintMark_->showOn(tiles_[tile - 1]);
    announcer_->announce(QStringLiteral("Poradit tah: dílek %1 v poli %2.").arg(tile).arg(cell));
}

void BoardView::setBackgroundColour(const QColor& colour)
{
    backgroundSquare_->setBrushColour(colour);
}

int BoardView::squareRight() const
{
    return backgroundSquare_->x() + backgroundSquare_->width();
}

}  // namespace dlazko
