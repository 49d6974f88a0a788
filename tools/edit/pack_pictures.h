// The pictures of a pack that a level may stand on: those in its data folder, and those brought in
// from PNG files through brickfall-pcx's conversion, held until the pack is saved.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "preview/screen_pictures.h"

struct NewPicture {
    std::string dosPath;  // where saving puts it: "data\SUNSET.PCX"
    // Shared by every step of undo that holds the picture: its bytes never change.
    std::shared_ptr<const std::vector<std::uint8_t>> pcx;
    std::string colourReport;  // how far the PNG's colours moved on their way into the palette

    bool operator==(const NewPicture&) const = default;
};

// The PCX pictures of the data folder of the game directory in use (and of its fallback), as DOS
// paths, the game's fixed pictures left out; sorted.
std::vector<std::string> picturesInDataFolder();

// The PNG file `pngPath` (a host path) in the palette of the game directory's STATUS.PCX, to be
// saved under data\ with a name from the file's own that none of `taken` has (DOS paths, any
// case). False, with `problem` naming the file and saying why, when it cannot be.
bool importPng(const std::string& pngPath, const std::vector<std::string>& taken, NewPicture& picture,
               std::string& problem);

// A picture of the game directory in use as the game shows it, in the palette of its STATUS.PCX.
std::optional<RgbPicture> pictureAsShown(const std::string& dosPath);

// Whether a DOS path names a file inside the pack: not absolute, no "..", no drive.
bool staysInPack(const std::string& dosPath);

// The host path, relative to the pack's folder, that a DOS path inside the pack is written to.
std::string relativeHostPath(const std::string& dosPath);
