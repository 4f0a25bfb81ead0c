#include "BoardView.h"

#include "BackgroundSquare.h"
#include "ClickableImage.h"
#include "Look.h"
#include "Placing.h"
#include "Game.h"
#include "Geometry.h"
#include "HintMark.h"

#include <QFrame>
#include <QPainter>

namespace dlazko {

namespace {
// Reaches past the largest square, that of a game with its seams open.
constexpr int ViewSide = 2 * BoardOrigin + 3 * TileSize + 2 * PlaySeam;

// A tile's home cell in pixels from the board's corner.
QPoint homeOffset(int tile)
{
    return QPoint(TileSize * (homeColumn(tile) - 1), TileSize * (homeRow(tile) - 1));
}

}  // namespace

// A tile's image: the tile-sized part of the picture from its origin on,
// drawn from the picture itself, so that the nine tiles share the picture
// instead of each keeping a copy of its part. Where the picture ends sooner
// the part is smaller, and the board's background shows beyond it.
class TileImage : public ClickableImage {
public:
    using ClickableImage::ClickableImage;

    void showPart(const QPixmap& picture, const QPoint& origin)
    {
        picture_ = picture;
        origin_ = origin;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Only the part is drawn, so no pixel beyond it shows when the tile is scaled.
        const QRect part = QRect(origin_, QSize(TileSize, TileSize)) & picture_.rect();
        if (part.isEmpty())
            return;
        QPainter painter(this);
        painter.drawPixmap(QPoint(), picture_, part);
    }

private:
    QPixmap picture_;
    QPoint origin_;
};

BoardView::BoardView(const QPixmap& picture, QWidget* parent) : QWidget(parent)
{
    setGeometry(0, 0, ViewSide, ViewSide);
    backgroundSquare_ = placed(new BackgroundSquare(this), QStringLiteral("backgroundSquare"), QRect(5, 7, 310, 311));
    for (int n = 1; n <= TileCount; ++n) {
        // The designer's 3 x 3 grid until the start-up lays the board out.
        auto* tile = placed(new QFrame(this), QStringLiteral("tile%1").arg(n),
                            QRect(QPoint(BoardOrigin, BoardOrigin) + homeOffset(n), QSize(TileSize, TileSize)));
        auto* image = placed(new TileImage(tile), QStringLiteral("tileImage%1").arg(n),
                             QRect(0, 0, TileSize, TileSize));
        connect(image, &ClickableImage::clicked, this, [this, n] { emit tileClicked(n); });
        tiles_[n - 1] = tile;
        tileImages_[n - 1] = image;
    }
    tileImages_[0]->showPart(picture, QPoint());
    hintMark_ = new HintMark(this);
    hintMark_->setObjectName(QStringLiteral("hintMark"));
}

void BoardView::showBoard(const Game& game, const QPixmap& picture)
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
}

void BoardView::layOutTiles(const Game& game, int seam)
{
    const bool playing = game.stage() == Stage::Playing;
    const int step = TileSize + seam;
    for (int n = 1; n <= TileCount; ++n) {
        const int column = playing ? game.tileColumn[n] : homeColumn(n);
        const int row = playing ? game.tileRow[n] : homeRow(n);
        tiles_[n - 1]->move(BoardOrigin + step * (column - 1), BoardOrigin + step * (row - 1));
    }
    tiles_[TileCount - 1]->setVisible(!playing);
    // The square reaches from the window's corner to tile 9's home cell.
    const int side = BoardOrigin + 2 * step + TileSize;
    backgroundSquare_->resize(side, side);
}

void BoardView::frame(const Game& game, const QPixmap& picture)
{
    layOutTiles(game, 0);
    const QPoint first = tiles_[0]->pos();
    const QRect last = tiles_[TileCount - 1]->geometry();
    backgroundSquare_->resize(last.right() + 1 + first.x() - 2 * backgroundSquare_->x(),
                              last.bottom() + 1 + first.y() - 2 * backgroundSquare_->y());
    showPicture(picture, true);
}

void BoardView::showPicture(const QPixmap& picture, bool framed)
{
    for (int n = 1; n <= TileCount; ++n)
        tileImages_[n - 1]->showPart(picture, framed ? homeOffset(n) : QPoint());
}

void BoardView::showHint(int tile)
{
    hintMark_->showOn(tiles_[tile - 1]);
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
