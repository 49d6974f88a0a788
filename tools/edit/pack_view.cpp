// The edited pack written into folders of its own, drawn, checked and made playable.
#include "edit/pack_view.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "base/game_state.h"
#include "base/load_failure.h"
#include "check/game_directory_check.h"
#include "common/tool_files.h"
#include "edit/directory_in_use.h"
#include "platform/dos_path.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

// Writes the edited pack into folders under one temporary root, then runs the game's or the
// checker's code on them. Each use has a subfolder of its own (one, whole, play, shelf), which
// writeGameDirectory empties and fills again on every call. A DirectoryInUse object held in a
// scope selects the directory that hostPathOf and the loading code work on, so its place and
// lifetime matter. createPack stands apart: it copies from the directory in use into a folder the
// caller names.
constexpr const char* kLevelFile = "DATA.BIN";

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

bool writeIn(const fs::path& folder, const std::string& relative, const std::vector<std::uint8_t>& bytes,
             std::string& problem)
{
    const fs::path path = folder / relative;
    std::error_code error;
    // A failure here is not reported by itself: the write below then fails too and supplies the
    // message.
    fs::create_directories(path.parent_path(), error);
    if (writeFileWhole(path.string(), bytes, problem))
        return true;
    problem = path.string() + ": " + problem;
    return false;
}

// A file of the pack, read as the game reads its files (regular files only).
bool readPackFile(const std::string& from, std::vector<std::uint8_t>& bytes, std::string& problem)
{
    InputFile in = openInputFile(from, problem);
    if (!in) {
        problem = from + ": " + problem;
        return false;
    }
    std::uint8_t block[65536];
    // Appends to `bytes`, so callers pass an empty vector. fread may return less than a full
    // block, and only the `n` bytes it read are added.
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in.get())) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    return true;
}

bool copyPackFile(const std::string& from, const fs::path& folder, const std::string& relative, std::string& problem)
{
    std::vector<std::uint8_t> bytes;
    return readPackFile(from, bytes, problem) && writeIn(folder, relative, bytes, problem);
}

// The fixed pictures and the backgrounds of `levels`.
std::vector<std::string> picturesFor(const std::vector<PackLevel>& levels)
{
    std::vector<std::string> pictures;
    for (const FixedPicture& fixed : fixedPictures())
        pictures.push_back(fixed.fileName);
    // Levels that share a background, or use a fixed picture as one, add its path once. The
    // comparison is exact, case included.
    for (const PackLevel& level : levels)
        if (std::find(pictures.begin(), pictures.end(), level.backgroundPath) == pictures.end())
            pictures.push_back(level.backgroundPath);
    return pictures;
}

// A game directory of its own in `folder`: DATA.BIN, and each picture found as the game finds it
// in the pack's directory (or its fallback), or brought in and not saved yet. A picture that is
// not there, or not a file of the pack, is left out for the game to say so. `folder` is emptied
// first, so that nothing of an earlier view stays.
bool writeGameDirectory(const Editor& editor, const fs::path& folder, const std::string& levelText,
                        const std::vector<PackLevel>& levels, std::string& problem)
{
    std::error_code error;
    fs::remove_all(folder, error);
    for (const std::string& dosPath : picturesFor(levels)) {
        if (!staysInPack(dosPath))
            continue;
        // Pictures brought in are looked up first, so one not saved yet wins over a file with the
        // same path in the pack's directory.
        const auto fresh = std::find_if(editor.newPictures().begin(), editor.newPictures().end(),
                                        [&](const NewPicture& p) { return p.dosPath == dosPath; });
        if (fresh != editor.newPictures().end()) {
            if (!writeIn(folder, relativeHostPath(dosPath), *fresh->pcx, problem))
                return false;
            continue;
        }
        // The inner block limits the editor's directory to the lookup of the path; the reading and
        // writing below use the finished string.
        std::string from;
        {
            const DirectoryInUse in(editor.directory());
            from = hostPathOf(dosPath);
        }
        std::vector<std::uint8_t> bytes;
        std::string unread;
        // A failed read leaves its message in `unread`, which is dropped, and the loop goes on.
        // Only a failed write ends the whole call.
        if (readPackFile(from, bytes, unread) && !writeIn(folder, relativeHostPath(dosPath), bytes, problem))
            return false;
    }
    return writeIn(folder, kLevelFile, bytesOf(levelText), problem);
}

