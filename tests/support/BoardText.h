#pragma once

// Boards written as text for the rules' tests: the tile in each cell in
// reading order, '0' for the gap.
#include "Game.h"

#include <cstdint>
#include <string>

namespace dlazko::testing {

// Lays a board text onto the game: tile n where digit n stands, the gap at '0'.
inline void layBoard(Game& game, const std::string& text)
{
    game.reset();
    for (int cell = 1; cell <= 9; ++cell) {
        const int col = (cell - 1) % 3 + 1;
        const int row = (cell - 1) / 3 + 1;
        const int tile = text.at(cell - 1) - '0';
        if (tile == 0) {
            game.gapColumn = col;
            game.gapRow = row;
        } else {
            game.tileColumn[tile] = static_cast<std::uint8_t>(col);
            game.tileRow[tile] = static_cast<std::uint8_t>(row);
        }
    }
}

// The gap in cell gapCell and tiles 1..8 in the other cells, in order.
inline std::string gapInCell(int gapCell)
{
    std::string text = "12345678";
    text.insert(text.begin() + (gapCell - 1), '0');
    return text;
}

}  // namespace dlazko::testing
