// The console of the SDL machine: the keyboard buffer, Escape once the host quits, and stderr.
#include "platform/console.h"

#include <cstdio>
#include <string>

#include "platform/game_directory.h"
#include "platform/idle.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/machine_control.h"

namespace {
constexpr std::uint8_t kEscape = 27;
}

bool consoleKeyWaiting() { return sdlmachine::quitRequested() || sdlmachine::keyboardCharWaiting(); }

std::uint8_t consoleReadChar()
{
    for (;;) {
        if (sdlmachine::quitRequested())
            return kEscape;
        if (const auto c = sdlmachine::readKeyboardChar())
            return *c;
        machineIdle();
    }
}

// Started from a menu, the player does not see the current directory: the line says which game
// directory it is about.
void consoleWriteErrorLine(std::string_view line)
{
    const std::string shown = "brickfall: " + std::string(line) + " (game directory: " +
                              describeGameDirectory(gameDirectory()) + ")";
    std::fprintf(stderr, "%s\n", shown.c_str());
    std::fflush(stderr);
}
