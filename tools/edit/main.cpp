// brickfall-edit [GAME_DIR] | --new DIR: the level editor, in a window.
#include <SDL.h>  // where SDL has main renamed, main must see its header

#include <cstdio>
#include <filesystem>

#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "edit/edit_session.h"
#include "edit/edit_window.h"
#include "platform/game_directory.h"

namespace {

// Turns the command line into an open editing session and hands it to the window. The description
// built here serves both the parsing and the usage errors. Main then settles the game directory,
// checks for a display, makes a new pack if asked, and opens the pack in the editor. Each step
// depends on those before it, and a failure ends the program with its exit status before any
// window is opened.
cli::Program program()
{
    return {"brickfall-edit",
            "[GAME_DIR]",
            "Edits a level pack in a window: the levels drawn as the game draws them, bricks painted with the\n"
            "mouse, backgrounds chosen or brought in from PNG files, brickfall-check's findings as you go.",
            {cli::gameDirectoryOption(),
             {"new", 0, "DIR", "make a new pack in DIR from the pictures of the game directory, and edit it"}},
            0,
            1,
            "In the window: left button paints the chosen brick (keys 1 to 9), right button clears, a drag\n"
            "paints a run, Shift a straight line; Ctrl+Z undo, Ctrl+Y redo, Ctrl+S save, F5 plays the level\n"
            "in the game as it stands (Escape comes back).\n\n" +
                cli::gameDirectoryHelp() +
                "\nExit status: 0 the window was closed; 1 the pack could not be opened or made, or no window\n"
                "could be opened (one line says why); 2 a bad command line."};
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::Program about = program();
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;
    const auto fresh = parsed.line.value("new");
    if (fresh && !parsed.line.operands.empty())
        return cli::usageError(about, "--new DIR makes a pack: give no GAME_DIR with it (--data names its pictures)");
    // Comes before createPack, which takes its pictures from the game directory chosen here.
    if (const int status = cli::useGameDirectoryFrom(about, parsed.line, 0); status != 0)
        return status;
    // Asked before anything is made, so without a display --new leaves no pack behind.
    if (!displayForTheWindow())
        return 1;
    EditSession session;
    std::string problem;
    if (fresh) {
        if (!createPack(*fresh, problem)) {
            std::fprintf(stderr, "brickfall-edit: %s\n", problem.c_str());
            return 1;
        }
        // The new pack becomes the directory in use only now, because Editor::open reads whichever
        // directory is set.
        useGameDirectory(GameDirectory{*fresh, {}, false});
    }
    // The view is tested first; if it is not ready, open is never called and problem stays empty,
    // so the message below has its own words for that case.
    if (!session.view.ready() || !session.editor.open(problem)) {
        std::fprintf(stderr, "brickfall-edit: %s (brickfall-check tells every problem)\n",
                     session.view.ready() ? problem.c_str() : "cannot make a temporary folder");
        return 1;
    }
    std::filesystem::path folder = session.editor.directory().path;
    // The editor's tidied path can end in a slash even if none was typed: "." in /packs/mine
    // becomes /packs/mine/, whose last part is empty. Its parent is /packs/mine, which gives the
    // name "mine".
    if (folder.filename().empty())  // "DIR/"
        folder = folder.parent_path();
    session.packName = folder.filename().string();
    return runEditorWindow(session);
}
