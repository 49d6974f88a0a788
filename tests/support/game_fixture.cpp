// Test support: temporary game directories and a fresh game.
#include "support/game_fixture.h"

#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "levels/level_set.h"
#include "platform/dos_file.h"
#include "platform/game_directory.h"
#include "platform/headless/headless_machine.h"
#include "shell/startup.h"
#include "shell/tick_timer.h"
#include "world/playfield.h"
#include "world/sprite.h"

namespace fs = std::filesystem;

namespace testing_support {

// Gives tests a disposable game directory, the pictures and level text to fill it, and a way to
// put the global game state back. The writers take relative paths, so their files land in the
// directory that a living TempGameDir has made current. A test resets the game, writes the fixed
// pictures and the level file, then calls startUpToLevelSet, which loads what the writers left.
// The current directory and the game's globals belong to the whole process, so two such tests
// cannot share one process at the same time.
TempGameDir::TempGameDir()
{
    previous_ = fs::current_path();
    std::random_device random;
    for (;;) {
        dir_ = fs::temp_directory_path() / ("brickfall-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        // False means the name is already taken, so another number is drawn; any other error
        // throws out of the loop.
        if (fs::create_directory(dir_))
            break;
    }
    fs::create_directories(dir_ / "data");
    fs::current_path(dir_);
}

TempGameDir::~TempGameDir()
{
    // With an error code these calls report failure without throwing, which a destructor must not
    // do. The directory is left before it is removed.
    std::error_code error;
    fs::current_path(previous_, error);
    fs::remove_all(dir_, error);
}

PcxColourTable fixtureColours()
{
    PcxColourTable table{};
    // Entry 200, for example, is (200, 55, 100), stored at bytes 600 to 602.
    for (int k = 0; k < 256; ++k) {
        table[static_cast<std::size_t>(k * 3)] = static_cast<std::uint8_t>(k);
        table[static_cast<std::size_t>(k * 3 + 1)] = static_cast<std::uint8_t>(255 - k);
        table[static_cast<std::size_t>(k * 3 + 2)] = static_cast<std::uint8_t>(k / 2);
    }
    return table;
}

IndexedPicture solidPicture(int width, int height, std::uint8_t colour)
{
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), colour)};
}

IndexedPicture patternPicture(int width, int height, std::uint8_t fill, int span)
{
    IndexedPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
    // The index runs on across rows, so the pattern does not restart at each one: with width 5,
    // fill 10 and span 3, row 1 begins with 12. The span must not be 0.
    for (int i = 0; i < width * height; ++i)
        picture.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fill + i % span);
    return picture;
}

void writePicture(const std::string& relativePath, const IndexedPicture& picture)
{
    // A bare file name has an empty parent path, so the current directory stands in for it.
    fs::create_directories(fs::path(relativePath).parent_path().empty() ? fs::path(".")
                                                                          : fs::path(relativePath).parent_path());
    writePcx(relativePath, picture, fixtureColours());
}

void writeFile(const std::string& relativePath, const std::string& bytes)
{
    std::ofstream file(relativePath, std::ios::binary);
    file << bytes;
}

