// The end-to-end test's helper. It writes a small game directory whose screens are known, has the
// headless machine draw the screen that the real executable should show after the same input,
// and compares the pictures that F12 wrote with it.
//
//   e2e_fixture make DIR [endless]                 (endless: a paddle as wide as the play area and
//                                                   one brick of nine hits, so a ball flies long)
//   e2e_fixture expect DIR MOUSE_DX KEYS OUT.png   (the screen after a move of MOUSE_DX driver units
//                                                   and the keys, the ball resting on the paddle)
//   e2e_fixture same SHOT.png EXPECTED.png          (exit 0 when the pictures are equal)
//   e2e_fixture enlarged SMALL.png LARGE.png        (LARGE is SMALL at 1600 x 1200, 5 x 6 a pixel)
//   e2e_fixture launched SHOT.png RESTING.png       (the ball has left the place where it rested)
//   e2e_fixture player DIR                         (a player's own directory over the installed
//                                                   content: one level of one brick on the installed
//                                                   data\LEVEL01.PCX, and a paddle as wide as the
//                                                   play area, so that a launched ball wins)
//   e2e_fixture framed WINDOW.png X Y W H           (the picture fills that rectangle of the window
//                                                   and everything around it is black)
//   e2e_fixture shows WINDOW.png SHOT.png        (the window shows the screenshot: the middle of
//                                                   each screen pixel, laid out as the picture at
//                                                   960 x 720, has its colour)
//   e2e_fixture launches YYYY-MM-DD HH:MM:SS N      (which way each of a game's first N launches
//                                                   goes, L or R, when it starts at that clock)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "common/pcx_writer.h"
#include "platform/headless/headless_machine.h"
#include "platform/png_file.h"
#include "shell/main_loop.h"

namespace fs = std::filesystem;

namespace {

// The pictures' sizes; the ball's resting place follows from them.
constexpr int kStatusW = 320, kStatusH = 16;
constexpr int kPaddleW = 40, kPaddleH = 8;
constexpr int kBallW = 8, kBallH = 8;

PcxColourTable colours()
{
    PcxColourTable table{};
    for (int k = 0; k < 256; ++k) {
        table[static_cast<std::size_t>(k * 3)] = static_cast<std::uint8_t>(k);
        table[static_cast<std::size_t>(k * 3 + 1)] = static_cast<std::uint8_t>(255 - k);
        table[static_cast<std::size_t>(k * 3 + 2)] = static_cast<std::uint8_t>(k * 7);
    }
    return table;
}

IndexedPicture solid(int w, int h, std::uint8_t colour)
{
    return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), colour)};
}

bool write(const fs::path& path, const IndexedPicture& picture) { return writePcx(path.string(), picture, colours()); }

