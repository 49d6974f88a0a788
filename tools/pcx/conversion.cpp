// The two directions of brickfall-pcx, each through the game's own palette reader, and the PCX
// one through the game's own PCX reader.
#include "pcx/conversion.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "base/load_failure.h"
#include "common/pcx_writer.h"
#include "common/tool_files.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "platform/file_system.h"
#include "platform/game_directory.h"
#include "platform/png_file.h"

namespace {

// The game refuses pictures of more pixels than this.
constexpr std::size_t kMostPixels = 65535;
// A DOS path, so only the game's own readers can open it; hostPathOf turns it into a path of the
// host for messages.
constexpr const char* kGamePalette = "data\\STATUS.PCX";

// The error_code form of absolute() does not throw when it fails: the result is then an empty
// string, and the reader given it has to report the failure.
std::string wholePath(const std::string& path)
{
    std::error_code error;
    return std::filesystem::absolute(pathOf(path), error).string();
}

// Gives back 1, the exit status of a failed conversion, so that a caller can report and leave in
// one statement.
int fail(const std::string& file, const std::string& problem)
{
    std::fprintf(stderr, "brickfall-pcx: %s: %s\n", file.c_str(), problem.c_str());
    return 1;
}

// Only the characters of `name` are lowered, so `extension` must be given in lower case: "A.PNG"
// ends with ".png", but nothing ends with ".PNG". The size test comes first because a name shorter
// than the extension would put the iterator before its beginning.
bool endsWith(const std::string& name, const char* extension)
{
    const std::size_t n = std::char_traits<char>::length(extension);
    return name.size() >= n && std::equal(name.end() - static_cast<std::ptrdiff_t>(n), name.end(), extension,
                                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Seven characters and the terminating zero fill the buffer exactly.
std::string hex(const Rgb& c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c[0], c[1], c[2]);
    return text;
}

// Rounds to the nearest whole: 2 of 3 is 66.67, plus 0.5 and cut off, 67. So 999 of 1000 reads 100
// although one is missing. A whole of 0, as in a picture that is see-through throughout, gives 0
// rather than a division by zero.
int percent(int part, int whole) { return whole == 0 ? 0 : static_cast<int>(100.0 * part / whole + 0.5); }

}  // namespace

std::string colourReport(const ColourMoves& moves, const PaletteMatch& palette)
{
    char text[512];
    // The share is taken of the opaque pixels alone: with 100 pixels, 20 of them see-through and
    // 60 exact, it is 60 of 80, 75%.
    int n = std::snprintf(text, sizeof text, "%d pixels of %d colours, %d%% of the pixels in the palette as they are",
                          moves.pixels, moves.colours, percent(moves.exactPixels, moves.pixels - moves.seeThroughPixels));
    std::string report(text, static_cast<std::size_t>(n));
    if (moves.seeThroughPixels > 0)
        report += ", " + std::to_string(moves.seeThroughPixels) + " see-through";
    n = std::snprintf(text, sizeof text, "; colours moved by %.1f on average", moves.meanDistance);
    report.append(text, static_cast<std::size_t>(n));
    // A picture without a moved colour has no worst pixel to name. Pixels counted as in the
    // palette can still have moved a little: they match in the top 6 bits, while the distance is
    // measured from all 8.
    if (moves.largestDistance > 0) {
        n = std::snprintf(text, sizeof text, " and at most %.1f (%s at %d,%d became index %d, %s)", moves.largestDistance,
                          hex(moves.largestFrom).c_str(), moves.largestX, moves.largestY, moves.largestTo,
                          hex(palette.shown(moves.largestTo)).c_str());
        report.append(text, static_cast<std::size_t>(n));
    }
    return report;
}

bool pngAsPcx(std::FILE* png, const Palette& gamePalette, const ConversionOptions& options, PngAsPcx& result,
              std::string& problem)
{
    RgbaPicture source;
    if (!readPngRgba(png, kMostPixels, source, problem)) {
        // The advice hangs on the words "more than" in the PNG reader's message; with other
        // wording there the problem is passed on without it.
        if (problem.find("more than") != std::string::npos)
            problem += ": the game takes at most 65535 (a screen is 320 x 200): make it smaller first";
        return false;
    }
    const PaletteMatch palette(gamePalette);
    const Quantised quantised = quantise(source, palette, options.dither, options.seeThrough);
    // The file carries the same palette the indexes were chosen from, so each index keeps its
    // meaning.
    result.pcx = encodePcx(quantised.picture, colourTableOf(gamePalette.rgb));
    result.moves = quantised.moves;
    result.report = colourReport(quantised.moves, palette);
    return true;
}

namespace {

int pngToPcx(const std::string& in, std::FILE* file, const std::string& out, const Palette& gamePalette,
             const ConversionOptions& options)
{
    // A name ending in .png suggests that IN was taken for a PCX; it is refused before anything is
    // written. Other extensions are let through.
    if (endsWith(out, ".png"))
        return fail(out, "this writes a PCX picture: give it a name that ends in .PCX");
    PngAsPcx result;
    std::string problem;
    if (!pngAsPcx(file, gamePalette, options, result, problem))
        return fail(in, problem);
    if (!writeFileWhole(out, result.pcx, problem))
        return fail(out, problem);
    // Told whether or not --check was given, since the loss shows in the picture; the exit status
    // stays 0.
    if (result.moves.alphaIgnored > 0)
        std::fprintf(stderr, "brickfall-pcx: %s: %d see-through pixels were made opaque: --transparent alpha keeps them see-through\n",
                     in.c_str(), result.moves.alphaIgnored);
    if (options.check)
        std::printf("%s: %s\n", in.c_str(), result.report.c_str());
    return 0;
}

int pcxToPng(const std::string& in, const std::string& inPath, const std::string& out, const Palette& gamePalette,
             const ConversionOptions& options)
{
    if (endsWith(out, ".pcx"))
        return fail(out, "this writes a PNG picture: give it a name that ends in .png");
    Image picture;
    // The reader needs the full path, while messages name the file as the user typed it.
    if (!picture.loadPcx(inPath.c_str()))
        return fail(in, lastLoadFailureProblem());
    const PaletteMatch palette(gamePalette);
    const bool alpha = options.seeThrough.kind == SeeThrough::Kind::Alpha;
    const std::size_t channels = alpha ? 4 : 3;
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> bytes(pixels * channels);
    std::array<bool, 256> used{};
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t index = picture.pixels[i];
        used[index] = true;
        // With --transparent #RRGGBB, index 0 takes that colour instead of its palette one, so
        // that converting the PNG back with the same option makes those pixels index 0 again.
        const Rgb colour = index == 0 && options.seeThrough.kind == SeeThrough::Kind::Colour ? options.seeThrough.colour
                                                                                              : palette.shown(index);
        std::copy(colour.begin(), colour.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i * channels));
        // The fourth byte of each pixel. Index 0 keeps its palette colour underneath and gets
        // alpha 0, which is under kAlphaSeeThrough, so the way back with --transparent alpha finds
        // it again.
        if (alpha)
            bytes[i * channels + 3] = index == 0 ? 0 : 255;
    }
    std::string problem;
    if (!writeFileWhole(out, encodePng(picture.width, picture.height, static_cast<int>(channels), bytes), problem))
        return fail(out, problem);
    // `used` has one flag for each index, so a colour held by two entries counts twice when both
    // occur.
    if (options.check)
        std::printf("%s: %zu pixels of %d palette colours, written as the game shows them: no colour moved\n", in.c_str(),
                    pixels, static_cast<int>(std::count(used.begin(), used.end(), true)));
    return 0;
}

}  // namespace

