// The console of the SDL machine: the keyboard buffer, Escape once the host quits, and stderr.
#include "platform/console.h"

#include <string>

#include "platform/game_directory.h"
#include "platform/host/recorder.h"
#include "platform/idle.h"
#include "platform/sdl/failure_box.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_control.h"

namespace {
constexpr std::uint8_t kEscape = 27;
bool quitLatched = false;  // in lockstep, the quit as of the last tick

bool quitSeen() { return sdlmachine::lockstep() ? quitLatched : sdlmachine::quitRequested(); }

// The file a failure line is about: its first words up to the colon, less a "line N" after them
// ("DATA.BIN line 5: ..."); empty where they are not a DOS path.
std::string_view dosFileOfLine(std::string_view line)
{
    std::string_view subject = line.substr(0, line.find(": "));
    if (const auto at = subject.find(" line "); at != std::string_view::npos)
        subject = subject.substr(0, at);
    return subject.find_first_of(" \"'()") == std::string_view::npos ? subject : std::string_view{};
}
}  // namespace

bool consoleKeyWaiting() { return quitSeen() || sdlmachine::keyboardCharWaiting(); }

std::uint8_t consoleReadChar()
{
    for (;;) {
        if (quitSeen()) {
            host::recorder::keyTaken({kEscape, 0});
            return kEscape;
        }
        std::optional<host::Keystroke> begun;
        if (const auto c = sdlmachine::readKeyboardChar(&begun)) {
            if (begun)
                host::recorder::keyTaken(*begun);
            return *c;
        }
        machineIdle();
    }
}

namespace sdlmachine {
void latchConsoleForTick(bool quitting) { quitLatched = quitting; }
}  // namespace sdlmachine

// Started from a menu, the player does not see the current directory: the line says which game
// directory it is about.
void consoleWriteErrorLine(std::string_view line)
{
    const std::string shown = "brickfall: " + std::string(line) + " (" + describeWhereRead(dosFileOfLine(line)) + ")";
    sdlhost::sayError(shown);
}
