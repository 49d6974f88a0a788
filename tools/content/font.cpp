// The bitmap font: glyphs from font.txt, and text drawn with them.
#include "content/font.h"

#include "content/canvas.h"

// Loads glyphs as rows of X and dots, then measures and draws text with them. fromAssets accepts a
// glyph only if it has kRows rows of equal width, and the other methods rely on that when they
// take the width from row 0. Both textWidth and drawText advance by the glyph's width plus one
// column, so their spacing must change together. Either one throws on a character without a glyph.
BitmapFont BitmapFont::fromAssets(const AssetFile& file)
{
    BitmapFont font;
    for (const AssetEntry& entry : file.entries) {
        if (entry.keyword != "glyph" || entry.words.size() != 1)
            assetFail(entry, "expected: glyph C");
        const std::string& name = entry.words[0];
        if (name.size() != 1 && name != "space")
            assetFail(entry, "a glyph is one character, or the word space");
        if (entry.rows.size() != kRows)
            assetFail(entry, "a glyph has " + std::to_string(kRows) + " rows");
        for (const std::string& row : entry.rows) {
            if (row.size() != entry.rows[0].size())
                assetFail(entry, "the glyph's rows differ in width");
            if (row.find_first_not_of(".X") != std::string::npos)
                assetFail(entry, "a glyph row holds only X and dots");
        }
        // A glyph given twice keeps the later rows.
        font.glyphs_[name == "space" ? ' ' : name[0]] = entry.rows;
    }
    return font;
}

const std::vector<std::string>& BitmapFont::glyph(char c) const
{
    const auto found = glyphs_.find(c);
    if (found == glyphs_.end())
        throw AssetError(std::string("font.txt has no glyph for '") + c + "'");
    return found->second;
}

int BitmapFont::textWidth(const std::string& text, int scale) const
{
    int width = 0;
    for (const char c : text)
        width += (static_cast<int>(glyph(c)[0].size()) + 1) * scale;
    // The gap after the last glyph comes off again: two glyphs 5 wide at scale 2 give 24 - 2 = 22.
    // Empty text has no such gap, and subtracting it would make the width negative.
    return text.empty() ? 0 : width - scale;
}

void BitmapFont::drawText(IndexedPicture& picture, const std::string& text, int x, int y, int scale,
                          const std::function<std::uint8_t(int row)>& ink) const
{
    for (const char c : text) {
        const std::vector<std::string>& rows = glyph(c);
        for (int row = 0; row < kRows; ++row)
            for (std::size_t column = 0; column < rows[static_cast<std::size_t>(row)].size(); ++column)
                if (rows[static_cast<std::size_t>(row)][column] == 'X')
                    for (int dy = 0; dy < scale; ++dy)
                        fillRect(picture, x + static_cast<int>(column) * scale, y + row * scale + dy, scale, 1,
                                 ink(row * scale + dy));
        // x is the method's own copy, so it can serve as the pen position.
        x += (static_cast<int>(rows[0].size()) + 1) * scale;
    }
}
