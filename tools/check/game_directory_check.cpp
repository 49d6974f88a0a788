// Checking a game directory: the game's start-up readers first, then the designer's checks of the
// same files.
#include "check/game_directory_check.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/game_state.h"
#include "base/globals.h"
#include "base/load_failure.h"
#include "check/layout_checks.h"
#include "check/level_file_checks.h"
#include "check/picture_checks.h"
#include "check/written_levels.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "levels/level_set.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/far_heap.h"
#include "platform/game_directory.h"
#include "platform/headless/headless_machine.h"
#include "shell/startup.h"
#include "world/playfield.h"
#include "world/sprite.h"

namespace {

constexpr const char* kLevelFile = "DATA.BIN";
constexpr const char* kLevelLinePrefix = "DATA.BIN line ";

// The report's name of a DOS path: the host's file where the game finds it, the game directory
// (or its fallback) in front.
std::string shownName(const std::string& dosPath, const std::string& hostPath)
{
    return hostPath.empty() ? dosPath : hostPath;
}

std::string shownName(const std::string& dosPath)
{
    return shownName(dosPath, hostPathOf(dosPath));
}

struct LevelFileFindings {
    WrittenLevelFile written;
    GameReading game;
    bool accepted = false;
    std::string refusedBackground;  // the background whose refusal ended the game's reading
    std::string backgroundRefusal;  // and why
};

// The game's reading of DATA.BIN, its refusal reported as the game words it.
void readLevelFileAsTheGameDoes(LevelFileFindings& found, const std::vector<std::string>& lines,
                                const std::string& levelFileName, Report& report)
{
    found.accepted = loadLevelSet();
    const int maps = static_cast<int>(std::count_if(levelSet.brickMap.begin(), levelSet.brickMap.end(),
                                                    [](const std::uint8_t* map) { return map != nullptr; }));
    found.game.announced = levelCount;
    found.game.pathsRead = static_cast<int>(std::count_if(levelSet.backgroundPath.begin(), levelSet.backgroundPath.end(),
                                                          [](const auto& path) { return path[0] != '\0'; }));
    found.game.levelsRead = found.accepted ? levelCount : std::max(0, maps - 1);
    if (found.accepted)
        return;
    const std::string& name = lastLoadFailureName();
    if (name.rfind(kLevelLinePrefix, 0) == 0) {
        const int line = std::atoi(name.c_str() + std::strlen(kLevelLinePrefix));
        // A count line that reads as no number is named with what made it so, where that shows.
        const LineMistake mistake = line == found.written.countLine ? countLineMistake(lines, found.written) : LineMistake{};
        if (!mistake.message.empty())
            report.error(levelFileName, mistake.line, mistake.message);
        else
            report.error(levelFileName, line, lastLoadFailureProblem());
    }
    else if (name == kLevelFile)
        report.error(levelFileName, 0, lastLoadFailureProblem());
    else {
        found.refusedBackground = name;
        found.backgroundRefusal = lastLoadFailureProblem();
    }
}

LevelFileFindings checkLevelFileAndItsReading(Report& report)
{
    LevelFileFindings found;
    const std::string levelFileName = shownName(kLevelFile);
    std::vector<std::string> lines;
    if (readLevelFileLines(lines))
        found.written = layoutOfLevelFile(lines);
    readLevelFileAsTheGameDoes(found, lines, levelFileName, report);
    checkLevelFile(found.written, found.game, levelFileName, report);
    // Reported after the level file's own lines, which often say why the path is wrong.
    if (!found.refusedBackground.empty())
        report.error(shownName(found.refusedBackground), 0, found.backgroundRefusal);
    return found;
}

std::string nameOfFixedPicture(const Image& image)
{
    for (const FixedPicture& picture : fixedPictures())
        if (picture.image == &image)
            return shownName(picture.fileName);
    return {};
}

struct FixedPictureFindings {
    bool allLoaded = true;        // every one, and the palette, as start-up needs them
    bool paletteTrusted = false;  // STATUS.PCX's palette is one to check the others against
};

// Each fixed picture through the game's reader, all of them even after one fails; the status bar,
// first, gives the palette that the others are checked against.
FixedPictureFindings checkFixedPictures(Report& report)
{
    FixedPictureFindings found;
    for (const FixedPicture& fixed : fixedPictures()) {
        const PictureInQuestion picture{fixed.fileName, shownName(fixed.fileName),
                                        fixed.image == &statusImage ? PictureRole::StatusBar : PictureRole::Sprite};
        if (!fixed.image->loadPcx(fixed.fileName)) {
            report.error(picture.shownName, 0, lastLoadFailureProblem());
            found.allLoaded = false;
        }
        const PictureFile file =
            checkPictureFile(picture, *fixed.image, found.paletteTrusted ? &palette : nullptr, 0, report);
        if (fixed.image != &statusImage || statusImage.loaded == 0)
            continue;
        if (!palette.loadPcxPalette(fixed.fileName)) {
            report.error(picture.shownName, 0, lastLoadFailureProblem());
            found.allLoaded = false;
        } else {
            found.paletteTrusted = file.onePlane && file.colourTable;
        }
    }
    return found;
}

struct Background {
    std::string dosPath;
    std::string hostPath;  // where it is found, so that two spellings of one file count once
    int level = 0;  // from 1
    int line = 0;   // of its path in DATA.BIN
    bool meant = false;  // not the path the game reads, but the one the designer meant
};

std::string trimmedOfBlanks(const std::string& path)
{
    const std::size_t first = path.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : path.substr(first, path.find_last_not_of(" \t") - first + 1);
}

// The background of every level: as the game reads its path, and as written where that differs
// or where the game's reading stopped before it, and without the blanks around it; so that the
// picture the designer meant is checked too. Each file once.
std::vector<Background> backgroundsOf(const LevelFileFindings& found)
{
    std::vector<Background> backgrounds;
    // Levels mostly share their backgrounds' paths: each spelling is looked up once.
    std::unordered_set<std::string> spellingsSeen;
    auto add = [&](const std::string& path, std::size_t level, bool meant) {
        if (path.empty() || !spellingsSeen.insert(path).second)
            return;
        const int line = level < found.written.levels.size() ? found.written.levels[level].pathLine : 0;
        std::string hostPath = hostPathOf(path);
        if (std::none_of(backgrounds.begin(), backgrounds.end(), [&](const Background& b) { return b.hostPath == hostPath; }))
            backgrounds.push_back({path, std::move(hostPath), static_cast<int>(level) + 1, line, meant});
    };
    const std::size_t levels = std::max<std::size_t>(found.written.levels.size(), static_cast<std::size_t>(found.game.pathsRead));
    for (std::size_t i = 0; i < levels && i < static_cast<std::size_t>(kMaxLevels); ++i) {
        const bool read = static_cast<int>(i) < found.game.pathsRead;
        if (read)
            add(levelSet.backgroundPath[i].data(), i, false);
        if (i < found.written.levels.size()) {
            add(found.written.levels[i].path, i, read);
            add(trimmedOfBlanks(found.written.levels[i].path), i, true);
        }
    }
    return backgrounds;
}

void checkBackgrounds(const LevelFileFindings& found, const Palette* gamePalette, Report& report)
{
    const int barTop = statusImage.loaded != 0 ? statusTop() : 199;
    for (const Background& background : backgroundsOf(found)) {
        const PictureInQuestion picture{background.dosPath, shownName(background.dosPath, background.hostPath),
                                          PictureRole::Background};
        std::string where = " (the background of level " + std::to_string(background.level);
        if (background.line > 0)
            where += ", " + std::string(kLevelFile) + " line " + std::to_string(background.line);
        where += ")";
        // A path out of the game directory is never opened, not even to be looked at.
        if (!staysInGameDirectory(background.dosPath, background.hostPath)) {
            if (background.dosPath != found.refusedBackground)
                report.error(picture.shownName, 0, openFailureText(kOutsideGameDirectory) + where);
            continue;
        }
        Image decoded;
        // What the game cannot load is reported once; a picture only meant is looked at if it is there.
        const bool loaded = decoded.loadPcx(background.dosPath.c_str());
        if (!loaded && background.meant)
            continue;
        if (!loaded && background.dosPath != found.refusedBackground)
            report.error(picture.shownName, 0, lastLoadFailureProblem() + where);
        checkPictureFile(picture, decoded, gamePalette, barTop, report);
    }
}

// Two files whose names differ only in letter case, where the game reads one of them.
void checkLetterCase(const LevelFileFindings& found, Report& report)
{
    std::vector<std::string> paths{kLevelFile};
    for (const FixedPicture& fixed : fixedPictures())
        paths.emplace_back(fixed.fileName);
    for (int i = 0; i < found.game.pathsRead; ++i)
        paths.emplace_back(levelSet.backgroundPath[static_cast<std::size_t>(i)].data());
    const GameDirectory& game = gameDirectory();
    std::unordered_set<std::string> reported;
    for (const std::string& path : paths)
        for (const std::string* directory : {&game.path, &game.fallback}) {
            if (directory == &game.fallback && directory->empty())
                continue;
            const std::vector<std::string> variants = caseVariantsIn(*directory, path);
            if (variants.empty() || !reported.insert(variants.front()).second)
                continue;
            std::string names;
            for (std::size_t i = 1; i < variants.size(); ++i)
                names += (i > 1 ? ", " : "") + variants[i];
            report.error(variants.front(), 0,
                         "differs only in letter case from " + names + ": the game reads this one for " + path +
                             "; keep one of them");
        }
}

}  // namespace

