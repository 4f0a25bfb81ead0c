#include "Game.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>

namespace dlazko {

int parseShuffleCount(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::size_t digitsStart = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        digitsStart = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digitsStart || i != text.size())
        return DefaultShuffleCount;

    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return DefaultShuffleCount;
    return static_cast<int>(value);
}

int shuffleStepsFor(int count)
{
    if (count <= MaxShuffleSteps)
        return count;
    return MaxShuffleSteps + count % 2;
}

std::string padMoveCount(int moveCount)
{
    std::string text = std::to_string(moveCount);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), '0');
    return text;
}

void Game::reset()
{
    for (int n = 1; n <= TileCount; ++n) {
        TileCol[n] = static_cast<std::uint8_t>((n - 1) % 3 + 1);
        TileRow[n] = static_cast<std::uint8_t>((n - 1) / 3 + 1);
    }
    GapCol = 3;
    GapRow = 3;
    MoveLock = 1;
}

void Game::Posun(int panel, int n)
{
    if (MoveLock != 0)
        return;

    bool moved = false;
    auto cell = [&] { return CellNumber[TileCol[n]][TileRow[n]]; };

    if (!moved && TileCol[n] + 1 == GapCol && TileRow[n] == GapRow
        && cell() != 3 && cell() != 6 && cell() != 9) {
        view_.movePanel(panel, TileStep, 0);
        TileCol[n] += 1;
        GapCol -= 1;
        moved = true;
    }
    if (!moved && TileCol[n] - 1 == GapCol && TileRow[n] == GapRow
        && cell() != 1 && cell() != 4 && cell() != 7) {
        view_.movePanel(panel, -TileStep, 0);
        TileCol[n] -= 1;
        GapCol += 1;
        moved = true;
    }
    if (!moved && TileCol[n] == GapCol && TileRow[n] + 1 == GapRow
        && cell() != 7 && cell() != 8 && cell() != 9) {
        view_.movePanel(panel, 0, TileStep);
        TileRow[n] += 1;
        GapRow -= 1;
        moved = true;
    }
    if (!moved && TileCol[n] == GapCol && TileRow[n] - 1 == GapRow
        && cell() != 1 && cell() != 2 && cell() != 3) {
        view_.movePanel(panel, 0, -TileStep);
        TileRow[n] -= 1;
        GapRow += 1;
        moved = true;
    }

    if (moved) {
        MoveCount += 1;
        MoveLock = 1;
    }
    view_.setCounterText(std::to_string(MoveCount));
    // A sound that fails is reported, but the move is still checked: a
    // winning move must never go unnoticed.
    if (moved && GameActive == 1 && view_.soundEnabled())
        tryPlay(&BoardView::playMoveSound);
    Test();
}

void Game::tileClicked(int n)
{
    if (GameActive == 1)
        MoveLock = 0;
    Posun(Pan(n), n);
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

void Game::shuffle(RandomSource& random)
{
    view_.placeFirstPanelAtOrigin();
    reset();
    GameActive = 0;
    view_.arrangePanels(PlaySeam);
    MoveLock = 0;
    MoveCount = 0;
    view_.setPanelVisible(9, false);

    random.seedFromClock();
    const int steps = shuffleStepsFor(parseShuffleCount(view_.shuffleCountText()));
    for (int step = 0; step < steps; ++step)
        shuffleStep(random.draw0to99());

    MoveCount = 0;
    view_.setCounterText("0");
    GameActive = 1;
    MoveLock = 0;
}

void Game::shuffleStep(int r)
{
    int col = GapCol;
    int row = GapRow;
    switch (shuffleDirection(CellNumber[GapCol][GapRow], r)) {
    case Side::Right: col += 1; break;
    case Side::Left: col -= 1; break;
    case Side::Below: row += 1; break;
    case Side::Above: row -= 1; break;
    }
    for (int t = 1; t <= 8; ++t) {
        if (TileCol[t] == col && TileRow[t] == row)
            Posun(Pan(t), t);
    }
    MoveLock = 0;
}

void Game::assemble()
{
    view_.placeFirstPanelAtOrigin();
    MoveLock = 1;
    GameActive = 0;
    view_.arrangePanels(0);
    view_.setPanelVisible(9, true);
}

void Game::startUp()
{
    GameActive = 0;
    view_.placeFirstPanelAtOrigin();
    reset();
}

bool Game::cellInPlace(int cell) const
{
    if (cell == 9)
        return CellNumber[GapCol][GapRow] == 9;
    return CellNumber[TileCol[cell]][TileRow[cell]] == cell;
}

void Game::Test()
{
    int inPlace = 0;
    for (int n = 1; n <= TileCount; ++n) {
        const bool ok = cellInPlace(n);
        view_.setIndicator(n, ok);
        if (ok)
            ++inPlace;
    }
    view_.setProgress(inPlace);
    if (inPlace == TileCount && GameActive == 1)
        finishGame();
}

void Game::finishGame()
{
    view_.setPanelVisible(9, true);
    view_.arrangePanels(0);
    GameActive = 0;
    MoveLock = 1;
    // A missing applause is reported but must not cost the player the result.
    if (view_.soundEnabled())
        tryPlay(&BoardView::playFinishSound);
    const std::string counter = padMoveCount(MoveCount);
    view_.setCounterText(counter);
    view_.recordResult(counter + " - " + view_.playerName());
}

void Game::tryPlay(void (BoardView::*play)())
{
    try {
        (view_.*play)();
    } catch (const std::exception& error) {
        view_.reportError(error.what());
    }
}

}  // namespace dlazko
