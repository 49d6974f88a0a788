// brickfall [OPTIONS] [GAME_DIR]: the game in a window, on the SDL host, in the game directory
// that the command line names or that is found.
#include <SDL.h>  // where SDL has main renamed, main must see its header

#include <charconv>
#include <string>

#include "base/game_state.h"
#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "levels/level_set.h"
#include "platform/sdl/host.h"
#include "platform/sdl/settings_file.h"
#include "shell/main_loop.h"

namespace {

cli::Program program()
{
    return {"brickfall",
            "[GAME_DIR]",
            "Plays brickfall, a brick-breaking game of the DOS days, in a window.",
            {cli::gameDirectoryOption(),
             cli::ownDirectoryOption(),
             {"fullscreen", 0, {}, "start in fullscreen, whatever the settings file says"},
             {"window", 0, {}, "start in a window, whatever the settings file says"},
             {"settings", 0, "FILE", "read the window's settings from FILE, as BRICKFALL_SETTINGS does"},
             {"level", 0, "N", "practice: start the first game at level N (no victory is recorded)"}},
            0,
            1,
            "Play: the mouse or Left and Right move the paddle, the left button or Space launches the\n"
            "ball, + and - make it faster and slower, Escape quits (while a dialog is shown, Escape\n"
            "only takes it away, as any key does). The window: Alt+Enter or F11 for fullscreen, F12 for\n"
            "a screenshot, P or Pause to pause and go on, Ctrl+F10 to release the mouse.\n"
            "--level N starts a practice game at level N: the title says \"practice\", winning it writes\n"
            "no victory, and once its last ball is lost the game starts again at level 1, as ever.\n\n" +
                cli::gameDirectoryHelp() + "\nSettings: " + sdlhost::settingsFileInUse() +
                " (written with its defaults on the first run).\n"
                "Exit status: 0 the game ended; 1 it could not start (one line says why); 2 a bad command line.\n"
                "More in the manual page, brickfall(6)."};
}

sdlhost::HostOptions hostOptions(const cli::CommandLine& line)
{
    sdlhost::HostOptions options;
    for (const cli::CommandLine::Given& given : line.options)  // the last of the two wins
        if (given.name == "fullscreen" || given.name == "window")
            options.fullscreen = given.name == "fullscreen";
    options.settingsFile = line.value("settings").value_or("");
    return options;
}

// --level N: N from 1 to the most levels a set holds; whether the set has it is seen at start-up.
bool practiceLevelFrom(const cli::CommandLine& line, std::int16_t& level)
{
    const auto text = line.value("level");
    if (!text)
        return true;
    int number = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    if (error != std::errc() || end != text->data() + text->size() || number < 1 || number > kMaxLevels)
        return false;
    level = static_cast<std::int16_t>(number - 1);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::Program about = program();
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;
    if (!practiceLevelFrom(parsed.line, practiceStartLevel))
        return cli::usageError(about, "--level takes a level from 1 to " + std::to_string(kMaxLevels) + ", not '" +
                                          *parsed.line.value("level") + "'");
    if (const int status = cli::useGameDirectoryFrom(about, parsed.line, 0); status != 0)
        return status;
    return sdlhost::runHost(&brickfallMain, hostOptions(parsed.line));
}
