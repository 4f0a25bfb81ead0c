#pragma once

#include "BoardView.h"
#include "Constants.h"
#include "Random.h"

#include <array>
#include <cstdint>
#include <string>

namespace dlazko {

// CellNumber[column][row] for columns and rows 1..3: the cell number in reading
// order. Index 0 is unused and maps to 0, so a board that was never reset
// (all zero) matches no cell.
constexpr int CellNumber[4][4] = {
    {0, 0, 0, 0},
    {0, 1, 4, 7},
    {0, 2, 5, 8},
    {0, 3, 6, 9},
};

// The shuffle count typed into the setup window: the whole text as a signed
// 32-bit decimal integer (leading blanks and one sign allowed, nothing after
// the digits), or DefaultShuffleCount when it is not such a number.
int parseShuffleCount(const std::string& text);

// How many steps the shuffle walks for a count: the count itself up to
// MaxShuffleSteps, above it MaxShuffleSteps plus the count's parity. A walk
// that long has forgotten where it started, and the parity alone decides
// which cells the gap can end in.
int shuffleStepsFor(int count);

// Four-digit zero padding of a move count, as the high-score entries use it.
std::string padMoveCount(int moveCount);

// The board's rules: where the tiles and the gap stand, moves, the shuffle
// and the completion check. Everything visible goes through the view.
class Game {
public:
    explicit Game(BoardView& view) : view_(view) {}

    // Every tile home, the gap in cell 9, moves locked. MoveCount and
    // GameActive are the callers' business.
    void reset();

    static int Pan(int tile) { return tile; }

    // One move attempt for tile n, whose panel is passed in.
    void Posun(int panel, int n);

    // The player clicked the image of tile n.
    void tileClicked(int n);

    // "Zamíchat": start a game with N random legal moves from the solved board.
    void shuffle(RandomSource& random);

    // One step of the random walk: the neighbour of the gap that r picks
    // slides into the gap, then moves are unlocked for the next step.
    void shuffleStep(int r);

    // "Složit": give up and show the picture whole.
    void assemble();

    // Refresh the in-place indicators and the progress; finish the game when
    // everything is in place while a game is active.
    void Test();

    // Called at start-up before the board is first laid out.
    void startUp();

    std::array<std::uint8_t, TileCount + 1> TileCol{};
    std::array<std::uint8_t, TileCount + 1> TileRow{};
    std::int32_t GapCol = 0;
    std::int32_t GapRow = 0;
    std::int32_t MoveCount = 0;
    std::int32_t MoveLock = 0;
    std::int32_t GameActive = 0;

private:
    enum class Side { Right, Left, Below, Above };
    static Side shuffleDirection(int gapCell, int r);
    bool cellInPlace(int cell) const;
    void finishGame();
    void tryPlay(void (BoardView::*play)());

    BoardView& view_;
};

}  // namespace dlazko