std::vector<PackLevel> levelsOf(const Editor& editor)
{
    std::vector<PackLevel> levels;
    for (int i = 0; i < editor.levelCount(); ++i)
        levels.push_back(editor.level(i));
    return levels;
}

std::string oneLevelText(const Editor& editor, int index)
{
    LevelFile one;
    // Takes over the line ending of the edited file, so the single level is written in the same
    // style.
    one.lineEnd = editor.file().lineEnd;
    one.levels.push_back({editor.level(index), std::nullopt});
    return levelFileText(one);
}

// "data/LEVEL01.PCX" for a file of the folder.
std::string relativeTo(const std::string& file, const std::string& folder)
{
    // The slash ends the prefix at a whole folder name: for ".../whole", a file in ".../whole2"
    // does not match and is returned unchanged.
    const std::string prefix = folder + "/";
    return file.rfind(prefix, 0) == 0 ? file.substr(prefix.size()) : file;
}

}  // namespace

PackView::PackView()
{
    std::error_code error;
    // mkdtemp replaces the six X's in place, so it needs a string it can write to. If it fails,
    // `root_` stays empty and ready() is false.
    std::string pattern = (fs::temp_directory_path(error) / "brickfall-edit-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr)
        root_ = pattern;
}

PackView::~PackView()
{
    std::error_code error;
    // Removes the whole tree, including the folder playPack returned, so that path is good only
    // while this object lives.
    if (!root_.empty())
        fs::remove_all(root_, error);
}

LevelLook PackView::drawLevel(const Editor& editor, int index)
{
    LevelLook look;
    // An index out of range gives a look that is not drawn and has an empty `problem`.
    if (index < 0 || index >= editor.levelCount())
        return look;
    const fs::path folder = fs::path(root_) / "one";
    if (!writeGameDirectory(editor, folder, oneLevelText(editor, index), {editor.level(index)}, look.problem))
        return look;
    const DirectoryInUse in(GameDirectory{folder.string(), {}, false});
    if (startGameUpToTheLevels()) {
        // The folder holds one level, so it is number 0 there whatever `index` was.
        look.screen = openingScreen(0);
        look.contrast = weakestBrickContrast();
        look.bricks = bricksLeft;
        look.drawn = true;
    } else {
        look.problem = lastLoadFailure();
    }
    // Runs after a failed start as well. The screen, contrast and brick count are read before it,
    // while the level is still set up.
    stopGame();
    return look;
}

std::vector<LevelDiagnostic> PackView::diagnose(const Editor& editor)
{
    std::vector<LevelDiagnostic> found;
    const fs::path folder = fs::path(root_) / "whole";
    const std::string text = levelFileText(editor.file());
    std::string problem;
    if (!writeGameDirectory(editor, folder, text, levelsOf(editor), problem)) {
        // When the pack cannot be written there is nothing to check, so the write's own message
        // becomes the only finding, tied to no level.
        found.push_back({-1, Severity::Error, problem});
        return found;
    }
    const DirectoryInUse in(GameDirectory{folder.string(), {}, false});
    const CheckResult result = checkGameDirectory();
    // Worked out while `in` is in force, so that it is a path inside the temporary folder, as the
    // paths in the checker's findings are.
    const std::string levelFile = hostPathOf(kLevelFile);
    const std::vector<int> pathLines = pathLinesOf(text);
    // Entry i belongs to level i. Repeated backgrounds are kept, since leaving them out would
    // shift the later indices.
    std::vector<std::string> backgrounds;
    for (int i = 0; i < editor.levelCount(); ++i)
        backgrounds.push_back(hostPathOf(editor.level(i).backgroundPath));
    for (Diagnostic diagnostic : result.report.inOrder()) {
        int level = -1;
        if (diagnostic.file == levelFile) {
            for (std::size_t i = 0; i < pathLines.size() && diagnostic.line > 0; ++i)
                if (pathLines[i] <= diagnostic.line)
                    level = static_cast<int>(i);
        } else if (const auto at = std::find(backgrounds.begin(), backgrounds.end(), diagnostic.file);
                   at != backgrounds.end()) {
            // When several levels share the background, find stops at the first of them, and the
            // finding goes to that one.
            level = static_cast<int>(std::distance(backgrounds.begin(), at));
        }
        // Shortened only after the matching above, which compares full host paths. The loop works
        // on a copy, so the report is not changed.
        diagnostic.file = relativeTo(diagnostic.file, folder.string());
        found.push_back({level, diagnostic.severity, formatDiagnostic(diagnostic, false)});
    }
    return found;
}

std::string PackView::playPack(const Editor& editor, int index, std::string& problem)
{
    if (index < 0 || index >= editor.levelCount()) {
        problem = "no level to play";
        return {};
    }
    // This folder is not the one drawLevel uses, so drawing a level again does not empty the
    // directory a game was given to play in.
    const fs::path folder = fs::path(root_) / "play";
    if (!writeGameDirectory(editor, folder, oneLevelText(editor, index), {editor.level(index)}, problem))
        return {};
    return folder.string();
}

std::optional<RgbPicture> PackView::picture(const Editor& editor, const std::string& dosPath)
{
    for (const NewPicture& picture : editor.newPictures()) {
        if (picture.dosPath != dosPath)
            continue;
        // pictureAsShown reads files of the directory in use, but this picture exists only in
        // memory. It is therefore written out with the fixed pictures, using a made-up level that
        // names it as background and an empty level file.
        const fs::path folder = fs::path(root_) / "shelf";
        std::string problem;
        if (!staysInPack(dosPath) || !writeGameDirectory(editor, folder, "", {PackLevel{dosPath, {}}}, problem))
            return std::nullopt;
        const DirectoryInUse in(GameDirectory{folder.string(), {}, false});
        return pictureAsShown(dosPath);
    }
    // A path that no new picture has is read straight from the editor's directory, without a copy.
    const DirectoryInUse in(editor.directory());
    return pictureAsShown(dosPath);
}

bool createPack(const std::string& directory, std::string& problem)
{
    std::error_code error;
    if (fs::exists(hostPathIn(directory, kLevelFile), error)) {
        problem =
            hostPathIn(directory, kLevelFile) + ": a pack is there already: open it with brickfall-edit " + directory;
        return false;
    }
    std::optional<LevelFile> source = readLevelFile(problem);
    if (!source) {
        problem = "the default pictures: " + problem;
        return false;
    }
    std::vector<std::string> pictures;
    for (const FixedPicture& fixed : fixedPictures())
        pictures.push_back(fixed.fileName);
    for (const EditedLevel& level : source->levels)
        if (staysInPack(level.level.backgroundPath) &&
            std::find(pictures.begin(), pictures.end(), level.level.backgroundPath) == pictures.end())
            pictures.push_back(level.level.backgroundPath);
    // Unlike writeGameDirectory, a picture that cannot be read ends the call here.
    for (const std::string& dosPath : pictures)
        if (!copyPackFile(hostPathOf(dosPath), directory, relativeHostPath(dosPath), problem))
            return false;
    LevelFile pack;
    // With no levels in the source, the new level's background is an empty path.
    pack.levels.push_back(
        {PackLevel{source->levels.empty() ? "" : source->levels[0].level.backgroundPath, {}}, std::nullopt});
    // DATA.BIN is written last: if copying a picture fails, the folder has no level file yet, and
    // the test at the top lets the same directory be tried again.
    return writeIn(directory, kLevelFile, bytesOf(levelFileText(pack)), problem);
}
