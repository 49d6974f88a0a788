// The status bar's indicators: lives as ball icons, the speed gauge as boxes. Each wipes its free
// slots with the status bar's own pixels, 4 rows below the bar's top.
#include "rules/status_bar.h"

#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "world/playfield.h"

namespace {
constexpr std::int16_t kLivesX = 10;
constexpr std::int16_t kLivesSlots = 7;
constexpr std::int16_t kGaugeX = 100;
constexpr std::int16_t kGaugeSlots = 5;
constexpr std::int16_t kIndicatorRowInBar = 4;

std::int16_t indicatorY() { return static_cast<std::int16_t>(statusTop() + kIndicatorRowInBar); }
}  // namespace

void drawLives()
{
    const std::int16_t y = indicatorY();
    const auto pitch = static_cast<std::int16_t>(ballImage.width + 2);
    std::int16_t k = 0;
    for (; k < lives; ++k)
        ballImage.drawImage(static_cast<std::int16_t>(kLivesX + k * pitch), y);
    const auto x = static_cast<std::int16_t>(kLivesX + k * pitch);
    statusImage.blit(x, kIndicatorRowInBar, x, y, static_cast<std::int16_t>((kLivesSlots - k) * pitch), ballImage.height);
}

void drawSpeedGauge()
{
    std::int16_t x = kGaugeX;
    const std::int16_t y = indicatorY();
    const auto pitch = static_cast<std::int16_t>(speedBoxImage.width + 1);
    std::int16_t n = 0;
    for (; n < kGaugeSlots - speedSetting; ++n) {
        speedBoxImage.drawImage(x, y);
        x = static_cast<std::int16_t>(x + pitch);
    }
    statusImage.blit(x, kIndicatorRowInBar, x, y, static_cast<std::int16_t>((kGaugeSlots - n) * pitch),
                     speedBoxImage.height);
}
