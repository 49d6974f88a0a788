// The viewport arithmetic, in whole pixels.
#include "platform/host/viewport.h"

#include <algorithm>

#include "platform/video.h"

namespace host {

namespace {

// Width and height of the shape shown: 4:3, or the screen's own 16:10.
PixelSize shapeOf(Aspect aspect)
{
    // Stretch never gets here, since fitted returns before it asks for a shape; Square is the case
    // that takes 320:200.
    return aspect == Aspect::FourThree ? PixelSize{4, 3} : PixelSize{kScreenWidth, kScreenHeight};
}

PixelRect centred(PixelSize output, PixelSize shown)
{
    // An odd leftover is halved downwards, so the spare pixel goes to the right or bottom bar.
    return {(output.w - shown.w) / 2, (output.h - shown.h) / 2, shown.w, shown.h};
}

PixelRect fitted(PixelSize output, Aspect aspect)
{
    if (aspect == Aspect::Stretch)
        return {0, 0, output.w, output.h};
    const PixelSize shape = shapeOf(aspect);
    // The largest box of that shape inside the output, rounded to the nearest pixel.
    if (static_cast<long long>(output.w) * shape.h >= static_cast<long long>(output.h) * shape.w) {
        // The height limits the box. Adding half the divisor before dividing rounds to nearest:
        // 200 rows at 4:3 give 1603 / 6 = 267 columns, not 266. The products are long long so that
        // large outputs cannot overflow int.
        const int w = static_cast<int>((static_cast<long long>(output.h) * shape.w * 2 + shape.h) / (2 * shape.h));
        return centred(output, {w, output.h});
    }
    // The width limits the box: a 1000 x 1000 output at 4:3 gives 6004 / 8 = 750 rows.
    const int h = static_cast<int>((static_cast<long long>(output.w) * shape.h * 2 + shape.w) / (2 * shape.w));
    return centred(output, {output.w, h});
}

// Rows per column multiple for 4:3: 1.2, rounded to the nearest whole number.
int fourThreeRowMultiple(int columnMultiple) { return (columnMultiple * 6 + 2) / 5; }

}  // namespace

PixelRect viewportRect(PixelSize output, Aspect aspect, bool integerOnly)
{
    const int across = output.w / kScreenWidth;
    const int down = output.h / kScreenHeight;
    // Below one whole screen on either axis no multiple exists, so the fractional fit is used even
    // with integerOnly.
    if (!integerOnly || across < 1 || down < 1)
        return fitted(output, aspect);
    switch (aspect) {
    case Aspect::Stretch:
        return centred(output, {across * kScreenWidth, down * kScreenHeight});
    case Aspect::Square: {
        const int k = std::min(across, down);
        return centred(output, {k * kScreenWidth, k * kScreenHeight});
    }
    case Aspect::FourThree:
        break;
    }
    // The widest multiple whose rows also fit wins. For 1920 x 1080, across is 6 and down is 5: 6
    // needs 7 rows per line and 5 needs 6, but 4 needs 5, giving 1280 x 1000.
    for (int k = across; k > 1; --k)
        if (fourThreeRowMultiple(k) <= down)
            return centred(output, {k * kScreenWidth, fourThreeRowMultiple(k) * kScreenHeight});
    return centred(output, {kScreenWidth, kScreenHeight});
}

PixelSize sharpPrescaleSize(PixelSize shown)
{
    // For 1440 x 1080 this gives 4 x 320 by 5 x 200, so 1280 x 1000; the two axes may have
    // different multiples.
    return {std::max(1, shown.w / kScreenWidth) * kScreenWidth, std::max(1, shown.h / kScreenHeight) * kScreenHeight};
}

PixelSize initialWindowSize(PixelSize usableDesktop, Aspect aspect)
{
    const PixelSize base = aspect == Aspect::Square ? PixelSize{kScreenWidth, kScreenHeight} : PixelSize{320, 240};
    const int roomW = usableDesktop.w - usableDesktop.w / 20;
    const int roomH = usableDesktop.h - usableDesktop.h / 20;
    // A usable desktop of 1920 x 1040 leaves room for 1824 x 988, so k is min(5, 4) and a 4:3
    // window is 1280 x 960. A desktop too small for one base size still gets k = 1.
    const int k = std::max(1, std::min(roomW / base.w, roomH / base.h));
    return {k * base.w, k * base.h};
}

}  // namespace host
