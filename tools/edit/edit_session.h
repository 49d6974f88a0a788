// What the editor's window works on: the model, its views, and the choices of the designer at
// the window (the level shown, the brick kind in hand, mirror and outline).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "edit/pack_view.h"

inline constexpr std::uint64_t kNeverDrawn = ~std::uint64_t{0};

struct EditSession {
    Editor editor;
    PackView view;
    std::string packName;  // the pack's folder, as the title shows it

    int level = 0;
    std::uint8_t kind = 1;  // what the left button paints
    bool mirror = false;
    bool outline = false;
    std::string importPath;  // a PNG to bring in as the level's background
    std::string message;     // the last save's, import's or test play's outcome
    bool messageIsProblem = false;

    LevelLook look;
    std::uint64_t lookGeneration = kNeverDrawn;
    int lookLevel = -1;
    std::vector<LevelDiagnostic> diagnostics;
    std::uint64_t diagnosedGeneration = kNeverDrawn;

    void say(std::string text, bool problem)
    {
        message = std::move(text);
        messageIsProblem = problem;
    }

    // The level shown stays one of the pack's; the look and the findings follow the edits.
    void refresh()
    {
        if (level >= editor.levelCount())
            level = editor.levelCount() - 1;
        if (level < 0)
            level = 0;
        if (lookGeneration != editor.generation() || lookLevel != level) {
            look = view.drawLevel(editor, level);
            lookGeneration = editor.generation();
            lookLevel = level;
        }
        // Checking the whole pack takes a moment: not while a stroke is being painted.
        if (diagnosedGeneration != editor.generation() && !editor.inStroke()) {
            diagnostics = view.diagnose(editor);
            diagnosedGeneration = editor.generation();
        }
    }
};
