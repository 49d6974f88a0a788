// The project's own bitmap font, read from font.txt, and text drawn with it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/pcx_writer.h"
#include "content/asset_text.h"

class BitmapFont {
public:
    static constexpr int kRows = 7;

    // From "glyph C" entries (C a character or the word space), each with 7 rows of X and dots.
    static BitmapFont fromAssets(const AssetFile& file);

    // Width in pixels of the text drawn at `scale`, without the space after its last glyph.
    int textWidth(const std::string& text, int scale = 1) const;

    // Draws the text with its top-left corner at (x, y), each font pixel a scale x scale block;
    // `ink` gives the colour of each pixel row of the drawn text (0 .. 7 * scale - 1), so that
    // titles can shade from top to bottom.
    void drawText(IndexedPicture& picture, const std::string& text, int x, int y, int scale,
                  const std::function<std::uint8_t(int row)>& ink) const;

private:
    const std::vector<std::string>& glyph(char c) const;

    std::map<char, std::vector<std::string>> glyphs_;
};
