// The console of the SDL machine: the keyboard buffer, Escape once the host quits, and stderr.
#include "platform/console.h"

#include <cstdio>
#include <string>

#include "platform/game_directory.h"
#include "platform/host/recorder.h"
#include "platform/idle.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_control.h"

namespace {
constexpr std::uint8_t kEscape = 27;
bool quitLatched = false;  // in lockstep, the quit as of the last tick

bool quitSeen() { return sdlmachine::lockstep() ? quitLatched : sdlmachine::quitRequested(); }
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
    const std::string shown = "brickfall: " + std::string(line) + " (game directory: " +
                              describeGameDirectory(gameDirectory()) + ")";
    std::fprintf(stderr, "%s\n", shown.c_str());
    std::fflush(stderr);
}
