// The console of the SDL machine: the keyboard buffer, Escape once the host quits, and stderr.
#include "platform/console.h"

#include <cstdio>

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

void consoleWriteErrorLine(std::string_view line)
{
    std::fprintf(stderr, "brickfall: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}
