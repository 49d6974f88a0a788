// Enlarging, 4:3 and contact sheets.
#include "preview/screen_pictures.h"

#include <algorithm>

namespace {

// Copies and scales pictures held as three bytes a pixel, row after row without padding, so a
// pixel starts at (y * width + x) * 3. Every function builds a new picture and leaves its input as
// it was.
constexpr std::uint8_t kSheetGrey = 24;

}  // namespace

RgbPicture screenPicture(const std::vector<std::uint8_t>& screenRgb) { return {kScreenWidth, kScreenHeight, screenRgb}; }

RgbPicture enlarged(const RgbPicture& picture, int kx, int ky)
{
    RgbPicture out{picture.width * kx, picture.height * ky, {}};
    out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
    // Integer division picks the source pixel: with kx = 5, columns 0 to 4 read source column 0
    // and columns 5 to 9 read column 1.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 3; ++c)
                out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3 + c] =
                    picture.rgb[(static_cast<std::size_t>(y / ky) * picture.width + x / kx) * 3 + c];
    return out;
}

RgbPicture fourByThree(const RgbPicture& screen)
{
    // Row y of the result covers source rows y * 5 / 6 to (y + 1) * 5 / 6, in sixths.
    constexpr int kOut = 6;
    constexpr int kIn = 5;
    RgbPicture out{screen.width, screen.height * kOut / kIn, {}};
    out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
    for (int y = 0; y < out.height; ++y) {
        // Row 1 runs from 5 to 10: one sixth comes from source row 0 and four from row 1, so they
        // are weighted 1 and 4. The last of 240 rows ends at 1200, exactly the end of source row
        // 199.
        const int from = y * kIn;  // in sixths of a source row
        const int to = from + kIn;
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int s = from; s < to;) {
                    const int row = s / kOut;
                    const int end = std::min(to, (row + 1) * kOut);
                    sum += (end - s) * screen.rgb[(static_cast<std::size_t>(row) * screen.width + x) * 3 + c];
                    s = end;
                }
                // The weights add up to 5, and adding 2 first rounds to the nearest value. The
                // largest sum, 1275, gives 255 and still fits a byte.
                out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3 + c] = static_cast<std::uint8_t>((sum + kIn / 2) / kIn);
            }
    }
    return out;
}

RgbPicture contactSheet(const std::vector<RgbPicture>& pictures, int columns, int gap)
{
    // The tile size is read from the first picture, so an empty list has to leave here.
    if (pictures.empty())
        return {};
    const int tileW = pictures[0].width;
    const int tileH = pictures[0].height;
    // Rounds up: 7 pictures in 5 columns need (7 + 4) / 5 = 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int across = std::min(columns, static_cast<int>(pictures.size()));
    RgbPicture sheet{across * (tileW + gap) + gap, rows * (tileH + gap) + gap, {}};
    // Filling everything first leaves the gaps and the unused places of the last row grey.
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 3, kSheetGrey);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // With 320 x 200 tiles, 5 columns and a gap of 4, picture 6 is in column 1 of row 1, at
        // left 328 and top 208.
        const int left = gap + static_cast<int>(i) % columns * (tileW + gap);
        const int top = gap + static_cast<int>(i) / columns * (tileH + gap);
        for (int y = 0; y < tileH; ++y)
            std::copy_n(pictures[i].rgb.begin() + static_cast<std::ptrdiff_t>(y) * tileW * 3, tileW * 3,
                        sheet.rgb.begin() + (static_cast<std::ptrdiff_t>(top + y) * sheet.width + left) * 3);
    }
    return sheet;
}