std::string readFile(const std::string& relativePath)
{
    std::ifstream file(relativePath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFixedPictures(const PictureSizes& s)
{
    writePicture("data/STATUS.PCX", solidPicture(s.statusW, s.statusH, 10));
    writePicture("data/BARRE.PCX", solidPicture(s.paddleW, s.paddleH, 20));
    IndexedPicture ball = solidPicture(s.ballW, s.ballH, 30);
    // Indexes of the four corner pixels, row after row: 0, 4, 20 and 24 for a 5 x 5 ball.
    for (const int corner : {0, s.ballW - 1, (s.ballH - 1) * s.ballW, s.ballH * s.ballW - 1})
        ball.pixels[static_cast<std::size_t>(corner)] = 0;
    writePicture("data/BALLE.PCX", ball);
    writePicture("data/BRIQUE0.PCX", solidPicture(s.brickW, s.brickH, 41));
    writePicture("data/BRIQUE1.PCX", solidPicture(s.brickW, s.brickH, 42));
    writePicture("data/BRIQUE2.PCX", solidPicture(s.brickW, s.brickH, 43));
    writePicture("data/DLG0.PCX", solidPicture(s.dialogW, s.dialogH, 50));
    writePicture("data/DLG1.PCX", solidPicture(s.dialogW, s.dialogH, 51));
    writePicture("data/DLG2.PCX", solidPicture(s.dialogW, s.dialogH, 52));
    writePicture("data/SPEEDBOX.PCX", solidPicture(s.boxW, s.boxH, 60));
}

void writeBackground(const std::string& relativePath)
{
    IndexedPicture picture{320, 200, std::vector<std::uint8_t>(320 * 200)};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            picture.pixels[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(100 + (x + y) % 50);
    writePicture(relativePath, picture);
}

void writeLevelFile(const std::vector<LevelText>& levels)
{
    std::string text = std::to_string(levels.size()) + "\r\n\r\n";
    for (const LevelText& level : levels) {
        const std::string hostPath = hostPathOf(level.backgroundPath);
        // A picture already there is kept, so a test can write its own background first and
        // several levels can share one.
        if (!fs::exists(hostPath))
            writeBackground(hostPath);
        text += level.backgroundPath + "\r\n";
        // Row 9 starts at character 180. A map too short to reach a row's start makes substr
        // throw.
        for (int row = 0; row < 10; ++row)
            text += level.map.substr(static_cast<std::size_t>(row * 20), 20) + "\r\n";
    }
    writeFile("DATA.BIN", text);
}

std::string mapWith(const std::vector<std::pair<int, int>>& cellsAndHitPoints)
{
    std::string map(200, '0');
    // Each cell is one character, so hit points must be 0 to 9. Cell 45 is row 2, column 5; when a
    // cell is listed twice, the later value wins.
    for (const auto& [cell, hitPoints] : cellsAndHitPoints)
        map[static_cast<std::size_t>(cell)] = static_cast<char>('0' + hitPoints);
    return map;
}

void resetGame()
{
    auto empty = [](Image& image) {
        // Freed while the pointer is still held; clearing it first would lose the pixels.
        image.freeImage();
        image.width = image.height = 0;
        image.pixels = nullptr;
    };
    for (Image* image : {&backgroundImage, &statusImage, &ballImage, &paddleImage, &speedBoxImage})
        empty(*image);
    for (Image& image : brickImages)
        empty(image);
    for (Image& image : dialogImages)
        empty(image);
    palette.rgb.fill(0);
    // The sprites stay linked in the list and only their fields go back; their image pointers must
    // go too, since the pictures were freed above.
    for (Sprite* sprite = spriteList.head; sprite != nullptr; sprite = sprite->next) {
        sprite->x = sprite->y = sprite->width = sprite->height = 0;
        sprite->kind = SpriteKind::Ball;
        sprite->value = 0;
        sprite->active = 1;
        sprite->image = nullptr;
    }
    freeLevelSet();
    for (auto& path : levelSet.backgroundPath)
        path.fill('\0');
    currentLevel = 0;
    levelCount = 0;
    lives = 0;
    bricksLeft = 0;
    ballDx = 0;
    ballDy = 0;
    speedSetting = 3;
    ballLaunched = 0;
    tickCountdown.store(0);
    timerDivisor = 0;
    clockSum = 0;
    previousTickHandler = nullptr;
    headless::reset();  // last, so that the frees above are no part of the next test's record
}

bool startUpToLevelSet()
{
    if (!loadFixedPictures())
        return false;
    palette.setDacPalette();
    layoutPlayfield();
    return loadLevelSet();
}

}  // namespace testing_support