int make(const fs::path& dir, bool endless)
{
    fs::create_directories(dir / "data");
    IndexedPicture status = solid(kStatusW, kStatusH, 10);
    for (int x = 0; x < kStatusW; ++x)
        status.pixels[static_cast<std::size_t>(x)] = 11;  // a top line, so the bar's place shows
    IndexedPicture ball = solid(kBallW, kBallH, 30);
    for (const int corner : {0, kBallW - 1, (kBallH - 1) * kBallW, kBallH * kBallW - 1})
        ball.pixels[static_cast<std::size_t>(corner)] = 0;
    IndexedPicture background{320, 200, std::vector<std::uint8_t>(320 * 200)};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            background.pixels[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(100 + (x / 4 + y / 4) % 50);
    const bool ok = write(dir / "data" / "STATUS.PCX", status) && write(dir / "data" / "BARRE.PCX", solid(endless ? 319 : kPaddleW, kPaddleH, 20)) &&
                    write(dir / "data" / "BALLE.PCX", ball) && write(dir / "data" / "BRIQUE0.PCX", solid(16, 8, 41)) &&
                    write(dir / "data" / "BRIQUE1.PCX", solid(16, 8, 42)) &&
                    write(dir / "data" / "BRIQUE2.PCX", solid(16, 8, 43)) &&
                    write(dir / "data" / "DLG0.PCX", solid(120, 40, 50)) && write(dir / "data" / "DLG1.PCX", solid(120, 40, 51)) &&
                    write(dir / "data" / "DLG2.PCX", solid(120, 40, 52)) &&
                    write(dir / "data" / "SPEEDBOX.PCX", solid(10, 8, 60)) && write(dir / "data" / "BACK.PCX", background);
    // One level: a row of three-point bricks, a row of two, a row of one, the rest empty; endless,
    // one brick in the top left corner that takes nine hits (a level must have a brick).
    std::string text = "1\r\n\r\ndata\\BACK.PCX\r\n";
    for (int row = 0; row < 10; ++row) {
        std::string line(20, row < 3 && !endless ? static_cast<char>('3' - row) : '0');
        if (endless && row == 0)
            line[0] = '9';
        text += line + "\r\n";
    }
    std::ofstream(dir / "DATA.BIN", std::ios::binary) << text;
    return ok ? 0 : 1;
}

int player(const fs::path& dir)
{
    fs::create_directories(dir / "data");
    std::string text = "1\r\n\r\ndata\\LEVEL01.PCX\r\n1" + std::string(19, '0') + "\r\n";
    for (int row = 1; row < 10; ++row)
        text += std::string(20, '0') + "\r\n";
    std::ofstream(dir / "DATA.BIN", std::ios::binary) << text;
    return write(dir / "data" / "barre.pcx", solid(319, kPaddleH, 20)) ? 0 : 1;
}

int expect(const fs::path& dir, int mouseDx, const std::string& keys, const std::string& out)
{
    fs::current_path(dir);
    headless::setEchoErrorLines(true);
    int idles = 0;
    bool written = false;
    headless::setIdleHook([&] {
        headless::defaultIdle();
        if (!headless::userTimerHooked())
            return;
        ++idles;
        if (idles == 10)
            headless::setMouseDriverPosition(headless::mouseDriverX() + mouseDx, headless::mouseDriverY());
        if (idles == 50)
            for (const char key : keys)
                headless::pushKey(static_cast<std::uint8_t>(key));
        if (idles == 400) {
            written = writePngRgb(out, 320, 200, headless::screenRgb());
            headless::requestQuit();
        }
    });
    const int status = brickfallMain();
    return status == 0 && written ? 0 : 1;
}

bool read(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& rgb)
{
    if (readPngRgb(path, w, h, rgb))
        return true;
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
}

int same(const std::string& shotPath, const std::string& expectedPath)
{
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<std::uint8_t> shot, expected;
    if (!read(shotPath, w1, h1, shot) || !read(expectedPath, w2, h2, expected))
        return 1;
    if (w1 != w2 || h1 != h2) {
        std::fprintf(stderr, "%s is %dx%d, %s is %dx%d\n", shotPath.c_str(), w1, h1, expectedPath.c_str(), w2, h2);
        return 1;
    }
    int differing = 0;
    for (std::size_t i = 0; i < shot.size(); i += 3)
        if (shot[i] != expected[i] || shot[i + 1] != expected[i + 1] || shot[i + 2] != expected[i + 2]) {
            if (differing++ == 0)
                std::fprintf(stderr, "first difference at x %zu, y %zu\n", i / 3 % static_cast<std::size_t>(w1),
                             i / 3 / static_cast<std::size_t>(w1));
        }
    if (differing != 0)
        std::fprintf(stderr, "%d pixels differ\n", differing);
    return differing == 0 ? 0 : 1;
}

int enlarged(const std::string& smallPath, const std::string& largePath)
{
    int w = 0, h = 0, lw = 0, lh = 0;
    std::vector<std::uint8_t> small, large;
    if (!read(smallPath, w, h, small) || !read(largePath, lw, lh, large))
        return 1;
    if (w != 320 || h != 200 || lw != 1600 || lh != 1200) {
        std::fprintf(stderr, "sizes %dx%d and %dx%d\n", w, h, lw, lh);
        return 1;
    }
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x)
            for (int c = 0; c < 3; ++c)
                if (large[static_cast<std::size_t>((y * lw + x) * 3 + c)] != small[static_cast<std::size_t>(((y / 6) * w + x / 5) * 3 + c)]) {
                    std::fprintf(stderr, "large picture differs at %d, %d\n", x, y);
                    return 1;
                }
    return 0;
}

int launched(const std::string& shotPath, const std::string& restingPath)
{
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<std::uint8_t> shot, resting;
    if (!read(shotPath, w1, h1, shot) || !read(restingPath, w2, h2, resting) || w1 != w2 || h1 != h2)
        return 1;
    // Where the ball rested: above the paddle, which stands on the status bar's top row.
    const int top = 199 - kStatusH - kPaddleH - kBallH + 1;  // screen rows are game rows + 1
    int differing = 0;
    for (int y = top; y < top + kBallH; ++y)
        for (int x = 0; x < w1; ++x)
            for (int c = 0; c < 3; ++c) {
                const auto i = static_cast<std::size_t>((y * w1 + x) * 3 + c);
                differing += shot[i] != resting[i];
            }
    if (differing == 0)
        std::fprintf(stderr, "the ball's resting rows are unchanged: the ball did not leave\n");
    return differing != 0 ? 0 : 1;
}

