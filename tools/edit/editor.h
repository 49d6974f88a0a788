// The editor's model, without a window: a pack opened as the game opens it, every change to its
// levels undoable, and saving that writes the pack whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "edit/pack_file.h"
#include "edit/pack_pictures.h"
#include "platform/game_directory.h"

struct PackState {
    LevelFile file;
    std::vector<NewPicture> pictures;  // brought in since the pack was opened

    bool operator==(const PackState&) const = default;
};

class Editor {
public:
    // Opens the pack of the game directory in use, read by the game's reader. False, with the
    // game's reason, when the game would refuse it (brickfall-check tells every problem).
    bool open(std::string& problem);

    // The pack's own directory, made absolute; saving writes into it.
    const GameDirectory& directory() const { return directory_; }

    int levelCount() const { return static_cast<int>(state_.file.levels.size()); }
    const PackLevel& level(int index) const { return state_.file.levels[static_cast<std::size_t>(index)].level; }
    const LevelFile& file() const { return state_.file; }
    const std::vector<NewPicture>& newPictures() const { return state_.pictures; }
    // Every picture a level may take: the data folder's, then those brought in.
    std::vector<std::string> backgroundChoices() const;

    // Changes, each one step of undo. A level index out of range changes nothing.
    void addLevel(int at, const std::string& backgroundPath);  // an empty level, placed at `at`
    void duplicateLevel(int index);                            // the copy just after it
    void deleteLevel(int index);
    void moveLevel(int index, int by);  // -1 up, +1 down
    void setBackground(int index, const std::string& backgroundPath);
    void setBricks(int index, const BrickMap& bricks);
    // Brings a PNG into the palette and makes it the level's background; `message` is its colour
    // report, or why it could not be brought in.
    bool importBackground(int index, const std::string& pngPath, std::string& message);

    // A stroke of the mouse, one step of undo from start to end: each cell reached paints the
    // cells from the last one (a run); `straight` paints only the straight line from the first.
    void startStroke(int index, int cell, std::uint8_t hitPoints, bool mirror);
    void continueStroke(int cell, bool straight);
    void endStroke();
    bool inStroke() const { return stroke_.active; }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();

    bool unsaved() const { return !(state_ == saved_); }
    // Writes the new pictures, then DATA.BIN, each through a temporary file and a rename. False,
    // with `problem` naming the file and why, when one could not be written: DATA.BIN is then as
    // it was.
    bool save(std::string& problem);

    // Counts every change, undo and redo: a view draws again when it moves.
    std::uint64_t generation() const { return generation_; }

private:
    void willChange();
    bool has(int index) const { return index >= 0 && index < levelCount(); }

    struct Stroke {
        bool active = false;
        int level = 0;
        int anchor = 0;
        int last = 0;
        std::uint8_t hitPoints = 0;
        bool mirror = false;
        BrickMap before{};
    };

    GameDirectory directory_;
    PackState state_;
    PackState saved_;
    std::vector<PackState> undo_;
    std::vector<PackState> redo_;
    Stroke stroke_;
    std::uint64_t generation_ = 0;
};
