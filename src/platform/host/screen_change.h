// The part of the screen that changed between two frames, so that a host copies, converts and
// sends only that: for each row the columns from the first to the last that differ; or all of it,
// when the colours or the mode changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/viewport.h"
#include "platform/video.h"

namespace host {

struct Screen;

class ScreenChange {
public:
    struct Span {
        std::int16_t first = kScreenWidth;  // empty while last < first
        std::int16_t last = -1;
    };

    // Columns first to last (both included) of row y changed.
    void addSpan(int y, int first, int last);
    // Everything changed, the colours with the pixels.
    void addAll();
    void add(const ScreenChange& other);
    void clear() { *this = ScreenChange{}; }

    bool empty() const { return lastRow_ < firstRow_; }
    bool all() const { return all_; }
    int firstRow() const { return firstRow_; }
    int lastRow() const { return lastRow_; }
    const Span& row(int y) const { return rows_[static_cast<std::size_t>(y)]; }

    // Rectangles over runs of changed rows, each as wide as its rows' spans together.
    std::vector<PixelRect> parts() const;

private:
    std::array<Span, kScreenHeight> rows_{};
    int firstRow_ = kScreenHeight;
    int lastRow_ = -1;
    bool all_ = false;
};

// Copies the changed part of `from` into `to`: the pixels of each span, and with all() the colour
// registers and the mode too.
void copyChangedParts(const ScreenChange& change, const Screen& from, Screen& to);

// The spans in which two screens' pixels differ, looked for in rows firstRow to lastRow.
ScreenChange pixelsChanged(const Screen& now, const Screen& before, int firstRow = 0, int lastRow = kScreenHeight - 1);

}  // namespace host
