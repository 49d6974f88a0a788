// Sizes that break the playfield's layout, and see-through pixels where the game draws over them.
#include "check/layout_checks.h"

#include <cstdint>

#include "base/globals.h"
#include "gfx/image.h"
#include "platform/video.h"
#include "world/playfield.h"

namespace {

// Measures the fixed pictures that start-up left in the game's globals against the places where
// the game draws them, and reports each misfit as a warning. The entry point at the end runs the
// status bar's checks only if that picture loaded, then those of the bricks and the dialogs, which
// skip pictures that did not load. The pictures must therefore be loaded before the call and freed
// only after it. Nothing here changes them.
constexpr int kBrickRowsEnd = kBrickCount / kBrickColumns * kBrickPitchY;  // the map's rows of cells
// The messages below spell these numbers out ("seven slots", "x 100", "4 rows below"), so a change
// here needs the same change in the texts.
constexpr int kLivesSlots = 7;
constexpr int kGaugeSlots = 5;
constexpr int kLivesX = 10;
constexpr int kGaugeX = 100;
constexpr int kIndicatorRow = 4;  // below the status bar's top

bool loaded(const Image& image) { return image.loaded != 0; }

std::string sizeOf(const Image& image) { return std::to_string(image.width) + " x " + std::to_string(image.height); }

// Stops at the first pixel of index 0. The picture must be loaded, since its pixels are read
// without a check; both callers see to that.
bool seeThrough(const Image& image)
{
    for (std::int32_t i = 0; i < std::int32_t{image.width} * image.height; ++i)
        if (image.pixels[i] == 0)
            return true;
    return false;
}

using NameOf = std::function<std::string(const Image&)>;

// One indicator of the status bar: a row of slots, each a picture wide and `gap` pixels apart,
// on the line 4 rows below the bar's top.
struct Indicator {
    const Image& picture;
    const char* slots;  // "the seven slots of the lives"
    int firstX;
    int gap;
    int count;
    // The first column that is no longer the indicator's, so reaching it exactly still fits.
    int endX;             // where the next thing begins
    const char* overrun;  // "run into the speed gauge at x 100"
};

void checkIndicator(const Indicator& indicator, const NameOf& nameOf, Report& report)
{
    const Image& picture = indicator.picture;
    if (!loaded(picture))
        return;
    // The gap after the last slot counts as well. A ball 10 wide gives 10 + 7 * (10 + 2) = 94,
    // which fits before x 100; one 11 wide gives 101 and is reported.
    if (indicator.firstX + indicator.count * (picture.width + indicator.gap) > indicator.endX)
        report.warning(nameOf(picture), 0,
                       "is " + std::to_string(picture.width) + " pixels wide: " + indicator.slots + ", " +
                           std::to_string(indicator.gap) + (indicator.gap == 1 ? " pixel" : " pixels") +
                           " apart from x " + std::to_string(indicator.firstX) + ", " + indicator.overrun);
    // Height is judged apart from width, so one picture can get both warnings.
    if (kIndicatorRow + picture.height > statusImage.height)
        report.warning(nameOf(picture), 0,
                       "is " + std::to_string(picture.height) + " rows high: " + indicator.slots +
                           ", 4 rows below the status bar's top, reach below its " +
                           std::to_string(statusImage.height) + " rows");
}

void checkStatusBar(const NameOf& nameOf, Report& report)
{
    if (statusImage.width != kScreenWidth)
        report.warning(nameOf(statusImage), 0,
                       "is " + std::to_string(statusImage.width) +
                           " pixels wide: the status bar is drawn from the screen's left edge and should span its 320 "
                           "columns");
    if (seeThrough(statusImage))
        report.warning(nameOf(statusImage), 0,
                       "has pixels of colour index 0: the game wipes the lives and the speed gauge by copying the bar, "
                       "leaving index 0 out, so old icons stay standing there");
    checkIndicator({ballImage, "the seven slots of the lives", kLivesX, 2, kLivesSlots, kGaugeX,
                    "run into the speed gauge at x 100"},
                   nameOf, report);
    checkIndicator({speedBoxImage, "the five slots of the speed gauge", kGaugeX, 1, kGaugeSlots, kScreenWidth,
                    "run off the screen"},
                   nameOf, report);
    if (loaded(ballImage) && loaded(paddleImage)) {
        // The served ball rests on the paddle and the paddle on the bar, so both heights come off
        // the bar's top. With the bar at row 180, a paddle 8 high and a ball 6 high, the ball's
        // top is row 166. A ball that is too tall is reported under the paddle's name too.
        const int ballTop = statusTop() - paddleImage.height - ballImage.height;
        if (ballTop < kBrickRowsEnd)
            report.warning(nameOf(paddleImage), 0,
                           "with the ball on it, the paddle on the status bar reaches up to row " +
                               std::to_string(ballTop) + ", among the bricks' rows 0 to 79");
    }
}

void checkBricks(const NameOf& nameOf, Report& report)
{
    const Image& first = brickImages[0];
    // One warning covers both directions, and too large in either one counts as overlapping: 18 x
    // 6 is said to overlap, although it also leaves gaps between rows.
    if (loaded(first) && (first.width != kBrickPitchX || first.height != kBrickPitchY))
        report.warning(nameOf(first), 0,
                       "is " + sizeOf(first) + ": bricks stand in cells of 16 x 8, so this one " +
                           (first.width > kBrickPitchX || first.height > kBrickPitchY ? "overlaps its neighbours"
                                                                                        : "leaves gaps between them"));
    for (int k = 0; k < 3; ++k) {
        const Image& brick = brickImages[static_cast<std::size_t>(k)];
        if (!loaded(brick))
            continue;
        // Sizes are compared only if the first picture loaded; otherwise there is nothing to hold
        // the others against.
        if (k > 0 && loaded(first) && (brick.width != first.width || brick.height != first.height))
            report.warning(nameOf(brick), 0,
                           "is " + sizeOf(brick) + ", not the " + sizeOf(first) +
                               " of BRIQUE0.PCX, which gives every brick the size the ball meets");
        // Index 0 is exempt: it is the last picture a brick shows, so no other is drawn over it.
        if (k > 0 && seeThrough(brick))
            report.warning(nameOf(brick), 0,
                           "has see-through pixels (colour index 0): after a hit the game draws the next picture over "
                           "this one without erasing it, so this one shows through");
    }
}

void checkDialogs(const NameOf& nameOf, Report& report)
{
    // Falls back to the same row as checkBackgrounds, so that dialogs are still measured when the
    // status bar did not load.
    const int barTop = loaded(statusImage) ? statusTop() : 199;
    for (int n = 0; n < 3; ++n) {
        const Image& dialog = dialogImages[static_cast<std::size_t>(n)];
        if (!loaded(dialog))
            continue;
        // Five eighths of the free rows go above the dialog. A height of 72 gives 128 * 5 / 8 =
        // 80, just below the bricks; 73 gives 79 after rounding down and is reported.
        const int y = ((200 - dialog.height) * 5) / 8;
        if (dialog.width > kScreenWidth)
            report.warning(nameOf(dialog), 0,
                           "is " + std::to_string(dialog.width) + " pixels wide, wider than the screen");
        // Only one of the two is reported: a dialog so tall that it covers the bricks and the bar
        // gets the warning about the bricks.
        if (y < kBrickRowsEnd)
            report.warning(nameOf(dialog), 0,
                           "is " + std::to_string(dialog.height) + " rows high, so it stands from row " +
                               std::to_string(y) +
                               " over the bricks' rows: taking it away brings back only the background, not the bricks");
        else if (y + dialog.height > barTop)
            report.warning(nameOf(dialog), 0,
                           "is " + std::to_string(dialog.height) +
                               " rows high, so it reaches over the status bar: taking it away leaves a hole in the bar");
    }
}

}  // namespace

void checkPlayfieldLayout(const NameOf& nameOf, Report& report)
{
    // checkStatusBar reads this picture's size and pixels without testing it again, so the test
    // has to stand here.
    if (loaded(statusImage))
        checkStatusBar(nameOf, report);
    checkBricks(nameOf, report);
    checkDialogs(nameOf, report);
}
