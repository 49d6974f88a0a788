// bench-pictures DIR: writes the kinds of 320 x 200 picture that PCX decoding is timed on, each
// pulling a decoder a different way: runs of one (indexes of 192 and more, no two neighbours
// alike, two bytes a pixel), random plain bytes and short runs, runs of two, and long runs.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "common/pcx_writer.h"

namespace {

// Pixels in runs of the lengths `runLength` picks, each run a new value that `value` picks.
template <typename Length, typename Value>
IndexedPicture inRuns(Length runLength, Value value)
{
    IndexedPicture picture{320, 200, std::vector<std::uint8_t>(320 * 200)};
    std::size_t i = 0;
    std::uint8_t previous = 0;
    while (i < picture.pixels.size()) {
        auto v = static_cast<std::uint8_t>(value(i));
        if (v == previous)  // runs stay apart
            v = static_cast<std::uint8_t>(v ^ 1);
        for (int n = runLength(); n > 0 && i < picture.pixels.size(); --n)
            picture.pixels[i++] = v;
        previous = v;
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-pictures DIR\n");
        return 2;
    }
    std::mt19937 random(2);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::pair<const char*, IndexedPicture> kinds[] = {
        {"one-byte-runs.pcx", inRuns([] { return 1; }, [](std::size_t i) { return 0xC0 + (i * 37 + i / 320) % 64; })},
        {"mixed.pcx", inRuns([&] { return any(0, 3) == 0 ? any(2, 4) : 1; }, [&](std::size_t) { return any(0, 255); })},
        {"runs-of-two.pcx", inRuns([] { return 2; }, [&](std::size_t) { return any(0, 191); })},
        {"long-runs.pcx", inRuns([&] { return any(20, 200); }, [&](std::size_t) { return any(0, 255); })},
    };
    PcxColourTable colours{};
    for (std::size_t k = 0; k < colours.size(); ++k)
        colours[k] = static_cast<std::uint8_t>(k * 5);
    for (const auto& [name, picture] : kinds) {
        const std::string path = (std::filesystem::path(argv[1]) / name).string();
        if (!writePcx(path, picture, colours)) {
            std::fprintf(stderr, "bench-pictures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
