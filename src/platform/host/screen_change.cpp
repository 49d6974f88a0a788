// The screen's changed parts: found row by row, kept as spans, copied span by span.
#include "platform/host/screen_change.h"

#include <algorithm>
#include <cstring>

#include "platform/host/vga.h"

namespace host {

// Records which columns of which rows changed, as one span a row, so that later steps touch only
// those pixels. pixelsChanged builds a ScreenChange from two screens, add merges one into another,
// and copyChangedParts or parts use the result. An empty span starts at kScreenWidth and ends at
// -1, so min and max take the first span as it is; a second one widens it over the gap: 10 to 20
// and 50 to 60 become 10 to 60. firstRow_ and lastRow_ bound the rows the loops visit.
void ScreenChange::addSpan(int y, int first, int last)
{
    Span& span = rows_[static_cast<std::size_t>(y)];
    span.first = static_cast<std::int16_t>(std::min<int>(span.first, first));
    span.last = static_cast<std::int16_t>(std::max<int>(span.last, last));
    firstRow_ = std::min(firstRow_, y);
    lastRow_ = std::max(lastRow_, y);
}

void ScreenChange::addAll()
{
    rows_.fill({0, kScreenWidth - 1});
    firstRow_ = 0;
    lastRow_ = kScreenHeight - 1;
    all_ = true;
}

void ScreenChange::add(const ScreenChange& other)
{
    // all_ must survive the merge: joining full-width spans alone would lose that the colours and
    // mode changed too.
    if (other.all_) {
        addAll();
        return;
    }
    for (int y = other.firstRow_; y <= other.lastRow_; ++y)
        if (const Span& span = other.row(y); span.first <= span.last)
            addSpan(y, span.first, span.last);
}

std::vector<PixelRect> ScreenChange::parts() const
{
    std::vector<PixelRect> parts;
    bool open = false;
    for (int y = firstRow_; y <= lastRow_; ++y) {
        const Span& span = row(y);
        if (span.last < span.first) {
            open = false;
            continue;
        }
        if (open) {
            PixelRect& part = parts.back();
            // The right edge is taken before x moves. Spans 10 to 19, then 5 to 14: right is 20, x
            // 5, w 15.
            const int right = std::max(part.x + part.w, span.last + 1);
            part.x = std::min<int>(part.x, span.first);
            part.w = right - part.x;
            ++part.h;
        } else {
            parts.push_back({span.first, y, span.last - span.first + 1, 1});
            open = true;
        }
    }
    return parts;
}

void copyChangedParts(const ScreenChange& change, const Screen& from, Screen& to)
{
    if (change.all()) {
        to = from;
        return;
    }
    for (int y = change.firstRow(); y <= change.lastRow(); ++y) {
        const ScreenChange::Span& span = change.row(y);
        if (span.first <= span.last) {
            const std::size_t at = static_cast<std::size_t>(y * kScreenWidth + span.first);
            std::memcpy(to.pixels.data() + at, from.pixels.data() + at, static_cast<std::size_t>(span.last - span.first + 1));
        }
    }
}

ScreenChange pixelsChanged(const Screen& now, const Screen& before, int firstRow, int lastRow)
{
    ScreenChange change;
    for (int y = firstRow; y <= lastRow; ++y) {
        const std::uint8_t* a = now.pixels.data() + y * kScreenWidth;
        const std::uint8_t* b = before.pixels.data() + y * kScreenWidth;
        // Equal rows must leave here: the two scans below have no bound and stop only at a
        // differing pixel.
        if (std::memcmp(a, b, kScreenWidth) == 0)
            continue;
        int first = 0;
        while (a[first] == b[first])
            ++first;
        int last = kScreenWidth - 1;
        while (a[last] == b[last])
            --last;
        change.addSpan(y, first, last);
    }
    return change;
}

}  // namespace host
