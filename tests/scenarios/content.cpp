// The scenarios' content sets. Every picture has colours of its own, so a shot tells them apart,
// and no background pixel is 0, so erasing always puts the background back.
#include "content.h"

#include <fstream>

#include "common/pcx_writer.h"
#include "platform/png_file.h"

namespace scenario {

namespace {

namespace fs = std::filesystem;

// Sizes the scenarios' expectations are reasoned from: status bar 20 rows high (statusTop 179),
// an odd-width paddle (the served ball stands one pixel right of where moving puts it).
constexpr int kStatusW = 320, kStatusH = 20;
constexpr int kPaddleW = 39, kPaddleH = 6;
constexpr int kWidePaddleW = 300;
constexpr int kBallW = 6, kBallH = 6;
constexpr int kBrickW = 16, kBrickH = 8;
constexpr int kDialogW = 120, kDialogH = 40;
constexpr int kBoxW = 6, kBoxH = 8;

PcxColourTable colours()
{
    PcxColourTable table{};
    auto set = [&table](int index, int r, int g, int b) {
        table[static_cast<std::size_t>(index * 3)] = static_cast<std::uint8_t>(r);
        table[static_cast<std::size_t>(index * 3 + 1)] = static_cast<std::uint8_t>(g);
        table[static_cast<std::size_t>(index * 3 + 2)] = static_cast<std::uint8_t>(b);
    };
    for (int k = 0; k < 256; ++k)
        set(k, (k * 37) & 255, (k * 91) & 255, (k * 53) & 255);
    set(0, 0, 0, 0);
    set(1, 60, 60, 72);     // status bar
    set(2, 150, 150, 170);  // its top edge
    set(3, 24, 24, 32);     // the wells of the indicators
    set(20, 220, 220, 40);  // paddle
    set(21, 160, 120, 20);  // its ends
    set(30, 255, 255, 255); // ball
    set(41, 40, 200, 60);   // bricks of 1, 2 and 3 hit points
    set(42, 60, 90, 230);
    set(43, 230, 60, 60);
    set(44, 20, 20, 20);    // brick frames
    set(50, 30, 140, 30);   // dialogs: level cleared, ball lost, game won
    set(51, 160, 30, 30);
    set(52, 200, 170, 20);
    set(53, 250, 250, 250); // dialog marks
    set(60, 80, 220, 220);  // speed box
    for (int k = 0; k < 16; ++k) {
        set(100 + k, 10 + k * 4, 20 + k * 3, 60 + k * 6);   // background A
        set(140 + k, 70 + k * 5, 30 + k * 2, 20 + k * 3);   // background B
    }
    return table;
}

bool write(const fs::path& path, const IndexedPicture& p) { return writePcx(path.string(), p, colours()); }

IndexedPicture statusPicture()
{
    return drawnPicture(kStatusW, kStatusH, [](int x, int y) {
        if (y < 2)
            return 2;
        // Dark wells behind the seven life slots and the five gauge slots.
        const bool lives = x >= 10 && x < 10 + 7 * (kBallW + 2) && y >= 4 && y < 4 + kBallH;
        const bool gauge = x >= 100 && x < 100 + 5 * (kBoxW + 1) && y >= 4 && y < 4 + kBoxH;
        return lives || gauge ? 3 : 1;
    });
}

IndexedPicture paddlePicture(int width)
{
    return drawnPicture(width, kPaddleH, [width](int x, int) { return x < 2 || x >= width - 2 ? 21 : 20; });
}

IndexedPicture ballPicture()
{
    return drawnPicture(kBallW, kBallH, [](int x, int y) {
        const bool corner = (x == 0 || x == kBallW - 1) && (y == 0 || y == kBallH - 1);
        return corner ? 0 : 30;
    });
}

IndexedPicture brickPicture(int colour)
{
    return drawnPicture(kBrickW, kBrickH, [colour](int x, int y) { return x == kBrickW - 1 || y == kBrickH - 1 ? 44 : colour; });
}

// A frame and a mark of its own for each dialog: a bar, a cross, a checker.
IndexedPicture dialogPicture(int n)
{
    return drawnPicture(kDialogW, kDialogH, [n](int x, int y) {
        if (x < 2 || y < 2 || x >= kDialogW - 2 || y >= kDialogH - 2)
            return 53;
        const int u = x - kDialogW / 2;
        const int v = y - kDialogH / 2;
        bool mark = false;
        if (n == 0)
            mark = v >= -2 && v <= 2 && u >= -30 && u <= 30;
        else if (n == 1)
            mark = (u - v * 2 >= -2 && u - v * 2 <= 2) || (u + v * 2 >= -2 && u + v * 2 <= 2);
        else
            mark = u >= -30 && u <= 30 && v >= -12 && v <= 12 && ((x / 6 + y / 6) % 2 == 0);
        return mark ? 53 : 50 + n;
    });
}

IndexedPicture backgroundA()
{
    return drawnPicture(320, 200, [](int x, int y) { return 100 + (x / 16 + y / 8) % 16; });
}

IndexedPicture backgroundB()
{
    return drawnPicture(320, 200, [](int x, int y) { return 140 + (x / 20) % 8 + (y / 25) % 2 * 8; });
}

struct Level {
    const char* dosPath;   // as DATA.BIN names it
    const char* hostName;  // under data/
    IndexedPicture (*background)();
    std::string map;       // 200 digits
};

std::string mapWith(std::initializer_list<std::pair<int, char>> cells, std::string firstRow = std::string(20, '0'))
{
    std::string map = firstRow + std::string(180, '0');
    for (const auto& [cell, hitPoints] : cells)
        map[static_cast<std::size_t>(cell)] = hitPoints;
    return map;
}

// DOS text: CR LF line ends, an empty line after the count, each map as ten rows of twenty.
bool writeLevels(const fs::path& directory, const std::vector<Level>& levels)
{
    std::string text = std::to_string(levels.size()) + "\r\n\r\n";
    for (const Level& level : levels) {
        if (!write(directory / "data" / level.hostName, level.background()))
            return false;
        text += std::string(level.dosPath) + "\r\n";
        for (int row = 0; row < 10; ++row)
            text += level.map.substr(static_cast<std::size_t>(row * 20), 20) + "\r\n";
    }
    std::ofstream file(directory / "DATA.BIN", std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

bool writeFixedPictures(const fs::path& directory, int paddleWidth, bool withBrick1 = true)
{
    const fs::path data = directory / "data";
    fs::create_directories(data);
    bool ok = write(data / "STATUS.PCX", statusPicture()) && write(data / "BARRE.PCX", paddlePicture(paddleWidth)) &&
              write(data / "BALLE.PCX", ballPicture()) && write(data / "BRIQUE0.PCX", brickPicture(41)) &&
              write(data / "BRIQUE2.PCX", brickPicture(43)) && write(data / "SPEEDBOX.PCX",
                                                                     drawnPicture(kBoxW, kBoxH, [](int, int) { return 60; }));
    for (int n = 0; n < 3; ++n)
        ok = ok && write(data / ("DLG" + std::to_string(n) + ".PCX"), dialogPicture(n));
    if (withBrick1)
        ok = ok && write(data / "BRIQUE1.PCX", brickPicture(42));
    return ok;
}

// The cell that a ball launched to the right from the serve first strikes: column 15 of row 9.
constexpr int kRightLaunchTarget = 195;
// And one launched to the left: column 4 of row 9.
constexpr int kLeftLaunchTarget = 184;

const std::string kOpenFirstRow = "12311111111111111321";

}  // namespace

const std::vector<ContentSet>& contentSets()
{
    static const std::vector<ContentSet> sets{
        {"open", "one level, a row of bricks along the top (1, 2 and 3 hit points)"},
        {"twolevels", "level 1: one brick where a ball launched right strikes; level 2: one where a ball "
                      "launched left strikes"},
        {"nobrick1", "the open set without data/BRIQUE1.PCX"},
        {"bench", "a 300-pixel paddle and two levels of 100 bricks, for long games"},
        {"crowded", "a 300-pixel paddle and a level of 200 bricks, for long games on a full field"},
        {"pngbackground", "the twolevels set with level 2's background saved as a PNG under its PCX name"},
    };
    return sets;
}

bool writeContent(const std::string& name, const fs::path& directory)
{
    const Level open{"data\\BACKA.PCX", "BACKA.PCX", backgroundA, mapWith({}, kOpenFirstRow)};
    if (name == "open")
        return writeFixedPictures(directory, kPaddleW) && writeLevels(directory, {open});
    if (name == "nobrick1")
        return writeFixedPictures(directory, kPaddleW, false) && writeLevels(directory, {open});
    const std::vector<Level> twoLevels{
        {"data\\BACKA.PCX", "BACKA.PCX", backgroundA, mapWith({{kRightLaunchTarget, '1'}})},
        {"data\\BACKB.PCX", "BACKB.PCX", backgroundB, mapWith({{kLeftLaunchTarget, '1'}})}};
    if (name == "twolevels")
        return writeFixedPictures(directory, kPaddleW) && writeLevels(directory, twoLevels);
    if (name == "pngbackground")
        return writeFixedPictures(directory, kPaddleW) && writeLevels(directory, twoLevels) &&
               writePngRgb((directory / "data" / "BACKB.PCX").string(), 320, 200,
                           std::vector<std::uint8_t>(320 * 200 * 3, 90));
    if (name == "bench") {
        std::string bricks;
        for (int i = 0; i < 100; ++i)
            bricks += static_cast<char>('1' + i % 3);
        return writeFixedPictures(directory, kWidePaddleW) &&
               writeLevels(directory, {{"data\\BACKA.PCX", "BACKA.PCX", backgroundA, bricks + std::string(100, '0')},
                                       {"data\\BACKB.PCX", "BACKB.PCX", backgroundB, std::string(100, '0') + bricks}});
    }
    if (name == "crowded") {
        std::string bricks;
        for (int i = 0; i < 200; ++i)
            bricks += static_cast<char>('1' + i % 3);
        return writeFixedPictures(directory, kWidePaddleW) &&
               writeLevels(directory, {{"data\\BACKA.PCX", "BACKA.PCX", backgroundA, bricks}});
    }
    return false;
}

}  // namespace scenario
