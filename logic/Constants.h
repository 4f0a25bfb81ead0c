#pragma once

// Numbers of the rules.
namespace dlazko {

constexpr int TileCount = 9;      // tiles 1..9; tile 9 is the one taken out during a game
constexpr int DefaultShuffleCount = 100;
// The range the setup's shuffle count is kept in when it is set.
constexpr int MinShuffleCount = 100;
constexpr int MaxShuffleCount = 10000;
constexpr int MaxShuffleSteps = 1000000;  // a longer walk only keeps the window busy

// A tile's home cell, columns and rows 1..3 in reading order.
constexpr int homeColumn(int tile) { return (tile - 1) % 3 + 1; }
constexpr int homeRow(int tile) { return (tile - 1) / 3 + 1; }

}  // namespace dlazko
