// Strokes on the brick grid.
#include "edit/brick_strokes.h"

#include <algorithm>
#include <cstdlib>

std::vector<int> cellsBetween(int from, int to)
{
    int x = from % kGridColumns;
    int y = from / kGridColumns;
    const int toX = to % kGridColumns;
    const int toY = to / kGridColumns;
    const int dx = std::abs(toX - x);
    const int dy = -std::abs(toY - y);
    const int stepX = x < toX ? 1 : -1;
    const int stepY = y < toY ? 1 : -1;
    std::vector<int> cells;
    for (int error = dx + dy;;) {
        cells.push_back(y * kGridColumns + x);
        if (x == toX && y == toY)
            return cells;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

int straightened(int anchor, int to)
{
    const int x = anchor % kGridColumns;
    const int y = anchor / kGridColumns;
    const int dx = to % kGridColumns - x;
    const int dy = to / kGridColumns - y;
    // Cells are twice as wide as tall on screen: a diagonal is one whose sides are close to equal.
    if (std::abs(dx) > 2 * std::abs(dy))
        return y * kGridColumns + x + dx;
    if (std::abs(dy) > 2 * std::abs(dx))
        return (y + dy) * kGridColumns + x;
    // As long as the shorter side, so that it stays on the grid.
    const int d = std::min(std::abs(dx), std::abs(dy));
    return (y + (dy < 0 ? -d : d)) * kGridColumns + x + (dx < 0 ? -d : d);
}

int mirrorOf(int cell) { return cell / kGridColumns * kGridColumns + (kGridColumns - 1 - cell % kGridColumns); }

void paintCells(BrickMap& bricks, const std::vector<int>& cells, std::uint8_t hitPoints, bool mirror)
{
    for (int cell : cells) {
        if (cell < 0 || cell >= kBrickMapSize)
            continue;
        bricks[static_cast<std::size_t>(cell)] = hitPoints;
        if (mirror)
            bricks[static_cast<std::size_t>(mirrorOf(cell))] = hitPoints;
    }
}
