// The checks of one picture file: its bytes looked at beside the game's PCX reader (what kind of
// file it is, how its pixels are laid out, its colour table) and the pixels the reader decoded.
#pragma once

#include <string>

#include "check/diagnostics.h"
#include "gfx/pcx_header.h"  // otherPictureFormat

class Image;
struct Palette;

enum class PictureRole { StatusBar, Sprite, Background };

struct PictureInQuestion {
    std::string dosPath;    // as the game names it: "data\LEVEL01.PCX"
    std::string shownName;  // as the report names it: "data/LEVEL01.PCX"
    PictureRole role = PictureRole::Sprite;
};

// What the checks found the file to be.
struct PictureFile {
    bool pcx = false;          // no other kind of picture, and a header the reader takes
    bool onePlane = false;     // 8-bit colour in one plane, as the game draws
    bool colourTable = false;  // a 256-colour table ends it
};

// `decoded` is what loadPcx made of the file (loaded when the reader took it); `gamePalette`
// is STATUS.PCX's palette, or null when there is none to trust; the game draws backgrounds down
// to `statusTop`.
PictureFile checkPictureFile(const PictureInQuestion& picture, const Image& decoded, const Palette* gamePalette,
                             int statusTop, Report& report);
