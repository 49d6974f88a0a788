// Dialog pictures: a bevelled steel frame, a dark panel, a shaded title and a note.
#include "content/dialogs.h"

#include <algorithm>

#include "content/canvas.h"

namespace {

// Reads the dialog texts and draws each one as a framed panel. makeDialogs first measures all the
// texts to find one common width, then makeDialog paints each picture from back to front: panel,
// frames, text shadows, text. The height is fixed by the constants here and does not depend on the
// texts. Ramp names are looked up only while drawing, so an unknown one is reported there and not
// by the parser.
constexpr int kTitleScale = 2;
constexpr int kMargin = 12;
constexpr int kTitleY = 7;
// With 7 font rows this is 7 + 14 + 6 = 27, which leaves 6 rows under the title, one of them for
// its shadow. The height below then comes to 27 + 7 + 8 = 42.
constexpr int kNoteY = kTitleY + BitmapFont::kRows * kTitleScale + 6;
constexpr int kHeight = kNoteY + BitmapFont::kRows + 8;

IndexedPicture makeDialog(const DialogText& dialog, int width, const ContentPalette& palette, const BitmapFont& font)
{
    IndexedPicture picture = blankPicture(width, kHeight, palette.index("panel", 1));
    const Ramp& panel = palette.ramp("panel");
    // The value falls from about 0.93 at y = 3 to about 0.1 at the foot, so shade 2 thins out
    // downwards into shade 1, with an even mix at y = 21.
    for (int y = 3; y < kHeight - 3; ++y)
        for (int x = 3; x < width - 3; ++x)
            putPixel(picture, x, y, ditheredShade(panel, 1.0 - static_cast<double>(y) / kHeight, x, y, 1, 2));
    // Outline, raised steel rim, and the panel sunk inside it.
    bevelFrame(picture, 0, 0, width, kHeight, palette.index("grey", 1), palette.index("grey", 1));
    bevelFrame(picture, 1, 1, width - 2, kHeight - 2, palette.index("grey", 13), palette.index("panel", 3));
    bevelFrame(picture, 2, 2, width - 4, kHeight - 4, palette.index("panel", 5), palette.index("panel", 4));
    // This ring lies on the outermost pixels of the dithered area, so it has to be drawn after it.
    bevelFrame(picture, 3, 3, width - 6, kHeight - 6, palette.index("panel", 0), palette.index("panel", 5));

    const Ramp& ink = palette.ramp(dialog.ramp);
    const int titleWidth = font.textWidth(dialog.title, kTitleScale);
    const int titleX = (width - titleWidth) / 2;
    const std::uint8_t shadow = palette.index("grey", 0);
    // The shadow goes first, one pixel right and down, so that the letters cover all but its edge.
    font.drawText(picture, dialog.title, titleX + 1, kTitleY + 1, kTitleScale, [&](int) { return shadow; });
    font.drawText(picture, dialog.title, titleX, kTitleY, kTitleScale, [&](int row) {
        // Bright at the top of the letters, deeper towards their foot.
        const int rows = BitmapFont::kRows * kTitleScale;
        // Over the 14 drawn rows a ramp of 16 shades runs from shade 15 in row 0 down to shade 2
        // in row 13, so the darkest two stay unused.
        return static_cast<std::uint8_t>(ink.first + ink.count - 1 - (row * (ink.count - 2)) / rows);
    });

    const int noteX = (width - font.textWidth(dialog.note)) / 2;
    font.drawText(picture, dialog.note, noteX + 1, kNoteY + 1, 1, [&](int) { return shadow; });
    font.drawText(picture, dialog.note, noteX, kNoteY, 1, [&](int) { return palette.index("grey", 13); });
    return picture;
}

}  // namespace

// Title and note lines belong to the latest dialog line above them. A repeated one replaces the
// earlier text, and one left out stays empty.
std::vector<DialogText> dialogsFromAssets(const AssetFile& file)
{
    std::vector<DialogText> dialogs;
    for (const AssetEntry& entry : file.entries) {
        if (entry.keyword == "dialog") {
            if (entry.words.size() != 2)
                assetFail(entry, "expected: dialog NAME RAMP");
            dialogs.push_back({entry.words[0], entry.words[1], {}, {}});
        } else if (dialogs.empty()) {
            assetFail(entry, "a " + entry.keyword + " line before any dialog line");
        } else if (entry.keyword == "title") {
            dialogs.back().title = entry.text;
        } else if (entry.keyword == "note") {
            dialogs.back().note = entry.text;
        } else {
            assetFail(entry, "expected a dialog, title or note line");
        }
    }
    return dialogs;
}

std::vector<IndexedPicture> makeDialogs(const std::vector<DialogText>& dialogs, const ContentPalette& palette,
                                        const BitmapFont& font)
{
    int width = 0;
    for (const DialogText& dialog : dialogs)
        width = std::max({width, font.textWidth(dialog.title, kTitleScale), font.textWidth(dialog.note)});
    width += 2 * kMargin;
    // An odd width gains one pixel: a widest text of 55 gives 55 + 24 = 79, made 80.
    width += width & 1;  // an even width stands exactly centred on the 320-pixel screen
    std::vector<IndexedPicture> pictures;
    for (const DialogText& dialog : dialogs)
        pictures.push_back(makeDialog(dialog, width, palette, font));
    return pictures;
}
