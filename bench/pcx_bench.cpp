// PCX decoding from memory: brickfall's reader beside SDL2_image's IMG_LoadPCX_RW and a plain
// byte-at-a-time loop on the same bytes, for the shipped backgrounds and for pictures of each kind
// of run; and loadPcx, which reads its file as it decodes.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "gfx/image.h"
#include "gfx/pcx_header.h"
#include "levels/level_set.h"
#include "platform/dos_file.h"
#include "platform/game_directory.h"

namespace {

struct Picture {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The backgrounds that the shipped DATA.BIN names, in its order.
std::vector<Picture> shippedBackgrounds()
{
    std::vector<Picture> pictures;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(BRICKFALL_GAME_DIR);
    if (loadLevelSet()) {
        for (int i = 0; i < levelCount; ++i) {
            const std::string path = hostPathOf(levelSet.backgroundPath[static_cast<std::size_t>(i)].data());
            pictures.push_back({std::filesystem::absolute(path).string(), fileBytes(path)});
        }
        freeLevelSet();
    }
    std::filesystem::current_path(previous);
    return pictures;
}

// The sets of pictures timed, by the names the results give them; all but the backgrounds are
// one picture written by bench-pictures.
const char* const kSets[] = {"backgrounds", "one_byte_runs", "mixed", "runs_of_two", "long_runs"};

const std::vector<Picture>& picturesOf(const std::string& set)
{
    static const std::vector<Picture> backgrounds = shippedBackgrounds();
    static std::map<std::string, std::vector<Picture>> written;
    if (set == "backgrounds")
        return backgrounds;
    auto [at, added] = written.try_emplace(set);
    if (added) {
        std::string name = set;
        std::replace(name.begin(), name.end(), '_', '-');
        const std::string path = std::string(BRICKFALL_BENCH_PICTURES) + "/" + name + ".pcx";
        at->second.push_back({path, fileBytes(path)});
    }
    return at->second;
}

void brickfallDecodePcx(benchmark::State& state, const std::string& set);
void plainByteLoop(benchmark::State& state, const std::string& set);
void sdlImageLoadPcx(benchmark::State& state, const std::string& set);
void brickfallLoadPcx(benchmark::State& state, const std::string& set);

}  // namespace

// The decoders' cases for every set, each beside its peers, and the files named in the results'
// context so that bench/report decodes the same ones with Pillow.
void addPictureBenchmarks()
{
    for (const char* set : kSets) {
        for (const auto& [name, run] : {std::pair{"brickfallDecodePcx/", &brickfallDecodePcx},
                                        std::pair{"plainByteLoop/", &plainByteLoop},
                                        std::pair{"sdlImageLoadPcx/", &sdlImageLoadPcx},
                                        std::pair{"brickfallLoadPcx/", &brickfallLoadPcx}})
            benchmark::RegisterBenchmark((name + std::string(set)).c_str(), run, std::string(set));
        std::string paths;
        for (const Picture& picture : picturesOf(set))
            paths += (paths.empty() ? "" : ":") + picture.path;
        benchmark::AddCustomContext(std::string("pictures/") + set, paths);
    }
}

namespace {

// SDL2_image must decode the same pixels, or the race would be between different things.
// SDL2_image's reading of a file held in memory.
SDL_Surface* sdlImageDecode(const Picture& picture)
{
    SDL_RWops* bytes = SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    SDL_Surface* surface = IMG_LoadPCX_RW(bytes);
    SDL_RWclose(bytes);
    return surface;
}

bool sameAsSdlImage(const Picture& picture)
{
    Image ours;
    SDL_Surface* theirs = sdlImageDecode(picture);
    bool same = theirs != nullptr && ours.decodePcx(picture.bytes, picture.path.c_str()) && theirs->w == ours.width &&
                theirs->h == ours.height && theirs->format->BytesPerPixel == 1;
    for (int y = 0; same && y < ours.height; ++y)
        same = std::equal(ours.pixels + y * ours.width, ours.pixels + (y + 1) * ours.width,
                          static_cast<const std::uint8_t*>(theirs->pixels) + y * theirs->pitch);
    SDL_FreeSurface(theirs);
    return same;
}

// Each iteration decodes one picture of the set, taking them in turn.
template <typename Decode>
void decodeEach(benchmark::State& state, const std::string& set, Decode decode)
{
    const std::vector<Picture>& pictures = picturesOf(set);
    if (pictures.empty()) {
        state.SkipWithError("no pictures: build the game_content target");
        return;
    }
    for (const Picture& picture : pictures)
        if (!sameAsSdlImage(picture)) {
            state.SkipWithError(("SDL2_image decodes " + picture.path + " differently").c_str());
            return;
        }
    std::size_t next = 0;
    for (auto _ : state) {
        decode(pictures[next]);
        next = (next + 1) % pictures.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void brickfallDecodePcx(benchmark::State& state, const std::string& set)
{
    Image image;
    decodeEach(state, set, [&](const Picture& picture) {
        benchmark::DoNotOptimize(image.decodePcx(picture.bytes, picture.path.c_str()));
        benchmark::DoNotOptimize(image.pixels[0]);
    });
}

void brickfallLoadPcx(benchmark::State& state, const std::string& set)
{
    Image image;
    decodeEach(state, set, [&](const Picture& picture) {
        benchmark::DoNotOptimize(image.loadPcx(picture.path.c_str()));
        benchmark::DoNotOptimize(image.pixels[0]);
    });
}

// The peer that every kind of picture must beat: one byte at a time, one pixel at a time.
void plainByteLoop(benchmark::State& state, const std::string& set)
{
    std::vector<std::uint8_t> pixels(65535);
    decodeEach(state, set, [&](const Picture& picture) {
        const PcxHeader header = readPcxHeader(picture.bytes);
        const std::int32_t width = header.width;
        const std::int32_t rowLength = width + header.surplus;
        const std::int32_t count = width * header.height;
        const std::uint8_t* in = picture.bytes.data() + kPcxHeaderSize;
        const std::uint8_t* const end = picture.bytes.data() + picture.bytes.size();
        std::int32_t stored = 0;
        std::int32_t column = 0;
        while (stored < count && in < end) {
            std::uint8_t value = *in++;
            std::int32_t length = 1;
            if ((value & 0xC0) == 0xC0) {
                length = value & 0x3F;
                value = in < end ? *in++ : 0xFF;
            }
            for (; length > 0 && stored < count; --length) {
                if (column < width)
                    pixels[static_cast<std::size_t>(stored++)] = value;
                if (++column == rowLength)
                    column = 0;
            }
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    });
}

// The floor: copying a picture's worth of bytes.
void copyOfThePixels(benchmark::State& state)
{
    std::vector<std::uint8_t> from(64000, 7), to(64000);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void sdlImageLoadPcx(benchmark::State& state, const std::string& set)
{
    decodeEach(state, set, [](const Picture& picture) {
        SDL_Surface* surface = sdlImageDecode(picture);
        benchmark::DoNotOptimize(surface->pixels);
        SDL_FreeSurface(surface);
    });
}

BENCHMARK(copyOfThePixels);

}  // namespace
