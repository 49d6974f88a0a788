// The collision query: the first sprite in list order under a corner of the mover, found by
// walking the list, with the cells of a regular grid (the bricks) looked up where they lie.
#include <algorithm>

#include "world/sprite.h"

namespace {

// Whether containsPoint would find one of the corners of left..right, top..bottom in the sprite:
// one of its two rows within the sprite's rows, and one of its two columns within its columns.
// The rows first, as nearly every sprite of a query lies above or below the mover.
bool holdsACorner(const Sprite& sprite, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
{
    const auto lastRow = static_cast<std::int16_t>(sprite.y + sprite.height - 1);
    if (!((sprite.y <= top && top <= lastRow) || (sprite.y <= bottom && bottom <= lastRow)))
        return false;
    const auto lastColumn = static_cast<std::int16_t>(sprite.x + sprite.width - 1);
    return (sprite.x <= left && left <= lastColumn) || (sprite.x <= right && right <= lastColumn);
}

struct Corners {
    std::int16_t left, top, right, bottom;
};

Sprite* firstHolding(std::span<Sprite* const> sprites, const Corners& c)
{
    for (Sprite* const sprite : sprites)
        if (sprite->active != 0 && holdsACorner(*sprite, c.left, c.top, c.right, c.bottom))
            return sprite;
    return nullptr;
}

std::int32_t floorDiv(std::int32_t a, std::int32_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

// The positions along one axis of the cells that cover a coordinate: first > last when none.
struct Span {
    std::int32_t first, last;
    bool holds(std::int32_t i) const { return first <= i && i <= last; }
};

// Cells side by side in the list, cell i at (left + i % columns * pitchX, top + i / columns *
// pitchY), all of one size: a corner can lie only in the cells whose rows and columns cover it.
struct CellGrid {
    Sprite* cells = nullptr;
    std::size_t listPosition = 0;  // where cell 0 stands in the list
    std::int32_t count = 0;        // 0 while there is no grid
    std::int32_t columns = 1, rows = 1;
    std::int32_t left = 0, top = 0, pitchX = 1, pitchY = 1, width = 0, height = 0;

    Span along(std::int32_t point, std::int32_t origin, std::int32_t pitch, std::int32_t size, std::int32_t lines) const
    {
        // origin + i * pitch <= point <= origin + i * pitch + size - 1
        return {std::max(0, -floorDiv(origin + size - 1 - point, pitch)),
                std::min(lines - 1, floorDiv(point - origin, pitch))};
    }

    Sprite* firstHolding(const Corners& c) const
    {
        const Span top1 = along(c.top, top, pitchY, height, rows);
        const Span bottom1 = along(c.bottom, top, pitchY, height, rows);
        const Span left1 = along(c.left, left, pitchX, width, columns);
        const Span right1 = along(c.right, left, pitchX, width, columns);
        // Rows, then columns, in increasing order: the cells' list order.
        for (std::int32_t row = std::min(top1.first, bottom1.first); row <= std::max(top1.last, bottom1.last); ++row) {
            if (!top1.holds(row) && !bottom1.holds(row))
                continue;
            for (std::int32_t column = std::min(left1.first, right1.first);
                 column <= std::max(left1.last, right1.last); ++column) {
                const std::int32_t i = row * columns + column;
                if (i >= count || (!left1.holds(column) && !right1.holds(column)))
                    continue;
                Sprite& cell = cells[i];
                if (cell.active != 0 && holdsACorner(cell, c.left, c.top, c.right, c.bottom))
                    return &cell;
            }
        }
        return nullptr;
    }
};

constinit CellGrid grid;

bool fitsSixteenBits(std::int32_t value) { return value == static_cast<std::int16_t>(value); }

}  // namespace

void indexCellGrid(std::span<Sprite> cells, std::int16_t columns)
{
    grid = CellGrid{};
    if (cells.empty() || columns <= 0)
        return;
    const std::span<Sprite* const> order = spritesInListOrder();
    const auto first = std::find(order.begin(), order.end(), &cells[0]);
    if (static_cast<std::size_t>(order.end() - first) < cells.size())
        return;
    CellGrid candidate;
    candidate.cells = cells.data();
    candidate.listPosition = static_cast<std::size_t>(first - order.begin());
    candidate.count = static_cast<std::int32_t>(cells.size());
    candidate.columns = std::min<std::int32_t>(columns, candidate.count);
    candidate.rows = (candidate.count + candidate.columns - 1) / candidate.columns;
    candidate.left = cells[0].x;
    candidate.top = cells[0].y;
    candidate.width = cells[0].width;
    candidate.height = cells[0].height;
    if (candidate.columns > 1)
        candidate.pitchX = cells[1].x - cells[0].x;
    if (candidate.rows > 1)
        candidate.pitchY = cells[static_cast<std::size_t>(candidate.columns)].y - cells[0].y;
    if (candidate.pitchX <= 0 || candidate.pitchY <= 0)
        return;
    // Every cell where the grid says, in the list in the same order, its edges within 16 bits so
    // that the grid's sums are containsPoint's.
    for (std::int32_t i = 0; i < candidate.count; ++i) {
        const Sprite& cell = cells[static_cast<std::size_t>(i)];
        const std::int32_t x = candidate.left + i % candidate.columns * candidate.pitchX;
        const std::int32_t y = candidate.top + i / candidate.columns * candidate.pitchY;
        if (first[i] != &cell || cell.x != x || cell.y != y || cell.width != candidate.width ||
            cell.height != candidate.height || !fitsSixteenBits(x + cell.width - 1) || !fitsSixteenBits(y + cell.height - 1))
            return;
    }
    grid = candidate;
}

void forgetCellGrid() { grid = CellGrid{}; }

void forgetCellGridIfItHolds(const Sprite& sprite)
{
    if (grid.count != 0 && &sprite >= grid.cells && &sprite < grid.cells + grid.count)
        forgetCellGrid();
}

Sprite* findCollision(Sprite& mover, std::int16_t x, std::int16_t y)
{
    const Corners corners{x, y, static_cast<std::int16_t>(x + mover.width - 1),
                          static_cast<std::int16_t>(y + mover.height - 1)};

    const std::uint8_t moverActive = mover.active;
    mover.active = 0;
    const std::span<Sprite* const> order = spritesInListOrder();
    Sprite* struck = nullptr;
    if (grid.count == 0) {
        struck = firstHolding(order, corners);
    } else {
        struck = firstHolding(order.first(grid.listPosition), corners);
        if (struck == nullptr)
            struck = grid.firstHolding(corners);
        if (struck == nullptr)
            struck = firstHolding(order.subspan(grid.listPosition + static_cast<std::size_t>(grid.count)), corners);
    }
    mover.active = moverActive;
    return struck;
}
