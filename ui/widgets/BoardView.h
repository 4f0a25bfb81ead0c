#pragma once

#include "Constants.h"

#include <QStringList>
#include <QWidget>
#include <array>

namespace dlazko {

class Announcer;
class BackgroundSquare;
class Game;
class HintMark;
class Tile;

// The board as the player sees it: the background square, the nine tiles
// with their parts of the picture and the hint's mark. It draws the state it
// is given and reports clicks on tiles; it sits in its parent's top-left
// corner, so its children's places are the parent's design pixels. For a
// screen reader each tile is named by where it stands, and a shuffle, a
// move, a hint and a win are announced. Tab walks the tiles, which take the
// focus from tile 1 on. It keeps nothing of the board.
class BoardView : public QWidget {
    Q_OBJECT
public:
    // Until the start-up, tile 1 shows the picture's top-left corner.
    explicit BoardView(const QImage& picture, QWidget* parent = nullptr);

    // Lays the tiles out as the rules hold them: framed by the start-up's
    // layout when the board is ready (showing the picture), seams open while
    // a game is played, the picture whole once assembled. A shown hint goes;
    // the move and the win told since the last layout are announced.
    void showBoard(const Game& game, const QImage& picture);
    // A new game with the gap in gapCell.
    void tellShuffle(int gapCell);
    // A tile slid into the cell, counted as move moveCount; during a game
    // the cells in place are told with it.
    void tellMove(int tile, int cell, int moveCount);
    // rank 0: the result is not in the score table.
    void tellWin(int moveCount, int rank);
    // Each image shows its own part of the picture once the board is framed,
    // before that the picture's top-left corner.
    void showPicture(const QImage& picture, bool framed);
    // Marks the tile for a moment and names it, and its cell, to a screen reader.
    void showHint(int tile, int cell);
    void setBackgroundColour(const QColor& colour);
    // Where the background square ends on the right, in the parent's pixels.
    int squareRight() const;

signals:
    void tileClicked(int tile);

private:
    // Lays the tiles out from the board, seam pixels apart, and sizes the
    // background square to them; tile 9 shows only when no game is played.
    void layOutTiles(const Game& game, int seam);
    // The start-up's layout: the square framing the board evenly.
    void frame(const Game& game, const QImage& picture);
    // Names the tiles by the cells they are shown in.
    void nameTiles(const Game& game);

    BackgroundSquare* backgroundSquare_;
    std::array<Tile*, TileCount> tiles_;
    HintMark* hintMark_;
    Announcer* announcer_;
    // What a shuffle, a move and a win told, announced together with the
    // board they led to.
    QStringList told_;
};

}  // namespace dlazko
