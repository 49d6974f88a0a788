// The editor's model: changes with their undo, and saving.
#include "edit/editor.h"

#include <algorithm>
#include <filesystem>

#include "common/tool_files.h"
#include "edit/brick_strokes.h"
#include "edit/directory_in_use.h"
#include "platform/dos_path.h"

namespace fs = std::filesystem;

namespace {

// Holds the pack being edited as one value, state_, beside the copy last opened or saved and
// stacks of whole states for undo and redo. A change checks its arguments, has willChange put the
// present state on the undo stack, and then alters state_. A mouse stroke takes that snapshot
// once, at its start, so the cells painted later belong to the same step. Saving compares the
// pictures with the saved copy, writes the new ones, then DATA.BIN.
constexpr std::size_t kMostUndoSteps = 1000;

// An empty path stays empty, so a missing fallback does not turn into the working directory.
// Otherwise the path is made absolute and tidied as text: packs/../mine under /games becomes
// /games/mine.
std::string absolute(const std::string& path)
{
    std::error_code error;
    return path.empty() ? std::string() : fs::absolute(path, error).lexically_normal().string();
}

}  // namespace

bool Editor::open(std::string& problem)
{
    directory_ = gameDirectory();
    directory_.path = absolute(directory_.path.empty() ? "." : directory_.path);
    directory_.fallback = absolute(directory_.fallback);
    const DirectoryInUse in(directory_);
    std::optional<LevelFile> file = readLevelFile(problem);
    if (!file)
        return false;
    // Reached only after a successful read, so a refused pack leaves the earlier levels and
    // history standing. Making saved_ equal to state_ is what makes unsaved() false.
    state_ = {std::move(*file), {}};
    saved_ = state_;
    undo_.clear();
    redo_.clear();
    ++generation_;
    return true;
}

std::vector<std::string> Editor::backgroundChoices() const
{
    const DirectoryInUse in(directory_);
    std::vector<std::string> choices = picturesInDataFolder();
    // A picture brought in is known only from state_ until it is saved; afterwards the data folder
    // can hold it too, and the search keeps it from being listed twice.
    for (const NewPicture& picture : state_.pictures)
        if (std::find(choices.begin(), choices.end(), picture.dosPath) == choices.end())
            choices.push_back(picture.dosPath);
    return choices;
}

// Must run after the guards and before state_ is touched, or the snapshot would hold the change
// itself. The redo states followed from the state now being left, so they go. With 1000 steps
// held, the next change drops the oldest.
void Editor::willChange()
{
    undo_.push_back(state_);
    if (undo_.size() > kMostUndoSteps)
        undo_.erase(undo_.begin());
    redo_.clear();
    ++generation_;
}

void Editor::addLevel(int at, const std::string& backgroundPath)
{
    if (at < 0 || at > levelCount() || levelCount() >= kMaxLevels)
        return;
    willChange();
    state_.file.levels.insert(state_.file.levels.begin() + at,
                              EditedLevel{PackLevel{backgroundPath, {}}, std::nullopt});
}

void Editor::duplicateLevel(int index)
{
    if (!has(index) || levelCount() >= kMaxLevels)
        return;
    willChange();
    // The copy takes asRead along, so a duplicate left alone is saved with the original's own
    // bytes.
    const EditedLevel copy = state_.file.levels[static_cast<std::size_t>(index)];
    state_.file.levels.insert(state_.file.levels.begin() + index + 1, copy);
}

void Editor::deleteLevel(int index)
{
    if (!has(index))
        return;
    willChange();
    state_.file.levels.erase(state_.file.levels.begin() + index);
}

void Editor::moveLevel(int index, int by)
{
    if (!has(index) || !has(index + by) || by == 0)
        return;
    willChange();
    auto& levels = state_.file.levels;
    const EditedLevel moved = levels[static_cast<std::size_t>(index)];
    levels.erase(levels.begin() + index);
    // After the erase, index + by is already the final place: in A B C D, moving B (index 1) by 1
    // leaves A C D, and inserting at 2 gives A C B D.
    levels.insert(levels.begin() + index + by, moved);
}

void Editor::setBackground(int index, const std::string& backgroundPath)
{
    if (!has(index) || level(index).backgroundPath == backgroundPath)
        return;
    willChange();
    // asRead is left alone: levelFileText compares it with the level, so putting the old path back
    // also brings back the bytes as read.
    state_.file.levels[static_cast<std::size_t>(index)].level.backgroundPath = backgroundPath;
}

