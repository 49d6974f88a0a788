// PCX decoding from memory: brickfall's reader beside SDL2_image's IMG_LoadPCX_RW on the same
// bytes, for the shipped backgrounds and for the worst case of runs of one; and loadPcx, which
// reads its file as it decodes.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "gfx/image.h"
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

const std::vector<Picture>& picturesOf(const std::string& set)
{
    static const std::vector<Picture> backgrounds = shippedBackgrounds();
    static const std::vector<Picture> worstCase{{BRICKFALL_WORST_CASE_PCX, fileBytes(BRICKFALL_WORST_CASE_PCX)}};
    return set == "backgrounds" ? backgrounds : worstCase;
}

}  // namespace

// The files, named in the results' context so that bench/report decodes the same ones with Pillow.
void nameThePictures()
{
    for (const char* set : {"backgrounds", "one_byte_runs"}) {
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

void sdlImageLoadPcx(benchmark::State& state, const std::string& set)
{
    decodeEach(state, set, [](const Picture& picture) {
        SDL_Surface* surface = sdlImageDecode(picture);
        benchmark::DoNotOptimize(surface->pixels);
        SDL_FreeSurface(surface);
    });
}

BENCHMARK_CAPTURE(brickfallDecodePcx, backgrounds, std::string("backgrounds"));
BENCHMARK_CAPTURE(sdlImageLoadPcx, backgrounds, std::string("backgrounds"));
BENCHMARK_CAPTURE(brickfallLoadPcx, backgrounds, std::string("backgrounds"));
BENCHMARK_CAPTURE(brickfallDecodePcx, one_byte_runs, std::string("one_byte_runs"));
BENCHMARK_CAPTURE(sdlImageLoadPcx, one_byte_runs, std::string("one_byte_runs"));
BENCHMARK_CAPTURE(brickfallLoadPcx, one_byte_runs, std::string("one_byte_runs"));

}  // namespace