int framed(const std::string& windowPath, int x, int y, int w, int h)
{
    int ww = 0, wh = 0;
    std::vector<std::uint8_t> rgb;
    if (!read(windowPath, ww, wh, rgb))
        return 1;
    const auto black = [&](int px, int py) {
        const auto i = static_cast<std::size_t>((py * ww + px) * 3);
        return rgb[i] == 0 && rgb[i + 1] == 0 && rgb[i + 2] == 0;
    };
    for (int py = 0; py < wh; ++py)
        for (int px = 0; px < ww; ++px)
            if ((px < x || px >= x + w || py < y || py >= y + h) && !black(px, py)) {
                std::fprintf(stderr, "%s: %d, %d is outside the picture's place and not black\n", windowPath.c_str(), px, py);
                return 1;
            }
    // The background is never black: near each edge of the place (below screen row 0, which the
    // game never draws), the picture shows.
    const int inside[4][2] = {{x + w / 2, y + h / 20}, {x + w / 2, y + h - 2}, {x + 1, y + h / 2}, {x + w - 2, y + h / 2}};
    for (const auto& [px, py] : inside)
        if (px < 0 || py < 0 || px >= ww || py >= wh || black(px, py)) {
            std::fprintf(stderr, "%s: %d, %d is inside the picture's place but black\n", windowPath.c_str(), px, py);
            return 1;
        }
    return 0;
}

int shows(const std::string& windowPath, const std::string& shotPath)
{
    int ww = 0, wh = 0, sw = 0, sh = 0;
    std::vector<std::uint8_t> window, shot;
    if (!read(windowPath, ww, wh, window) || !read(shotPath, sw, sh, shot))
        return 1;
    if (ww != 960 || wh != 720 || sw != 320 || sh != 200) {
        std::fprintf(stderr, "sizes %dx%d and %dx%d\n", ww, wh, sw, sh);
        return 1;
    }
    int differing = 0;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            // Three columns and 3.6 rows a pixel: the middle one is its own colour whatever the scaling.
            const int wx = x * 3 + 1, wy = (y * 36 + 18) / 10;
            for (int c = 0; c < 3; ++c)
                if (window[static_cast<std::size_t>((wy * ww + wx) * 3 + c)] != shot[static_cast<std::size_t>((y * sw + x) * 3 + c)]) {
                    if (differing++ == 0)
                        std::fprintf(stderr, "%s: screen pixel %d, %d is not as in %s\n", windowPath.c_str(), x, y, shotPath.c_str());
                    break;
                }
        }
    if (differing != 0)
        std::fprintf(stderr, "%d pixels differ\n", differing);
    return differing == 0 ? 0 : 1;
}

// As the game launches: seeded by the start-up clock, odd goes left.
int launches(const std::string& date, const std::string& time, int n)
{
    LocalDateTime clock{};
    if (std::sscanf(date.c_str(), "%d-%d-%d", &clock.year, &clock.month, &clock.day) != 3 ||
        std::sscanf(time.c_str(), "%d:%d:%d", &clock.hour, &clock.minute, &clock.second) != 3)
        return 2;
    headless::reset();
    headless::setClock(clock);
    seedRandom();
    for (int i = 0; i < n; ++i)
        std::putchar(randomBelow(2) != 0 ? 'L' : 'R');
    std::putchar('\n');
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if ((args.size() == 2 || (args.size() == 3 && args[2] == "endless")) && args[0] == "make")
        return make(args[1], args.size() == 3);
    if (args.size() == 2 && args[0] == "player")
        return player(args[1]);
    if (args.size() == 5 && args[0] == "expect")
        return expect(args[1], std::atoi(args[2].c_str()), args[3], args[4]);
    if (args.size() == 3 && args[0] == "same")
        return same(args[1], args[2]);
    if (args.size() == 3 && args[0] == "enlarged")
        return enlarged(args[1], args[2]);
    if (args.size() == 3 && args[0] == "launched")
        return launched(args[1], args[2]);
    if (args.size() == 6 && args[0] == "framed")
        return framed(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), std::atoi(args[4].c_str()),
                      std::atoi(args[5].c_str()));
    if (args.size() == 3 && args[0] == "shows")
        return shows(args[1], args[2]);
    if (args.size() == 4 && args[0] == "launches")
        return launches(args[1], args[2], std::atoi(args[3].c_str()));
    std::fprintf(stderr, "usage: e2e_fixture make DIR | player DIR | expect DIR DX KEYS OUT | same A B | enlarged S L"
                         " | launched S R | framed W X Y W H | shows W S | launches DATE TIME N\n");
    return 2;
}
