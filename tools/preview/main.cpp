// brickfall-preview [GAME_DIR] -o DIR: every screen of a game directory as PNGs, drawn by the
// game's own code on the headless machine.
#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "platform/file_system.h"
#include "preview/previews.h"

namespace {

// Describes the command line to the parser and, in main, turns a parsed line into one call of
// writePreviews. The description feeds parsing, the usage error and the set-up of the game
// directory alike, so the three agree on options and operands. Each step that fails ends the run
// with its own exit status before anything is drawn.
cli::Program program()
{
    return {"brickfall-preview", "[GAME_DIR] -o DIR",
            "Draws, with the game's own code, each level's opening screen, the three dialogs, the status bar\n"
            "with every indicator filled and a contact sheet of all levels, and writes them as PNGs.",
            {cli::gameDirectoryOption(), {"output", 'o', "DIR", "the folder to write them into (made if missing)"}},
            0,
            1,
            "Each screen comes at 320 x 200 (NAME.png) and at 4:3 as a VGA monitor showed it (NAME-4x3.png,\n"
            "1600 x 1200): level01, level02, ..., dialog0 to dialog2, indicators-full. contact-sheet.png holds\n"
            "the levels five a row, contact-sheet-4x3.png the same at 320 x 240 each. For each level it\n"
            "prints how well the bricks stand out from the background: the mean brightness difference of\n"
            "the weakest brick, in the 6-bit units of the palette (10 or more reads well).\n\n" +
                cli::gameDirectoryHelp() +
                "\nExit status: 0 every picture was written; 1 the game would not start, or a picture could not\n"
                "be written; 2 a bad command line."};
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::Program about = program();
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;
    // The parser accepts a line without -o, so the option is made compulsory here.
    const auto output = parsed.line.value("output");
    if (!output)
        return cli::usageError(about, "missing -o DIR");
    // Operand 0 is GAME_DIR. This has to come before writePreviews, which draws whatever game
    // directory is current.
    if (const int status = cli::useGameDirectoryFrom(about, parsed.line, 0); status != 0)
        return status;
    return writePreviews(pathOf(*output));
}
