// Text grids to pictures: a dot is index 0, a hex digit a shade of the sprite's ramp.
#include "content/sprites.h"

#include "content/canvas.h"

namespace {

// Checks the shape and characters of each sprite entry's text grid and paints it into a blank
// picture, one palette index per character. shadeOf decodes a single character and answers -1 for
// anything but a digit or a lower-case a to f, which the caller reports through assetFail along
// with the entry at fault.
int shadeOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::map<std::string, IndexedPicture> spritesFromAssets(const AssetFile& file, const ContentPalette& palette)
{
    std::map<std::string, IndexedPicture> sprites;
    for (const AssetEntry& entry : file.entries) {
        if (entry.keyword != "sprite" || entry.words.size() != 2)
            assetFail(entry, "expected: sprite NAME RAMP");
        if (entry.rows.empty())
            assetFail(entry, "a sprite needs at least one row");
        const std::string& ramp = entry.words[1];
        // The first row sets the width, and the rows after it are held to that.
        const int width = static_cast<int>(entry.rows[0].size());
        const int height = static_cast<int>(entry.rows.size());
        IndexedPicture picture = blankPicture(width, height, 0);
        for (int y = 0; y < height; ++y) {
            const std::string& row = entry.rows[static_cast<std::size_t>(y)];
            if (static_cast<int>(row.size()) != width)
                assetFail(entry, "row " + std::to_string(y + 1) + " is not " + std::to_string(width) + " wide");
            for (int x = 0; x < width; ++x) {
                const char c = row[static_cast<std::size_t>(x)];
                // A dot leaves the 0 that blankPicture put there, while the digit 0 paints the
                // ramp's first shade.
                if (c == '.')
                    continue;
                const int shade = shadeOf(c);
                // Shades count from 0, so a ramp of 8 takes 0 to 7 and refuses 8.
                if (shade < 0 || shade >= palette.ramp(ramp).count)
                    assetFail(entry, std::string("'") + c + "' is no shade of ramp " + ramp);
                putPixel(picture, x, y, palette.index(ramp, shade));
            }
        }
        // emplace leaves an existing entry in place and returns false in second, which exposes the
        // duplicate name.
        if (!sprites.emplace(entry.words[0], std::move(picture)).second)
            assetFail(entry, "a second sprite named " + entry.words[0]);
    }
    return sprites;
}
