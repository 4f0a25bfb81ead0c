#include "Solver.h"

#include "Game.h"

namespace dlazko {

namespace {

constexpr int CellCount = 9;
constexpr int GapPiece = 8;  // pieces 0..7 are tiles 1..8
constexpr int PositionCount = 181440;
constexpr int ArrangementCount = PositionCount / CellCount;  // tile orders of one gap cell
constexpr std::uint8_t Unreached = 0xFF;

// A board as the piece in each cell (cells 0..8 in reading order).
using Board = std::array<std::uint8_t, CellCount>;

// Cells beside each cell, -1 where the board ends: above, left, right, below.
constexpr int Neighbours[CellCount][4] = {
    {-1, -1, 1, 3}, {-1, 0, 2, 4}, {-1, 1, -1, 5},
    {0, -1, 4, 6},  {1, 3, 5, 7},  {2, 4, -1, 8},
    {3, -1, 7, -1}, {4, 6, 8, -1}, {5, 7, -1, -1},
};

constexpr int Factorial[8] = {1, 1, 2, 6, 24, 120, 720, 5040};

// Set bits of every byte, so that ranking needs no popcount instruction.
constexpr std::array<std::uint8_t, 256> BitCounts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (int bits = 1; bits < 256; ++bits)
        counts[bits] = static_cast<std::uint8_t>(counts[bits / 2] + bits % 2);
    return counts;
}();

// The gap's cell and the order of the eight tiles in reading order without
// the gap. On a board three cells wide a move never changes the parity of
// that order, so the reachable orders are the even ones: the Lehmer code's
// last free digit follows from the others and is dropped, which halves the
// rank into 0..20159.
int positionIndex(const Board& board, int gapCell)
{
    unsigned used = 0;
    int rank = 0;
    int slot = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int piece = board[cell];
        if (piece == GapPiece)
            continue;
        rank += (piece - BitCounts[used & ((1u << piece) - 1)]) * Factorial[7 - slot];
        used |= 1u << piece;
        ++slot;
    }
    return gapCell * ArrangementCount + rank / 2;
}

bool reachable(const Board& board)
{
    int inversions = 0;
    for (int i = 0; i < CellCount; ++i)
        for (int j = i + 1; j < CellCount; ++j)
            inversions += board[i] != GapPiece && board[j] != GapPiece && board[j] < board[i];
    return inversions % 2 == 0;
}

// A board the search has reached and will go on from.
struct Reached {
    Board board;
    int gapCell;
};

}  // namespace

Placement placementOf(const Game& game)
{
    // A column or row outside 1..3 (a board never laid out) gives cell 0,
    // which the solver refuses.
    auto cellAt = [](int col, int row) {
        return col >= 1 && col <= 3 && row >= 1 && row <= 3 ? CellNumber[col][row] : 0;
    };
    Placement placement{};
    for (int tile = 1; tile < TileCount; ++tile)
        placement[tile] = cellAt(game.tileColumn[tile], game.tileRow[tile]);
    placement[TileCount] = cellAt(game.gapColumn, game.gapRow);
    return placement;
}

Solver::Solver() : distances_(PositionCount, Unreached)
{
    Board solved{};
    for (int cell = 0; cell < CellCount; ++cell)
        solved[cell] = static_cast<std::uint8_t>(cell);
    const int solvedGap = CellCount - 1;

    std::vector<Reached> queue;
    queue.reserve(PositionCount);
    queue.push_back({solved, solvedGap});
    distances_[positionIndex(solved, solvedGap)] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        auto [board, gapCell] = queue[head];
        const int next = distances_[positionIndex(board, gapCell)] + 1;
        for (const int from : Neighbours[gapCell]) {
            if (from < 0)
                continue;
            std::swap(board[gapCell], board[from]);
            std::uint8_t& known = distances_[positionIndex(board, from)];
            if (known == Unreached) {
                known = static_cast<std::uint8_t>(next);
                queue.push_back({board, from});
            }
            std::swap(board[gapCell], board[from]);
        }
    }
}

std::optional<Solution> Solver::solve(const Placement& placement) const
{
    constexpr std::uint8_t Empty = 0xFF;
    Board board;
    board.fill(Empty);
    for (int piece = 0; piece < CellCount; ++piece) {
        const int cell = placement[piece + 1] - 1;
        if (cell < 0 || cell >= CellCount || board[cell] != Empty)
            return std::nullopt;
        board[cell] = static_cast<std::uint8_t>(piece);
    }
    if (!reachable(board))
        return std::nullopt;

    const int gapCell = placement[TileCount] - 1;
    Solution solution;
    solution.length = distances_[positionIndex(board, gapCell)];
    if (solution.length == 0)
        return solution;
    for (const int from : Neighbours[gapCell]) {
        if (from < 0)
            continue;
        std::swap(board[gapCell], board[from]);
        const bool closer = distances_[positionIndex(board, from)] + 1 == solution.length;
        std::swap(board[gapCell], board[from]);
        if (closer) {
            solution.firstTile = board[from] + 1;
            break;
        }
    }
    return solution;
}

const Solver& sharedSolver()
{
    static const Solver solver;
    return solver;
}

std::optional<Solution> shortestSolution(const Game& game)
{
    return sharedSolver().solve(placementOf(game));
}

}  // namespace dlazko