int convertPicture(const std::string& in, const std::string& out, const ConversionOptions& options)
{
    std::string problem;
    InputFile file = openInputFile(in, problem);
    if (!file)
        return fail(in, problem);
    // The content decides the direction, not the name. A PNG must have all 8 bytes there, though
    // four are compared; one byte is enough for a PCX, and an empty file is neither.
    unsigned char first[8] = {};
    const std::size_t read = std::fread(first, 1, sizeof first, file.get());
    // The PNG reader takes this same stream and must find it at its start.
    std::rewind(file.get());
    const bool png = read == sizeof first && first[0] == 0x89 && first[1] == 'P' && first[2] == 'N' && first[3] == 'G';
    const bool pcx = read > 0 && first[0] == 0x0A;
    if (!png && !pcx)
        return fail(in, "neither a PNG nor a PCX picture: save it as a PNG first");

    // The game's readers resolve DOS paths in the game directory: the tool's own files are named
    // to them in full.
    const std::string paletteFile = options.palette.empty() ? std::string(kGamePalette) : wholePath(options.palette);
    Palette gamePalette{};
    // Loaded before the directions part, because both need it: one to choose indexes, the other to
    // colour them.
    if (!gamePalette.loadPcxPalette(paletteFile.c_str()))
        return fail(options.palette.empty() ? hostPathOf(kGamePalette) : options.palette,
                    lastLoadFailureProblem() + ": the palette is STATUS.PCX's; name the game directory, or give --palette");
    if (png)
        return pngToPcx(in, file.get(), out, gamePalette, options);
    // From here on the picture is opened again by its path, so this handle is no longer needed.
    file.reset();
    return pcxToPng(in, wholePath(in), out, gamePalette, options);
}
