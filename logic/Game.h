#pragma once

#include "Constants.h"
#include "Random.h"

#include <array>
#include <cstdint>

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

// A shuffle count brought into MinShuffleCount..MaxShuffleCount, as the
// setup keeps a count it is given.
int clampShuffleCount(int count);

// How many steps the shuffle walks for a count: the count itself up to
// MaxShuffleSteps, above it MaxShuffleSteps plus the count's parity. A walk
// that long has forgotten where it started, and the parity alone decides
// which cells the gap can end in.
int shuffleStepsFor(int count);

// What a move attempt did.
enum class MoveOutcome {
    Locked,  // the lock was set: nothing at all happened
    Stayed,  // the tile does not touch the gap; it counts as an attempt all the same
    Moved,   // the tile slid into the gap and was counted
};

// Where the player pushes a tile, as the arrow keys say it.
enum class Slide { Left, Right, Up, Down };

// How the board is shown.
enum class Stage {
    NotStarted,  // as designed, before the start-up has reset the board
    Ready,       // after the start-up: the whole picture, framed by the start-up's layout
    Playing,     // from a shuffle on: seams open, tile 9 taken out, tiles where the board says
    Assembled,   // after a win or "Složit": the whole picture in home order
};

// The board's rules as plain state: where the tiles and the gap stand, the
// moves, the shuffle walk and the completion check.
class Game {
public:
    // Every tile home, the gap in cell 9, moves locked. moveCount and
    // gameActive are the callers' business.
    void reset();

    // The board as the start-up leaves it: reset, no game.
    void startUp();

    // One move attempt for the tile: slides it into the gap when they are
    // neighbours, counts it and locks further moves.
    MoveOutcome tryMove(int tile);

    // The player clicked the tile: during a game the lock opens for one attempt.
    MoveOutcome click(int tile);

    // "Zamíchat": resets the board and walks the gap for the given number of
    // random legal moves, without sound and without a win; the game is then active.
    void shuffle(RandomSource& random, int count);

    // One step of the random walk: the neighbour of the gap that r picks
    // slides into the gap, then moves are unlocked for the next step.
    void shuffleStep(int r);

    // "Složit": give up; the picture is shown whole and clicks do nothing.
    void giveUp();

    // Works out which cells hold their own tile. When all do while a game is
    // active, the game is won and the result is true: the caller plays the
    // applause and records the result.
    bool checkCompletion();

    // The cell, numbered 1 to 9 in reading order, that the tile stands in.
    int cellOf(int tile) const { return CellNumber[tileColumn[tile]][tileRow[tile]]; }
    bool inPlace(int cell) const { return inPlace_[cell]; }
    int cellsInPlace() const;
    // Whether moves are being counted: false until the first move attempt
    // or shuffle, when the counter still shows nothing.
    bool counting() const { return counting_; }
    // From a win until the next shuffle: "Složit" after a win leaves it set,
    // so the counter keeps showing the won game's count.
    bool wonSinceShuffle() const { return wonSinceShuffle_; }
    Stage stage() const { return stage_; }

    std::array<std::uint8_t, TileCount + 1> tileColumn{};
    std::array<std::uint8_t, TileCount + 1> tileRow{};
    std::int32_t gapColumn = 0;
    std::int32_t gapRow = 0;
    std::int32_t moveCount = 0;
    bool moveLock = false;
    bool gameActive = false;

private:
    enum class Side { Right, Left, Below, Above };
    static Side shuffleDirection(int gapCell, int r);
    bool cellIsHome(int cell) const;

    // The last completion check's answer per cell; the indicators start checked.
    std::array<bool, TileCount + 1> inPlace_{false, true, true, true, true, true, true, true, true, true};
    bool counting_ = false;
    bool wonSinceShuffle_ = false;
    Stage stage_ = Stage::NotStarted;
};

// The tile that a push in this direction slides into the gap: Left the one
// right of the gap, Right the one left of it, Up the one below, Down the one
// above. 0 when the board ends on that side of the gap.
int tileToSlide(const Game& game, Slide direction);

}  // namespace dlazko
