// The console of the SDL machine: the keyboard buffer, Escape once the host quits, and stderr.
#include "platform/console.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/game_directory.h"

#include "platform/idle.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/machine_control.h"

namespace {
constexpr std::uint8_t kEscape = 27;
std::optional<std::uint8_t> scanCodeToCome;  // the second half of an extended key
}  // namespace

bool consoleKeyWaiting()
{
    return sdlmachine::quitRequested() || scanCodeToCome.has_value() || sdlmachine::keystrokeWaiting();
}

std::uint8_t consoleReadChar()
{
    for (;;) {
        if (sdlmachine::quitRequested()) {
            scanCodeToCome.reset();
            return kEscape;
        }
        if (scanCodeToCome) {
            const std::uint8_t scanCode = *scanCodeToCome;
            scanCodeToCome.reset();
            return scanCode;
        }
        if (const auto keystroke = sdlmachine::popKeystroke()) {
            if (keystroke->character == 0)
                scanCodeToCome = keystroke->scanCode;
            return keystroke->character;
        }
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
