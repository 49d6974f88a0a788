// brickfall [OPTIONS] [GAME_DIR]: the game in a window, on the SDL host, in the game directory
// that the command line names or that is found.
#include <SDL.h>  // where SDL has main renamed, main must see its header

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include "base/game_state.h"
#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "levels/level_set.h"
#include "platform/sdl/host.h"
#include "platform/sdl/settings_file.h"
#include "platform/sdl/window_replay.h"
#include "script.h"
#include "shell/main_loop.h"
#include "shell/state_line.h"

namespace {

// Turns the command line into the settings of one run and hands them, with the game's entry point,
// to the SDL host. main parses the arguments against the description built here, takes the
// practice level, settles the game directory, fills the host's options and, for a replay, loads
// the recording. Each step can end the program with its own exit status, so nothing reaches
// runHost until all of them have passed. The starting level travels in the global
// practiceStartLevel, which --level or a recording sets before the game runs.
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
             {"level", 0, "N", "practice: start the first game at level N (no victory is recorded)"},
             {"record", 0, "FILE", "record this game into FILE (a new file), a script brickfall-run plays"},
             {"replay", 0, "FILE", "play a recording back in the window instead of playing"}},
            0,
            1,
            "Play: the mouse or Left and Right move the paddle, the left button or Space launches the\n"
            "ball, + and - make it faster and slower, Escape quits (while a dialog is shown, Escape\n"
            "only takes it away, as any key does). The window: Alt+Enter or F11 for fullscreen, F12 for\n"
            "a screenshot, P or Pause to pause and go on, Ctrl+F10 to release the mouse.\n"
            "--level N starts a practice game at level N: the title says \"practice\", winning it writes\n"
            "no victory, and once its last ball is lost the game starts again at level 1, as ever.\n\n"
            "Recordings: every game is recorded into the recordings folder in your data folder, the last\n"
            "10 kept (the setting record = off stops it); --record FILE records into FILE instead. A\n"
            "replay runs at its own pace: keypad + and - make it 2, 4 or 8 times faster and back,\n"
            "Escape ends it; it stops where the replayed game differs from the recording.\n\n" +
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
    options.recordFile = line.value("record").value_or("");
    options.state = {&keepStateLine, &keptStateLine};
    return options;
}

// --level N: N from 1 to the most levels a set holds; whether the set has it is seen at start-up.
bool practiceLevelFrom(const cli::CommandLine& line, std::int16_t& level)
{
    // Without --level the call succeeds and leaves `level` as it was; it returns false only for a
    // text that was given and is no good, so the caller may then dereference the option's value
    // for its message.
    const auto text = line.value("level");
    if (!text)
        return true;
    int number = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    // from_chars stops at the first character that is no digit, so the test of `end` turns away
    // "3x", while an empty text or a number too big for int comes back as an error.
    if (error != std::errc() || end != text->data() + text->size() || number < 1 || number > kMaxLevels)
        return false;
    // The game counts levels from 0: --level 1 stores 0 and --level 25 stores 24.
    level = static_cast<std::int16_t>(number - 1);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::Program about = program();
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    // The parser may have settled the whole run itself; its status is then the program's.
    if (!parsed.run)
        return parsed.exitStatus;
    if (!practiceLevelFrom(parsed.line, practiceStartLevel))
        return cli::usageError(about, "--level takes a level from 1 to " + std::to_string(kMaxLevels) + ", not '" +
                                          *parsed.line.value("level") + "'");
    if (const int status = cli::useGameDirectoryFrom(about, parsed.line, 0); status != 0)
        return status;
    sdlhost::HostOptions options = hostOptions(parsed.line);
    options.version = cli::versionText(about);
    // Back to counting from 1 for the host: --level 3 was stored as 2 and is passed on as 3.
    options.level = practiceStartLevel + 1;

    // Declared outside the block below because options.replay is a plain pointer to this object,
    // which must live until runHost returns.
    std::unique_ptr<sdlhost::WindowReplay> replay;
    if (const auto file = parsed.line.value("replay")) {
        if (!options.recordFile.empty())
            return cli::usageError(about, "--record and --replay go one at a time");
        Script script;
        ScriptError error;
        if (!parseScriptFile(*file, script, error)) {
            // A line number of 0 marks an error that belongs to no line of the script, so the
            // message names the file alone.
            if (error.lineNumber == 0)
                std::fprintf(stderr, "brickfall: %s: %s\n", file->c_str(), error.message.c_str());
            else
                std::fprintf(stderr, "brickfall: %s line %lld: %s\n", file->c_str(),
                             static_cast<long long>(error.lineNumber), error.message.c_str());
            return cli::kUsageError;
        }
        // Both would write practiceStartLevel, and the recording's level would silently win.
        if (parsed.line.value("level"))
            return cli::usageError(about, "--level and --replay go one at a time: a recording names its level");
        // A script with random lines is refused here, before the host starts.
        if (!script.random.empty()) {
            std::fprintf(stderr, "brickfall: %s: random lines are for brickfall-run; the window has its own generator\n",
                         file->c_str());
            return cli::kUsageError;
        }
        // The script counts levels from 1, as --level does: a recording of level 4 stores 3. This
        // reads script.level before the next line moves the script away.
        practiceStartLevel = static_cast<std::int16_t>(script.level - 1);
        replay = std::make_unique<sdlhost::WindowReplay>(std::move(script), *file, &stateLine, &sdlhost::reportReplayStop);
        options.replay = replay.get();
    }
    return sdlhost::runHost(&brickfallMain, options);
}
