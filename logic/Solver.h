#pragma once

#include "Constants.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace dlazko {

class Game;

// Where every piece of a board stands: cells[n] is the cell (1..9 in reading
// order) of tile n for n = 1..8, and cells[9] the cell of the gap, which is
// tile 9 taken out. Index 0 is unused.
using Placement = std::array<int, TileCount + 1>;

// The placement of the game's board: the tiles' columns and rows, and the gap.
Placement placementOf(const Game& game);

struct Solution {
    int length = 0;     // moves in a shortest solution
    int firstTile = 0;  // the tile that slides into the gap first; 0 when solved
};

// Exact shortest solutions of the 3x3 board. The constructor runs one
// breadth-first search from the solved board over the 181,440 positions the
// moves can reach and keeps each position's distance in a byte; a question
// then only looks at the position and its neighbours.
class Solver {
public:
    Solver();

    // Nothing when the placement is no board (a cell outside 1..9, or two
    // pieces in one cell) or when no moves can solve it.
    std::optional<Solution> solve(const Placement& placement) const;

private:
    std::vector<std::uint8_t> distances_;
};

// The program's one solver, built at the first call so that start-up does
// not pay for the search.
const Solver& sharedSolver();

// The shortest solution of the game's board, by the shared solver.
std::optional<Solution> shortestSolution(const Game& game);

}  // namespace dlazko
