#pragma once

// Board geometry shared by the rules and the main window.
namespace dlazko {

constexpr int TileCount = 9;      // tiles 1..9; tile 9 is the one taken out during a game
constexpr int TileSize = 100;     // a tile's side in pixels
constexpr int PlaySeam = 2;       // pixels between tiles while a game is played
constexpr int TileStep = TileSize + PlaySeam;  // how far a panel slides per move
constexpr int BoardOrigin = 12;   // Panel1's left and top edge whenever the board is laid out
constexpr int DefaultShuffleCount = 100;
constexpr int MaxShuffleSteps = 1000000;  // a longer walk only keeps the window busy

}  // namespace dlazko