void forgetLevelSet()
{
    for (auto& map : levelSet.brickMap) {
        farFree(map);
        map = nullptr;
    }
    for (auto& path : levelSet.backgroundPath)
        path.fill('\0');
    levelCount = 0;
}

CheckResult checkGameDirectory()
{
    headless::reset();
    forgetLevelSet();
    CheckResult result;
    const LevelFileFindings found = checkLevelFileAndItsReading(result.report);
    const FixedPictureFindings fixed = checkFixedPictures(result.report);
    checkPlayfieldLayout(nameOfFixedPicture, result.report);
    checkBackgrounds(found, fixed.paletteTrusted ? &palette : nullptr, result.report);
    checkLetterCase(found, result.report);
    if (found.accepted && fixed.allLoaded)
        result.levels = levelCount;
    releasePictures();
    forgetLevelSet();
    return result;
}

std::string checkList()
{
    return "Errors: what stops the game from starting or from being played through, or makes it read the\n"
           "levels other than written.\n"
           "  - everything the game refuses at start-up, in its own words: a missing DATA.BIN or picture,\n"
           "    a PCX header its reader refuses, a count of no levels or more than 25, an incomplete level,\n"
           "    a background path over 259 characters\n"
           "  - a level without bricks, which the game shows but which can never be cleared\n"
           "  - a map row that is not 20 digits or that holds another character: the game reads a map as\n"
           "    200 cells across lines, so the rest of the level moves\n"
           "  - a map of other than 10 rows, or a level with no map\n"
           "  - a count line that disagrees with the levels written, that is written in words, or that a\n"
           "    UTF-8 byte-order mark (as some editors save one) hides from the game\n"
           "  - a background path that begins or ends with a blank, or that the game reads other than written\n"
           "  - a picture that is a PNG, BMP, GIF or JPEG file under a PCX name\n"
           "  - a file that is no regular file (a FIFO, a device, a folder)\n"
           "  - two files whose names differ only in letter case where the game reads one of them\n"
           "  - a background path that leads outside the game directory (an absolute path, a '..' above it,\n"
           "    a symbolic link out of it), which the game refuses\n"
           "Warnings: the game starts, but shows something other than meant.\n"
           "  - a picture that is not 8-bit colour in one plane (24-bit colour and the like)\n"
           "  - a picture that uses colours other than those of STATUS.PCX's palette, which the game shows\n"
           "    every picture in; a STATUS.PCX without its 256-colour table\n"
           "  - a file that does not begin with the PCX mark\n"
           "  - a picture whose pixel data ends before its last row (a file cut short)\n"
           "  - a background smaller than what the game draws of it (320 wide, down to the status bar), or\n"
           "    larger than the screen\n"
           "  - colour index 0 in a background (the ball and the paddle leave trails), in the status bar\n"
           "    (old icons stay) or in the pictures of bricks with 2 or 3 hit points (the last one shows)\n"
           "  - sprite sizes that break the playfield: bricks other than 16 x 8 or of unequal sizes, lives or\n"
           "    speed gauge running into each other or out of the bar, a status bar not 320 wide, a served\n"
           "    ball among the bricks, dialogs over the bricks or the status bar or wider than the screen\n"
           "  - a level that repeats another level's bricks exactly\n";
}
