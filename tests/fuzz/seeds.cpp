// fuzz-seeds CORPUS_DIR: writes the named seeds of the pcx, script and settings targets into
// CORPUS_DIR/TARGET, made with the project's own PCX writer, the scenarios' content and scripts and
// the settings' default text. Run by hand after a change to what the readers accept; the seeds
// are committed beside what the campaigns found.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/pcx_writer.h"
#include "content.h"
#include "platform/host/settings.h"

namespace {

namespace fs = std::filesystem;

bool writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

bool writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    return writeBytes(path, std::string(bytes.begin(), bytes.end()));
}

std::string readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

PcxColourTable greyRamp()
{
    PcxColourTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(i / 3);
    return table;
}

// Whole pictures of every kind of byte run, and the scenarios' own pictures.
bool writePcxSeeds(const fs::path& out)
{
    const fs::path scratch = fs::temp_directory_path() / ("brickfall-fuzz-seeds-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    bool ok = scenario::writeContent("open", scratch);
    const auto encoded = [](const IndexedPicture& picture) { return encodePcx(picture, greyRamp()); };
    // No two neighbours alike: every pixel a literal byte (below C0h) or a run of one (C0h and up).
    ok = ok && writeBytes(out / "seed-literals-320x200.pcx",
                          encoded(drawnPicture(320, 200, [](int x, int y) { return 1 + (x + 2 * y) % 2 + (x / 2 + y) % 90 * 2; })));
    ok = ok && writeBytes(out / "seed-pairs-320x200.pcx",
                          encoded(drawnPicture(320, 200, [](int x, int y) { return 0xC0 + (x + y) % 2 + (x / 2) % 30 * 2; })));
    // 65,535 pixels, the most a picture holds, with an odd width: a byte of surplus every row.
    ok = ok && writeBytes(out / "seed-largest-255x257.pcx",
                          encoded(drawnPicture(255, 257, [](int x, int y) { return (x / 4 + y / 4) % 2 == 0 ? 7 : 200 + x % 3; })));
    ok = ok && writeBytes(out / "seed-column-1x1000.pcx", encoded(drawnPicture(1, 1000, [](int, int y) { return y % 256; })));
    for (const char* name : {"BACKA.PCX", "STATUS.PCX", "BALLE.PCX", "BARRE.PCX", "DLG1.PCX"}) {
        std::string lower = std::string("seed-scenario-") + name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ok = ok && fs::exists(scratch / "data" / name) && (fs::copy_file(scratch / "data" / name, out / lower,
                                                                          fs::copy_options::overwrite_existing));
    }
    // A background cut off a third of the way: the rest of the picture reads as 255.
    const std::string background = readBytes(scratch / "data" / "BACKA.PCX");
    ok = ok && writeBytes(out / "seed-scenario-backa-cut.pcx", background.substr(0, background.size() / 3));
    fs::remove_all(scratch);
    return ok;
}

bool writeSettingsSeeds(const fs::path& out)
{
    const std::string defaults = host::defaultSettingsText();
    std::string crlf;
    for (const char c : defaults)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return writeBytes(out / "seed-default.ini", defaults) && writeBytes(out / "seed-default-crlf.ini", crlf) &&
           writeBytes(out / "seed-every-setting.ini",
                      "[DISPLAY]\nfullscreen = yes\naspect = Square\nscaling = linear\ninteger_scaling = on\n"
                      "vsync = 0\n\n[Mouse]\nsensitivity = 19.5\n[gamepad]\ngamepad = off\nstick_speed = 0.1\n"
                      "stick_dead_zone = 0.9\n[game]\npause_when_inactive = false\n"
                      "[screenshots]\nfolder = ~/Pictures/brickfall shots  \n") &&
           writeBytes(out / "seed-problems.ini",
                      "[display\nfullscreen = true\n[sound]\nvolume = 3\n[display]\nfullscreen\n"
                      "fullscreen = maybe\naspect = 16:9\nscaling = cubic\nzoom = 2\n[mouse]\n"
                      "sensitivity = 0.01\nsensitivity = nan\nsensitivity = inf\nsensitivity = 1e400\n"
                      "sensitivity = 1,5\n[gamepad]\nstick_speed = 11\nstick_dead_zone = -0.1\n"
                      "; a comment\n# another\n  \t\n");
}

// Every command once, a game on each content set, and each scenario's script (those of several
// parts, split at their "====" lines).
bool writeScriptSeeds(const fs::path& out, const fs::path& scenarios)
{
    bool ok = writeBytes(out / "seed-every-command.script",
                         "# content: open\nclock 2024-02-29 23:59:59\nrandom 0 32767 1\nat 0 mouse 160 100\n"
                         "at 0 buttons 1\nat 1 buttons 0\nat 2 key 32\nat 3 ext 75\nat 4 ext 77\nat 5 key 43\n"
                         "at 6 key 45\nat 10 state\nat 11 shot every.png\nat 12 quit\nat 13 state\n") &&
              writeBytes(out / "seed-nomouse-twolevels.script",
                         "# content: twolevels\nnomouse\nrandom 0 1 0 1\nat 0 key 32\nat 356 state\nat 400 key 32\n"
                         "at 404 key 32\nat 757 state\nat 800 key 32\nat 1999 state\n") &&
              writeBytes(out / "seed-bench.script",
                         "# content: bench\nat 0 key 43\nat 0 key 43\nat 0 key 43\nat 250 key 32\nat 500 key 32\n"
                         "at 1500 state\n") &&
              writeBytes(out / "seed-startup-failure.script", "# content: nobrick1\nat 0 state\n");
    for (const fs::directory_entry& entry : fs::directory_iterator(scenarios)) {
        if (entry.path().extension() != ".script")
            continue;
        std::istringstream text(readBytes(entry.path()));
        std::vector<std::string> parts(1);
        for (std::string line; std::getline(text, line);) {
            if (line == "====")
                parts.emplace_back();
            else
                parts.back() += line + "\n";
        }
        for (std::size_t i = 0; i < parts.size(); ++i)
            ok = ok && writeBytes(out / ("seed-scenario-" + entry.path().stem().string() +
                                         (parts.size() > 1 ? "-" + std::to_string(i + 1) : "") + ".script"),
                                  parts[i]);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds CORPUS_DIR\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    for (const char* target : {"pcx", "script", "settings"})
        fs::create_directories(corpus / target);
    if (!writePcxSeeds(corpus / "pcx") || !writeSettingsSeeds(corpus / "settings") ||
        !writeScriptSeeds(corpus / "script", BRICKFALL_SCENARIO_DIR)) {
        std::fprintf(stderr, "fuzz-seeds: cannot write the seeds in %s\n", corpus.c_str());
        return 1;
    }
    return 0;
}
