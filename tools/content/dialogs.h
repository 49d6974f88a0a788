// The dialog pictures: framed panels with a title and a note in the project's font.
#pragma once

#include <string>
#include <vector>

#include "common/pcx_writer.h"
#include "content/asset_text.h"
#include "content/content_palette.h"
#include "content/font.h"

struct DialogText {
    std::string name;   // DLG0, DLG1, DLG2
    std::string ramp;   // the title's colours
    std::string title;  // drawn twice the font's size
    std::string note;
};

std::vector<DialogText> dialogsFromAssets(const AssetFile& file);

// Every dialog at one size, opaque (no index 0) so that the playfield never shows through.
std::vector<IndexedPicture> makeDialogs(const std::vector<DialogText>& dialogs, const ContentPalette& palette,
                                        const BitmapFont& font);
