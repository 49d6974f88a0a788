// Arbitrary bytes as a level designer's folder for brickfall-check: DATA.BIN, and after the marker
// line "--picture--" the bytes of data\LEVEL1.PCX. No crash, no overrun, no endless loop, every
// report one printable line, and the game's globals left as they were found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/game_state.h"
#include "base/globals.h"
#include "check/diagnostics.h"
#include "check/game_directory_check.h"
#include "fuzz_content.h"
#include "fuzz_directory.h"
#include "gfx/image.h"
#include "platform/headless/headless_machine.h"

namespace {

constexpr std::string_view kPictureMarker = "\n--picture--\n";

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzDirectory("brickfall-check-fuzz");
    // Backgrounds smaller than the screen, so that a run takes a few thousand pixels, not a
    // quarter of a million.
    for (int k = 2; k <= 4; ++k) {
        const std::string name = "data/LEVEL" + std::to_string(k) + ".PCX";
        writeSolidPcx(name.c_str(), 40, 25, static_cast<std::uint8_t>(100 + k));
    }
    writeSolidPcx("data/STATUS.PCX", 320, 20, 10);
    writeSolidPcx("data/BALLE.PCX", 5, 5, 30);
    writeSolidPcx("data/BARRE.PCX", 38, 6, 20);
    writeSolidPcx("data/SPEEDBOX.PCX", 6, 8, 60);
    for (int k = 0; k < 3; ++k) {
        writeSolidPcx(("data/BRIQUE" + std::to_string(k) + ".PCX").c_str(), 16, 8, static_cast<std::uint8_t>(41 + k));
        writeSolidPcx(("data/DLG" + std::to_string(k) + ".PCX").c_str(), 120, 40, static_cast<std::uint8_t>(50 + k));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find(kPictureMarker);
    const std::string_view levels = input.substr(0, marker);
    if (!staysInside(reinterpret_cast<const std::uint8_t*>(levels.data()), levels.size()))
        return -1;
    writeFuzzFile("DATA.BIN", reinterpret_cast<const std::uint8_t*>(levels.data()), levels.size());
    if (marker == std::string_view::npos) {
        writeSolidPcx("data/LEVEL1.PCX", 40, 25, 101);
    } else {
        const std::string_view picture = input.substr(marker + kPictureMarker.size());
        writeFuzzFile("data/LEVEL1.PCX", reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size());
    }

    const CheckResult result = checkGameDirectory();
    require(result.levels >= 0 && result.levels <= 25);
    for (const Diagnostic& diagnostic : result.report.inOrder()) {
        require(!diagnostic.message.empty());
        for (const char c : formatDiagnostic(diagnostic, false))
            require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }
    require(levelCount == 0 && statusImage.loaded == 0 && headless::liveBlocks() == 0);
    // What the machine noted of this input (each file opened) is given back within it: left to the
    // next input, it would make libFuzzer take every input for a leak and run it again to see.
    headless::reset();
    return 0;
}
