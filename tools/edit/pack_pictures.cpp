// The pictures a level may stand on, and PNG files brought into the game's palette.
#include "edit/pack_pictures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/load_failure.h"
#include "common/tool_files.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "pcx/conversion.h"
#include "platform/dos_path.h"
#include "platform/game_directory.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

// Finds the PCX files a level may use as backgrounds, converts PNG files to PCX bytes held in
// memory, and decodes pictures to RGB for display. Importing and showing both load their colours
// from STATUS.PCX through the directory in use, so the result depends on which directory that is
// at the time of the call. Paths stay in DOS form with backslashes, and listing and naming compare
// them in capitals. staysInPack is the test to make before relativeHostPath turns such a path into
// one to write to.
constexpr const char* kGamePalette = "data\\STATUS.PCX";
constexpr std::size_t kLongestStem = 8;  // a DOS name, as the game's own

std::string upper(std::string text)
{
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool isFixedPicture(const std::string& dosPath)
{
    return std::any_of(fixedPictures().begin(), fixedPictures().end(),
                       [&](const FixedPicture& fixed) { return upper(fixed.fileName) == upper(dosPath); });
}

void addPicturesIn(const std::string& directory, std::vector<std::string>& found)
{
    if (directory.empty())
        return;
    std::error_code error;
    // A data folder that cannot be opened sets `error` and gives the end iterator, so nothing is
    // added and nothing is thrown.
    for (const fs::directory_entry& entry : fs::directory_iterator(hostPathIn(directory, "data"), error)) {
        const std::string name = entry.path().filename().string();
        // At least five characters means one before the extension, and keeps `size() - 4` from
        // wrapping round on short names.
        if (!entry.is_regular_file(error) || name.size() < 5 || upper(name.substr(name.size() - 4)) != ".PCX")
            continue;
        const std::string dosPath = "data\\" + name;
        // A name found before, in any case, is not added again, so the directory scanned first
        // decides the spelling.
        const bool known =
            std::any_of(found.begin(), found.end(), [&](const std::string& p) { return upper(p) == upper(dosPath); });
        if (!known && !isFixedPicture(dosPath))
            found.push_back(dosPath);
    }
}

// A DOS name from the file's own: letters, digits, - and _, at most eight, in capitals.
std::string stemFor(const std::string& pngPath, const std::vector<std::string>& taken)
{
    std::string stem;
    for (char c : fs::path(pngPath).stem().string())
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            stem += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A name such as "+++.png" loses every character above and still needs a stem.
    if (stem.empty())
        stem = "PICTURE";
    stem.resize(std::min(stem.size(), kLongestStem));
    auto free = [&](const std::string& s) {
        return std::none_of(taken.begin(), taken.end(),
                            [&](const std::string& t) { return upper(t) == "DATA\\" + s + ".PCX"; });
    };
    // The number replaces the tail when the stem is full: with MOUNTAIN taken, MOUNTAI2 is tried,
    // then MOUNTAI3, and at 10 the cut is one deeper, giving MOUNTA10.
    for (int n = 2; !free(stem) && n < 1000; ++n) {
        const std::string number = std::to_string(n);
        stem = stem.substr(0, std::min(stem.size(), kLongestStem - number.size())) + number;
    }
    return stem;
}

}  // namespace

std::vector<std::string> picturesInDataFolder()
{
    std::vector<std::string> found;
    // An empty path stands for the current directory. An empty fallback is passed as it is, and
    // addPicturesIn skips it.
    addPicturesIn(gameDirectory().path.empty() ? "." : gameDirectory().path, found);
    addPicturesIn(gameDirectory().fallback, found);
    std::sort(found.begin(), found.end(),
              [](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
    return found;
}

bool importPng(const std::string& pngPath, const std::vector<std::string>& taken, NewPicture& picture,
               std::string& problem)
{
    InputFile file = openInputFile(pngPath, problem);
    if (!file) {
        problem = pngPath + ": " + problem;
        return false;
    }
    Palette gamePalette{};
    if (!gamePalette.loadPcxPalette(kGamePalette)) {
        problem = hostPathOf(kGamePalette) + ": " + lastLoadFailureProblem() + ": the palette is STATUS.PCX's";
        return false;
    }
    PngAsPcx converted;
    if (!pngAsPcx(file.get(), gamePalette, ConversionOptions{}, converted, problem)) {
        problem = pngPath + ": " + problem;
        return false;
    }
    // `picture` is first touched here, after every step that returns false, so a failed import
    // leaves the caller's value as it was.
    picture.dosPath = "data\\" + stemFor(pngPath, taken) + ".PCX";
    picture.pcx = std::make_shared<const std::vector<std::uint8_t>>(std::move(converted.pcx));
    picture.colourReport = std::move(converted.report);
    return true;
}

std::optional<RgbPicture> pictureAsShown(const std::string& dosPath)
{
    Image image;
    Palette shownIn{};
    if (!image.loadPcx(dosPath.c_str()) || image.width <= 0 || image.height <= 0 ||
        !shownIn.loadPcxPalette(kGamePalette))
        return std::nullopt;
    RgbPicture picture{image.width, image.height, {}};
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    picture.rgb.reserve(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            picture.rgb.push_back(static_cast<std::uint8_t>((shownIn.rgb[image.pixels[i] * 3u + c] * 255 + 31) / 63));
    return picture;
}

bool staysInPack(const std::string& dosPath)
{
    if (dosPath.empty() || dosPath[0] == '\\' || dosPath[0] == '/' || dosPath.find(':') != std::string::npos)
        return false;
    std::string component;
    // Runs one step past the end so that the last component is tested by the same branch as the
    // others. "data\..\A.PCX" fails at its second component, and "data\\A.PCX" or a trailing
    // separator fails on an empty one.
    for (std::size_t i = 0; i <= dosPath.size(); ++i) {
        if (i == dosPath.size() || dosPath[i] == '\\' || dosPath[i] == '/') {
            if (component == ".." || component == "." || component.empty())
                return false;
            component.clear();
        } else {
            component += dosPath[i];
        }
    }
    return true;
}

std::string relativeHostPath(const std::string& dosPath)
{
    std::string path = dosPath;
    // Only the separators change: the case of the letters is kept, and the path is not tested
    // here.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