void Editor::setBricks(int index, const BrickMap& bricks)
{
    if (!has(index) || level(index).bricks == bricks)
        return;
    willChange();
    state_.file.levels[static_cast<std::size_t>(index)].level.bricks = bricks;
}

bool Editor::importBackground(int index, const std::string& pngPath, std::string& message)
{
    if (!has(index))
        return false;
    NewPicture picture;
    {
        const DirectoryInUse in(directory_);
        if (!importPng(pngPath, backgroundChoices(), picture, message))
            return false;
    }
    message = picture.dosPath + ": " + picture.colourReport;
    // Waits for the import to succeed, so a refused PNG leaves no undo step. The picture and the
    // level's new background then undo together.
    willChange();
    state_.pictures.push_back(picture);
    state_.file.levels[static_cast<std::size_t>(index)].level.backgroundPath = picture.dosPath;
    return true;
}

void Editor::startStroke(int index, int cell, std::uint8_t hitPoints, bool mirror)
{
    if (!has(index) || cell < 0 || cell >= kBrickMapSize)
        return;
    willChange();
    BrickMap& bricks = state_.file.levels[static_cast<std::size_t>(index)].level.bricks;
    // The bricks are copied into the stroke before the first cell is painted; straight lines and
    // endStroke rely on that untouched copy.
    stroke_ = {true, index, cell, cell, hitPoints, mirror, bricks};
    paintCells(bricks, {cell}, hitPoints, mirror);
}

void Editor::continueStroke(int cell, bool straight)
{
    if (!stroke_.active || cell < 0 || cell >= kBrickMapSize || !has(stroke_.level))
        return;
    BrickMap& bricks = state_.file.levels[static_cast<std::size_t>(stroke_.level)].level.bricks;
    const BrickMap was = bricks;
    if (straight) {
        // Each straight line starts again from the bricks before the stroke, so the line drawn for
        // the previous mouse position disappears.
        bricks = stroke_.before;
        paintCells(bricks, cellsBetween(stroke_.anchor, straightened(stroke_.anchor, cell)), stroke_.hitPoints,
                   stroke_.mirror);
    } else {
        paintCells(bricks, cellsBetween(stroke_.last, cell), stroke_.hitPoints, stroke_.mirror);
    }
    // This is the cell reached, not the end of the straightened line; a free run that follows
    // starts here.
    stroke_.last = cell;
    // The canvas calls this on every frame of a drag, even with the mouse at rest, so only a real
    // change of bricks asks for a redraw.
    if (bricks != was)
        ++generation_;
}

void Editor::endStroke()
{
    if (!stroke_.active)
        return;
    stroke_.active = false;
    // A stroke that changed nothing leaves no step to undo.
    if (has(stroke_.level) && level(stroke_.level).bricks == stroke_.before && !undo_.empty() && undo_.back() == state_)
        undo_.pop_back();
}

void Editor::undo()
{
    endStroke();
    if (undo_.empty())
        return;
    // The present state goes to redo before the older one replaces it; the two stacks together
    // keep the whole history in order.
    redo_.push_back(std::move(state_));
    state_ = std::move(undo_.back());
    undo_.pop_back();
    ++generation_;
}

void Editor::redo()
{
    endStroke();
    if (redo_.empty())
        return;
    undo_.push_back(std::move(state_));
    state_ = std::move(redo_.back());
    redo_.pop_back();
    ++generation_;
}

bool Editor::save(std::string& problem)
{
    endStroke();
    const DirectoryInUse in(directory_);
    // Pictures go first, so DATA.BIN never names a new picture whose writing failed. Those already
    // in saved_ are skipped.
    for (const NewPicture& picture : state_.pictures) {
        if (std::find(saved_.pictures.begin(), saved_.pictures.end(), picture) != saved_.pictures.end())
            continue;
        const std::string path = hostPathForWriting(picture.dosPath);
        std::error_code error;
        fs::create_directories(fs::path(path).parent_path(), error);
        std::string why;
        if (!writeFileWhole(path, *picture.pcx, why)) {
            problem = path + ": " + why + "; DATA.BIN was not written";
            return false;
        }
    }
    const std::string text = levelFileText(state_.file);
    const std::string path = hostPathForWriting("DATA.BIN");
    std::string why;
    if (!writeFileWhole(path, std::vector<std::uint8_t>(text.begin(), text.end()), why)) {
        problem = path + ": " + why + "; the DATA.BIN there is as it was";
        return false;
    }
    // Set only once everything is written. After a failure the pack still counts as unsaved, and
    // the next save writes all the new pictures again.
    saved_ = state_;
    return true;
}
