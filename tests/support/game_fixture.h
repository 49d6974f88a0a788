// Test support: a temporary game directory with pictures and a DATA.BIN, and a fresh game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/pcx_writer.h"

namespace testing_support {

// A fresh temporary directory that is the current directory for the object's lifetime.
class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// The colour table the fixtures share: entry k is (k, 255 - k, k / 2).
PcxColourTable fixtureColours();

// A picture of one colour, and one whose pixel (x, y) is fill + (x + y * w) % span.
IndexedPicture solidPicture(int width, int height, std::uint8_t colour);
IndexedPicture patternPicture(int width, int height, std::uint8_t fill, int span);

void writePicture(const std::string& relativePath, const IndexedPicture& picture);
void writeFile(const std::string& relativePath, const std::string& bytes);
std::string readFile(const std::string& relativePath);

struct PictureSizes {
    int statusW = 320, statusH = 20;
    int paddleW = 38, paddleH = 6;
    int ballW = 5, ballH = 5;
    int brickW = 16, brickH = 8;
    int dialogW = 120, dialogH = 40;
    int boxW = 6, boxH = 8;
};

// The ten fixed pictures under data/, each of its own colour so a test can tell them apart on
// screen: status 10, paddle 20, ball 30 (corners 0), bricks 41, 42, 43, dialogs 50..52, box 60.
void writeFixedPictures(const PictureSizes& sizes = {});

// A 320 x 200 background under data/ whose pixel (x, y) is 100 + (x + y) % 50 (never 0).
void writeBackground(const std::string& relativePath);

// A DATA.BIN of the given levels: each a DOS background path and a 200-character map, written in
// DOS text (CR LF), with its background picture made when it does not exist.
struct LevelText {
    std::string backgroundPath;  // e.g. "data\\BACK1.PCX"
    std::string map;             // 200 digits, row after row
};
void writeLevelFile(const std::vector<LevelText>& levels);

// A map with the given cells set: the rest 0.
std::string mapWith(const std::vector<std::pair<int, int>>& cellsAndHitPoints);

// Puts the machine and the game's globals back to their start: power-on machine, state as at
// process start, every picture freed and emptied, sprites active with zero geometry.
void resetGame();

// Loads pictures, palette, layout and DATA.BIN as start-up does (steps before the first serve).
// False if a load failed.
bool startUpToLevelSet();

}  // namespace testing_support
