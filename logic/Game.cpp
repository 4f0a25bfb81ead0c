#include "Game.h"

#include <algorithm>

namespace dlazko {

int clampShuffleCount(int count)
{
    return std::clamp(count, MinShuffleCount, MaxShuffleCount);
}

int shuffleStepsFor(int count)
{
    if (count <= MaxShuffleSteps)
        return count;
    return MaxShuffleSteps + count % 2;
}

void Game::reset()
{
    for (int n = 1; n <= TileCount; ++n) {
        tileColumn[n] = static_cast<std::uint8_t>(homeColumn(n));
        tileRow[n] = static_cast<std::uint8_t>(homeRow(n));
    }
    gapColumn = 3;
    gapRow = 3;
    moveLock = true;
}

void Game::startUp()
{
    gameActive = false;
    reset();
    stage_ = Stage::Ready;
}

MoveOutcome Game::tryMove(int tile)
{
    if (moveLock)
        return MoveOutcome::Locked;

    bool moved = false;
    const int cell = cellOf(tile);

    if (!moved && tileColumn[tile] + 1 == gapColumn && tileRow[tile] == gapRow
        && cell != 3 && cell != 6 && cell != 9) {
        tileColumn[tile] += 1;
        gapColumn -= 1;
        moved = true;
    }
    if (!moved && tileColumn[tile] - 1 == gapColumn && tileRow[tile] == gapRow
        && cell != 1 && cell != 4 && cell != 7) {
        tileColumn[tile] -= 1;
        gapColumn += 1;
        moved = true;
    }
    if (!moved && tileColumn[tile] == gapColumn && tileRow[tile] + 1 == gapRow
        && cell != 7 && cell != 8 && cell != 9) {
        tileRow[tile] += 1;
        gapRow -= 1;
        moved = true;
    }
    if (!moved && tileColumn[tile] == gapColumn && tileRow[tile] - 1 == gapRow
        && cell != 1 && cell != 2 && cell != 3) {
        tileRow[tile] -= 1;
        gapRow += 1;
        moved = true;
    }

    if (moved) {
        moveCount += 1;
        moveLock = true;
    }
    counting_ = true;
    return moved ? MoveOutcome::Moved : MoveOutcome::Stayed;
}

MoveOutcome Game::click(int tile)
{
    if (gameActive)
        moveLock = false;
    return tryMove(tile);
}

Game::Side Game::shuffleDirection(int gapCell, int r)
{
    using S = Side;
    // Columns: r in 0..24, 25..33, 34..49, 50..66, 67..74, 75..99.
    static const Side table[10][6] = {
        {},
        {S::Right, S::Right, S::Right, S::Below, S::Below, S::Below},  // 1 top left
        {S::Right, S::Right, S::Left, S::Left, S::Below, S::Below},    // 2 top middle
        {S::Left, S::Left, S::Left, S::Below, S::Below, S::Below},     // 3 top right
        {S::Right, S::Right, S::Below, S::Below, S::Above, S::Above},  // 4 middle left
        {S::Right, S::Left, S::Left, S::Below, S::Below, S::Above},    // 5 centre
        {S::Left, S::Left, S::Below, S::Below, S::Above, S::Above},    // 6 middle right
        {S::Right, S::Right, S::Right, S::Above, S::Above, S::Above},  // 7 bottom left
        {S::Right, S::Right, S::Left, S::Left, S::Above, S::Above},    // 8 bottom middle
        {S::Left, S::Left, S::Left, S::Above, S::Above, S::Above},     // 9 bottom right
    };
    const int column = r < 25 ? 0 : r < 34 ? 1 : r < 50 ? 2 : r < 67 ? 3 : r < 75 ? 4 : 5;
    return table[gapCell][column];
}

void Game::shuffle(RandomSource& random, int count)
{
    reset();
    gameActive = false;
    stage_ = Stage::Playing;
    moveLock = false;
    moveCount = 0;

    const int steps = shuffleStepsFor(count);
    for (int step = 0; step < steps; ++step)
        shuffleStep(random.draw0to99());
    // Every step's check would find the board as the last one does; no game
    // is active, so none of them can win.
    if (steps > 0)
        checkCompletion();

    moveCount = 0;
    counting_ = true;
    wonSinceShuffle_ = false;
    gameActive = true;
    moveLock = false;
}

void Game::shuffleStep(int r)
{
    int col = gapColumn;
    int row = gapRow;
    switch (shuffleDirection(CellNumber[gapColumn][gapRow], r)) {
    case Side::Right: col += 1; break;
    case Side::Left: col -= 1; break;
    case Side::Below: row += 1; break;
    case Side::Above: row -= 1; break;
    }
    for (int t = 1; t < TileCount; ++t) {
        if (tileColumn[t] == col && tileRow[t] == row)
            tryMove(t);
    }
    moveLock = false;
}

void Game::giveUp()
{
    moveLock = true;
    gameActive = false;
    stage_ = Stage::Assembled;
}

bool Game::cellIsHome(int cell) const
{
    if (cell == 9)
        return CellNumber[gapColumn][gapRow] == 9;
    return cellOf(cell) == cell;
}

int Game::cellsInPlace() const
{
    int count = 0;
    for (int n = 1; n <= TileCount; ++n)
        count += inPlace_[n] ? 1 : 0;
    return count;
}

bool Game::checkCompletion()
{
    for (int n = 1; n <= TileCount; ++n)
        inPlace_[n] = cellIsHome(n);
    if (cellsInPlace() != TileCount || !gameActive)
        return false;
    stage_ = Stage::Assembled;
    gameActive = false;
    moveLock = true;
    wonSinceShuffle_ = true;
    return true;
}

int tileToSlide(const Game& game, Slide direction)
{
    int column = game.gapColumn;
    int row = game.gapRow;
    switch (direction) {
    case Slide::Left: column += 1; break;
    case Slide::Right: column -= 1; break;
    case Slide::Up: row += 1; break;
    case Slide::Down: row -= 1; break;
    }
    // Tile 9 is out of the board while the gap stands anywhere.
    for (int tile = 1; tile < TileCount; ++tile) {
        if (game.tileColumn[tile] == column && game.tileRow[tile] == row)
            return tile;
    }
    return 0;
}

}  // namespace dlazko
