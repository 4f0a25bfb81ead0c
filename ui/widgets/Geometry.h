#pragma once

// The board's pixels, as the main window draws it.
namespace dlazko {

constexpr int TileSize = 100;    // a tile's side
constexpr int PlaySeam = 2;      // between tiles while a game is played
constexpr int BoardOrigin = 12;  // the top-left tile's left and top edge

}  // namespace dlazko
