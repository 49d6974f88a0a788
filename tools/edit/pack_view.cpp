// The edited pack written into folders of its own, drawn, checked and made playable.
#include "edit/pack_view.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "check/game_directory_check.h"
#include "common/tool_files.h"
#include "edit/directory_in_use.h"
#include "platform/dos_path.h"
#include "shell/game_state.h"
#include "shell/load_failure.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevelFile = "DATA.BIN";

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

bool writeIn(const fs::path& folder, const std::string& relative, const std::vector<std::uint8_t>& bytes,
             std::string& problem)
{
    const fs::path path = folder / relative;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (writeFileWhole(path.string(), bytes, problem))
        return true;
    problem = path.string() + ": " + problem;
    return false;
}

// A file of the pack copied, read as the game reads its files (regular files only).
bool copyPackFile(const std::string& from, const fs::path& folder, const std::string& relative, std::string& problem)
{
    InputFile in = openInputFile(from, problem);
    if (!in) {
        problem = from + ": " + problem;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in.get())) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    return writeIn(folder, relative, bytes, problem);
}

// DATA.BIN and the pictures not saved yet.
bool writeEditedPack(const fs::path& folder, const std::string& levelText, const std::vector<NewPicture>& pictures,
                     std::string& problem)
{
    for (const NewPicture& picture : pictures)
        if (staysInPack(picture.dosPath) && !writeIn(folder, relativeHostPath(picture.dosPath), picture.pcx, problem))
            return false;
    return writeIn(folder, kLevelFile, bytesOf(levelText), problem);
}

std::string oneLevelText(const Editor& editor, int index)
{
    LevelFile one;
    one.lineEnd = editor.file().lineEnd;
    one.levels.push_back({editor.level(index), std::nullopt});
    return levelFileText(one);
}

// "data/LEVEL01.PCX" for a file of either folder.
std::string relativeTo(const std::string& file, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        const std::string prefix = folder + "/";
        if (file.rfind(prefix, 0) == 0)
            return file.substr(prefix.size());
    }
    return file;
}

}  // namespace

PackView::PackView()
{
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "brickfall-edit-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr)
        root_ = pattern;
}

PackView::~PackView()
{
    std::error_code error;
    if (!root_.empty())
        fs::remove_all(root_, error);
}

LevelLook PackView::drawLevel(const Editor& editor, int index)
{
    LevelLook look;
    if (index < 0 || index >= editor.levelCount())
        return look;
    const fs::path folder = fs::path(root_) / "one";
    if (!writeEditedPack(folder, oneLevelText(editor, index), editor.newPictures(), look.problem))
        return look;
    const DirectoryInUse in(GameDirectory{folder.string(), editor.picturesDirectory(), false});
    if (startGameUpToTheLevels()) {
        look.screen = openingScreen(0);
        look.contrast = weakestBrickContrast();
        look.bricks = bricksLeft;
        look.drawn = true;
    } else {
        look.problem = lastLoadFailure();
    }
    stopGame();
    return look;
}

std::vector<LevelDiagnostic> PackView::diagnose(const Editor& editor)
{
    std::vector<LevelDiagnostic> found;
    const fs::path folder = fs::path(root_) / "whole";
    const std::string text = levelFileText(editor.file());
    std::string problem;
    if (!writeEditedPack(folder, text, editor.newPictures(), problem)) {
        found.push_back({-1, Severity::Error, problem});
        return found;
    }
    const DirectoryInUse in(GameDirectory{folder.string(), editor.picturesDirectory(), false});
    const CheckResult result = checkGameDirectory();
    const std::string levelFile = hostPathOf(kLevelFile);
    const std::vector<int> pathLines = pathLinesOf(text);
    std::vector<std::string> backgrounds;
    for (int i = 0; i < editor.levelCount(); ++i)
        backgrounds.push_back(hostPathOf(editor.level(i).backgroundPath));
    for (Diagnostic diagnostic : result.report.inOrder()) {
        int level = -1;
        if (diagnostic.file == levelFile) {
            for (std::size_t i = 0; i < pathLines.size() && diagnostic.line > 0; ++i)
                if (pathLines[i] <= diagnostic.line)
                    level = static_cast<int>(i);
        } else if (const auto at = std::find(backgrounds.begin(), backgrounds.end(), diagnostic.file); at != backgrounds.end()) {
            level = static_cast<int>(std::distance(backgrounds.begin(), at));
        }
        diagnostic.file = relativeTo(diagnostic.file, {folder.string(), editor.picturesDirectory()});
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
    const fs::path folder = fs::path(root_) / "play";
    std::error_code error;
    fs::remove_all(folder, error);
    const std::string background = editor.level(index).backgroundPath;
    if (!staysInPack(background)) {
        problem = "the background '" + background + "' is not a file of the pack";
        return {};
    }
    for (const NewPicture& picture : editor.newPictures())
        if (picture.dosPath == background && !writeIn(folder, relativeHostPath(background), picture.pcx, problem))
            return {};
    {
        const DirectoryInUse in(editor.directory());
        std::vector<std::string> needed{background};
        for (const FixedPicture& fixed : fixedPictures())
            needed.push_back(fixed.fileName);
        for (const std::string& dosPath : needed)
            if (!fs::exists(folder / relativeHostPath(dosPath), error) &&
                !copyPackFile(hostPathOf(dosPath), folder, relativeHostPath(dosPath), problem))
                return {};
    }
    if (!writeIn(folder, kLevelFile, bytesOf(oneLevelText(editor, index)), problem))
        return {};
    return folder.string();
}

std::optional<RgbPicture> PackView::picture(const Editor& editor, const std::string& dosPath)
{
    for (const NewPicture& picture : editor.newPictures()) {
        if (picture.dosPath != dosPath)
            continue;
        const fs::path folder = fs::path(root_) / "shelf";
        std::string problem;
        if (!staysInPack(dosPath) || !writeIn(folder, relativeHostPath(dosPath), picture.pcx, problem))
            return std::nullopt;
        const DirectoryInUse in(GameDirectory{folder.string(), editor.picturesDirectory(), false});
        return pictureAsShown(dosPath);
    }
    const DirectoryInUse in(editor.directory());
    return pictureAsShown(dosPath);
}

bool createPack(const std::string& directory, std::string& problem)
{
    std::error_code error;
    if (fs::exists(hostPathIn(directory, kLevelFile), error)) {
        problem = hostPathIn(directory, kLevelFile) + ": a pack is there already: open it with brickfall-edit " + directory;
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
    for (const std::string& dosPath : pictures)
        if (!copyPackFile(hostPathOf(dosPath), directory, relativeHostPath(dosPath), problem))
            return false;
    LevelFile pack;
    pack.levels.push_back({PackLevel{source->levels.empty() ? "" : source->levels[0].level.backgroundPath, {}}, std::nullopt});
    return writeIn(directory, kLevelFile, bytesOf(levelFileText(pack)), problem);
}
