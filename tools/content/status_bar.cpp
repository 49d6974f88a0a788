// The status bar: panel, ball sockets, the speed gauge's trough with unlit boxes, and labels.
#include "content/status_bar.h"

#include <stdexcept>

#include "content/canvas.h"

namespace {

void label(IndexedPicture& bar, const BitmapFont& font, const std::string& text, int x, std::uint8_t ink,
           std::uint8_t shadow)
{
    font.drawText(bar, text, x + 1, 4, 1, [&](int) { return shadow; });
    font.drawText(bar, text, x, 3, 1, [&](int) { return ink; });
}

}  // namespace

IndexedPicture makeStatusBar(const ContentPalette& palette, const BitmapFont& font, const IndexedPicture& ball,
                             const IndexedPicture& speedBox)
{
    const Ramp& panel = palette.ramp("panel");
    IndexedPicture bar = blankPicture(320, kStatusBarHeight, palette.index("panel", 2));

    // Brushed steel: a bright top edge against the playfield, darkening downwards.
    for (int y = 1; y < kStatusBarHeight - 1; ++y)
        for (int x = 0; x < 320; ++x)
            putPixel(bar, x, y, ditheredShade(panel, 1.0 - (y - 1) / (kStatusBarHeight - 2.0), x, y, 2, 4));
    fillRect(bar, 0, 0, 320, 1, palette.index("grey", 11));
    fillRect(bar, 0, kStatusBarHeight - 1, 320, 1, palette.index("panel", 1));

    const std::uint8_t hole = palette.index("panel", 0);
    const std::uint8_t shadow = palette.index("grey", 0);
    const std::uint8_t lip = palette.index("panel", 6);

    // One socket per spare ball; the ball's transparent corners show the socket's dark bottom.
    const int ballPitch = ball.width + 2;
    for (int k = 0; k < kLivesSlots; ++k) {
        const int x = kLivesX + k * ballPitch;
        fillRect(bar, x, kIndicatorRow, ball.width, ball.height, hole);
        bevelFrame(bar, x - 1, kIndicatorRow - 1, ball.width + 2, ball.height + 2, shadow, lip);
    }

    // The gauge: one trough, its boxes dark until the game lights them.
    const int boxPitch = speedBox.width + 1;
    fillRect(bar, kGaugeX, kIndicatorRow, kGaugeSlots * boxPitch, speedBox.height, hole);
    bevelFrame(bar, kGaugeX - 1, kIndicatorRow - 1, kGaugeSlots * boxPitch + 1, speedBox.height + 2, shadow, lip);
    for (int k = 0; k < kGaugeSlots; ++k) {
        const int x = kGaugeX + k * boxPitch;
        fillRect(bar, x + 1, kIndicatorRow + 1, speedBox.width - 2, speedBox.height - 2, palette.index("led", 0));
    }

    const int livesEnd = kLivesX + kLivesSlots * ballPitch;
    const int gaugeEnd = kGaugeX + kGaugeSlots * boxPitch;
    if (livesEnd >= kGaugeX - 1 || kIndicatorRow + std::max(ball.height, speedBox.height) + 1 > kStatusBarHeight)
        throw std::runtime_error("the ball or the speed box is too big for the status bar");

    // The balls need no word (and there is no room for one before the gauge); the gauge does.
    label(bar, font, "SPEED", gaugeEnd + 4, palette.index("grey", 12), shadow);
    const std::string title = "BRICKFALL";
    const int titleX = 320 - 8 - font.textWidth(title);
    font.drawText(bar, title, titleX + 1, 4, 1, [&](int) { return shadow; });
    font.drawText(bar, title, titleX, 3, 1,
                  [&](int row) { return palette.index("title-gold", row < 2 ? 5 : row < 4 ? 4 : 3); });
    return bar;
}
