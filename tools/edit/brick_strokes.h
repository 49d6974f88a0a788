// Painting on the brick grid: the cells a stroke of the mouse covers, a straight line from where it
// began, and the cell across the grid's middle for a mirrored level.
#pragma once

#include <cstdint>
#include <vector>

#include "edit/pack_file.h"

inline constexpr int kGridColumns = 20;
inline constexpr int kGridRows = 10;

// The cells from `from` to `to` (cell numbers as in a brick map), both included, without gaps:
// what a drag of the mouse between two readings paints.
std::vector<int> cellsBetween(int from, int to);

// `to` moved onto the nearest row, column or diagonal through `anchor`: a straight line.
int straightened(int anchor, int to);

// The cell in the same row, as far from the right edge as `cell` is from the left.
int mirrorOf(int cell);

// Sets the cells to `hitPoints` (0 clears them), and their mirrors too when asked.
void paintCells(BrickMap& bricks, const std::vector<int>& cells, std::uint8_t hitPoints, bool mirror);
