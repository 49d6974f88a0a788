// Screenshots through libpng.
#include "platform/sdl/screenshot.h"

#include <cstdio>
#include <filesystem>

#include "platform/colour_intensity.h"
#include "platform/file_system.h"
#include "platform/png_file.h"

namespace sdlhost {

namespace {

// The first of stem.png, stem-2.png, ... that does not exist yet.
std::filesystem::path freshStem(const std::filesystem::path& folder, const std::string& stem)
{
    // The error_code overload of exists answers false on a failed check instead of throwing, so
    // the loop ends there. With stem.png and stem-2.png on disk, the result is stem-3, still
    // without its extension.
    std::error_code error;
    std::filesystem::path candidate = folder / stem;
    for (int n = 2; std::filesystem::exists(pathOf(candidate.string() + ".png"), error); ++n)
        candidate = folder / (stem + "-" + std::to_string(n));
    return candidate;
}

bool writeBoth(const sdlmachine::FrameSnapshot& frame, const std::string& folder)
{
    std::error_code error;
    // The error is dropped here: a folder that could not be made shows up as a failed write below.
    std::filesystem::create_directories(pathOf(folder), error);
    const std::string stem = freshStem(pathOf(folder), screenshotStem(clockLocalDateTime())).string();
    const std::vector<std::uint8_t> rgb = screenRgb(frame);
    const std::string small = stem + ".png";
    const std::string large = stem + "-1600x1200.png";
    // The small picture goes first, and the large one is enlarged and written only once that has
    // succeeded.
    const bool ok = writePngRgb(small, kScreenWidth, kScreenHeight, rgb) &&
                    writePngRgb(large, kScreenWidth * kLargeShotScaleX, kScreenHeight * kLargeShotScaleY,
                                enlargeRgb(rgb, kScreenWidth, kScreenHeight, kLargeShotScaleX, kLargeShotScaleY));
    if (ok)
        std::printf("brickfall: screenshot %s\n", small.c_str());
    else
        std::fprintf(stderr, "brickfall: cannot write the screenshot %s\n", small.c_str());
    // Standard output may be a pipe or a file, where the line would otherwise sit in the buffer,
    // perhaps until the program ends.
    std::fflush(stdout);
    return ok;
}

}  // namespace

std::vector<std::uint8_t> screenRgb(const sdlmachine::FrameSnapshot& frame)
{
    // Zero-filled, so a frame in another mode than 13h comes out as a full-sized black picture.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kFramebufferSize) * 3, 0);
    if (!frame.mode13h)
        return rgb;
    // Each pixel is an index into the registers, which lie three to a colour: pixel value 10 takes
    // dac[30], dac[31] and dac[32].
    for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        for (std::size_t c = 0; c < 3; ++c)
            rgb[i * 3 + c] = eightBitIntensity(frame.dac[frame.pixels[i] * 3u + c]);
    return rgb;
}

std::vector<std::uint8_t> enlargeRgb(const std::vector<std::uint8_t>& rgb, int width, int height, int kx, int ky)
{
    const auto outWidth = static_cast<std::size_t>(width * kx);
    std::vector<std::uint8_t> out(outWidth * static_cast<std::size_t>(height * ky) * 3);
    // Whole-number division finds the source pixel. With a width of 320, kx 5 and ky 6, output
    // pixel (7, 13) comes from column 1, row 2, which is pixel 641. y / ky must be rounded down
    // before it is multiplied by width, or the index would fall in the middle of a row.
    for (int y = 0; y < height * ky; ++y)
        for (std::size_t x = 0; x < outWidth; ++x)
            for (std::size_t c = 0; c < 3; ++c)
                out[(static_cast<std::size_t>(y) * outWidth + x) * 3 + c] =
                    rgb[(static_cast<std::size_t>(y / ky * width) + x / static_cast<std::size_t>(kx)) * 3 + c];
    return out;
}

std::string screenshotStem(const LocalDateTime& when)
{
    char name[64];
    std::snprintf(name, sizeof name, "brickfall-%04d-%02d-%02d-%02d-%02d-%02d", when.year, when.month, when.day,
                  when.hour, when.minute, when.second);
    return name;
}

void ScreenshotWriter::save(const sdlmachine::FrameSnapshot& frame, const std::string& folder,
                            std::function<void(bool)> done)
{
    // Assigning to a std::thread that is still joinable ends the process, so the previous save is
    // waited for first. That wait also lets freshStem see the earlier files when two saves fall in
    // the same second.
    finish();
    // The frame and folder are copied into the thread, so the caller may change its own at once.
    // `done` must not call save() or finish(): the thread would be joining itself.
    worker_ = std::thread([frame, folder, done = std::move(done)] { done(writeBoth(frame, folder)); });
}

void ScreenshotWriter::finish()
{
    // Not joinable before the first save or after an earlier finish(), so repeated calls do
    // nothing.
    if (worker_.joinable())
        worker_.join();
}

}  // namespace sdlhost
