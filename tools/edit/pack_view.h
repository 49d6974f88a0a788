// The edited pack as the game and brickfall-check see it, before it is saved: written into a
// folder of its own over the pack's, then drawn by the game's start-up and level set-up on the
// headless machine and checked by the checker's code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/diagnostics.h"
#include "edit/editor.h"
#include "preview/game_screens.h"

struct LevelLook {
    bool drawn = false;
    std::string problem;   // why not, in the game's words
    Screen screen;         // 320 x 200 RGB: the level as the game opens it
    double contrast = -1;  // the weakest brick's, as brickfall-preview measures it; -1: none seen
    int bricks = 0;        // as the game counts them
};

struct LevelDiagnostic {
    int level = -1;  // from 0; -1 for what is no one level's
    Severity severity = Severity::Error;
    std::string text;  // as brickfall-check prints it, file names relative to the pack
};

class PackView {
public:
    PackView();  // makes the folders, under the system's temporary folder
    ~PackView();
    PackView(const PackView&) = delete;
    PackView& operator=(const PackView&) = delete;

    bool ready() const { return !root_.empty(); }

    // Level `index` of the edited pack, drawn as the game opens it.
    LevelLook drawLevel(const Editor& editor, int index);

    // brickfall-check's findings on the edited pack, each with its level.
    std::vector<LevelDiagnostic> diagnose(const Editor& editor);

    // A game directory of level `index` alone, with copies of the pictures it needs, in which the
    // game itself can play it. Its path, or empty with `problem` saying why.
    std::string playPack(const Editor& editor, int index, std::string& problem);

    // A picture of the pack, or one brought in and not saved yet, as the game shows it.
    std::optional<RgbPicture> picture(const Editor& editor, const std::string& dosPath);

private:
    std::string root_;
};

// Makes a new pack in `directory` (which may not hold a DATA.BIN yet) from the pictures of the
// game directory in use: its fixed pictures and backgrounds copied, one level without bricks on
// the first background. False, with `problem` saying why.
bool createPack(const std::string& directory, std::string& problem);
