// The status bar picture: a steel panel with recessed slots under the game's two indicators.
#pragma once

#include "common/pcx_writer.h"
#include "content/content_palette.h"
#include "content/font.h"

// Where the game draws the indicators, counted in the bar's own pixels: both 4 rows below its
// top; 7 ball slots from x 10, one ball width plus 2 apart; 5 boxes from x 100, one box plus 1.
inline constexpr int kStatusBarHeight = 14;
inline constexpr int kIndicatorRow = 4;
inline constexpr int kLivesX = 10;
inline constexpr int kLivesSlots = 7;
inline constexpr int kGaugeX = 100;
inline constexpr int kGaugeSlots = 5;

// 320 x kStatusBarHeight, sized for the ball and the speed box; no pixel of index 0, since the
// indicators' wipes copy the bar's pixels and leave index 0 out.
IndexedPicture makeStatusBar(const ContentPalette& palette, const BitmapFont& font, const IndexedPicture& ball,
                             const IndexedPicture& speedBox);
