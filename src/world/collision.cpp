// The collision query: the first sprite in list order under a corner of the mover, found by
// walking the list, with the cells of a regular grid (the bricks) looked up where they lie.
#include <algorithm>
#include <array>

#include "world/sprite.h"

namespace {

// Whether containsPoint would find one of the corners of left..right, top..bottom in the sprite:
// one of its two rows within the sprite's rows, and one of its two columns within its columns.
// The rows first, as nearly every sprite of a query lies above or below the mover.
bool holdsACorner(const Sprite& sprite, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
{
    // Each test of both corners taken whole (& and |, not && and ||): fewer branches to guess.
    const auto lastRow = static_cast<std::int16_t>(sprite.y + sprite.height - 1);
    if (!(((sprite.y <= top) & (top <= lastRow)) | ((sprite.y <= bottom) & (bottom <= lastRow))))
        return false;
    const auto lastColumn = static_cast<std::int16_t>(sprite.x + sprite.width - 1);
    return ((sprite.x <= left) & (left <= lastColumn)) | ((sprite.x <= right) & (right <= lastColumn));
}

struct Corners {
    std::int16_t left, top, right, bottom;
};

inline Sprite* firstHolding(std::span<Sprite* const> sprites, const Corners& c)
{
    for (Sprite* const sprite : sprites)
        if (sprite->active != 0 && holdsACorner(*sprite, c.left, c.top, c.right, c.bottom))
            return sprite;
    return nullptr;
}

std::int32_t floorDiv(std::int32_t a, std::int32_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

// The positions along one axis of the cells that cover a coordinate: first > last when none.
struct Span {
    std::int16_t first = 1, last = 0;
    bool holds(std::int32_t i) const { return first <= i && i <= last; }
};

// One axis of a grid: for each coordinate from the first cell's edge to the last cell's, the
// lines of cells (columns or rows) that cover it, worked out once rather than divided at each query.
struct Axis {
    static constexpr std::int32_t kLongest = 1024;

    std::int32_t origin = 0;
    std::int32_t length = 0;
    std::array<Span, kLongest> covering{};

    // Cells of `size` every `pitch` from `start`, `lines` of them; false if they reach too far.
    bool lay(std::int32_t start, std::int32_t pitch, std::int32_t size, std::int32_t lines)
    {
        origin = start;
        length = std::max(0, (lines - 1) * pitch + size);
        if (length > kLongest)
            return false;
        for (std::int32_t i = 0; i < length; ++i) {
            // start + line * pitch <= point <= start + line * pitch + size - 1
            covering[static_cast<std::size_t>(i)] = {
                static_cast<std::int16_t>(std::max(0, -floorDiv(size - 1 - i, pitch))),
                static_cast<std::int16_t>(std::min(lines - 1, floorDiv(i, pitch)))};
        }
        return true;
    }

    Span at(std::int32_t point) const
    {
        const auto i = static_cast<std::uint32_t>(point - origin);
        return i < static_cast<std::uint32_t>(length) ? covering[i] : Span{};
    }
};

// Cells side by side in the list, cell i at (left + i % columns * pitchX, top + i / columns *
// pitchY), all of one size: a corner can lie only in the cells whose rows and columns cover it.
struct CellGrid {
    Sprite* cells = nullptr;
    // The list's sprites before the cells and after them, taken from it when the grid was made:
    // the list stays as it is until a sprite is made or destroyed, which ends the grid.
    std::span<Sprite* const> before;
    std::span<Sprite* const> after;
    std::int32_t count = 0;        // 0 while there is no grid
    std::int32_t columns = 1;
    Axis across;
    Axis down;

    Sprite* firstHolding(const Corners& c) const
    {
        const Span top = down.at(c.top);
        const Span bottom = down.at(c.bottom);
        const Span left = across.at(c.left);
        const Span right = across.at(c.right);
        // Rows, then columns, in increasing order: the cells' list order.
        for (std::int32_t row = std::min(top.first, bottom.first); row <= std::max(top.last, bottom.last); ++row) {
            if (!top.holds(row) && !bottom.holds(row))
                continue;
            for (std::int32_t column = std::min(left.first, right.first); column <= std::max(left.last, right.last);
                 ++column) {
                const std::int32_t i = row * columns + column;
                if (i >= count || (!left.holds(column) && !right.holds(column)))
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
    grid.count = 0;
    if (cells.empty() || columns <= 0)
        return;
    const std::span<Sprite* const> order = spritesInListOrder();
    const auto first = std::find(order.begin(), order.end(), &cells[0]);
    if (static_cast<std::size_t>(order.end() - first) < cells.size())
        return;
    const auto count = static_cast<std::int32_t>(cells.size());
    const std::int32_t perRow = std::min<std::int32_t>(columns, count);
    const std::int32_t rows = (count + perRow - 1) / perRow;
    const Sprite& origin = cells[0];
    const std::int32_t pitchX = perRow > 1 ? cells[1].x - origin.x : 1;
    const std::int32_t pitchY = rows > 1 ? cells[static_cast<std::size_t>(perRow)].y - origin.y : 1;
    if (pitchX <= 0 || pitchY <= 0)
        return;
    // Every cell where the grid says, in the list in the same order, its edges within 16 bits so
    // that the grid's sums are containsPoint's.
    for (std::int32_t i = 0; i < count; ++i) {
        const Sprite& cell = cells[static_cast<std::size_t>(i)];
        const std::int32_t x = origin.x + i % perRow * pitchX;
        const std::int32_t y = origin.y + i / perRow * pitchY;
        if (first[i] != &cell || cell.x != x || cell.y != y || cell.width != origin.width ||
            cell.height != origin.height || !fitsSixteenBits(x + cell.width - 1) || !fitsSixteenBits(y + cell.height - 1))
            return;
    }
    if (!grid.across.lay(origin.x, pitchX, origin.width, perRow) || !grid.down.lay(origin.y, pitchY, origin.height, rows))
        return;
    grid.cells = cells.data();
    const auto listPosition = static_cast<std::size_t>(first - order.begin());
    grid.before = order.first(listPosition);
    grid.after = order.subspan(listPosition + cells.size());
    grid.columns = perRow;
    grid.count = count;
}

void forgetCellGrid() { grid.count = 0; }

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
    Sprite* struck = nullptr;
    if (grid.count == 0) {
        struck = firstHolding(spritesInListOrder(), corners);
    } else {
        struck = firstHolding(grid.before, corners);
        if (struck == nullptr)
            struck = grid.firstHolding(corners);
        if (struck == nullptr)
            struck = firstHolding(grid.after, corners);
    }
    mover.active = moverActive;
    return struck;
}
