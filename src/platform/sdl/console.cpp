// The console of the SDL machine: the keyboard buffer, Escape once the host quits, and stderr.
#include "platform/console.h"

#include <cstdio>
#include <optional>

#include "platform/host/recorder.h"
#include "platform/idle.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_control.h"

namespace {
constexpr std::uint8_t kEscape = 27;
std::optional<std::uint8_t> scanCodeToCome;  // the second half of an extended key
bool quitLatched = false;                     // in lockstep, the quit as of the last tick

bool quitSeen() { return sdlmachine::lockstep() ? quitLatched : sdlmachine::quitRequested(); }
}  // namespace

bool consoleKeyWaiting()
{
    return quitSeen() || scanCodeToCome.has_value() || sdlmachine::keystrokeWaiting();
}

std::uint8_t consoleReadChar()
{
    for (;;) {
        if (quitSeen()) {
            scanCodeToCome.reset();
            host::recorder::keyTaken({kEscape, 0});
            return kEscape;
        }
        if (scanCodeToCome) {
            const std::uint8_t scanCode = *scanCodeToCome;
            scanCodeToCome.reset();
            return scanCode;
        }
        if (const auto keystroke = sdlmachine::popKeystroke()) {
            host::recorder::keyTaken(*keystroke);
            if (keystroke->character == 0)
                scanCodeToCome = keystroke->scanCode;
            return keystroke->character;
        }
        machineIdle();
    }
}

namespace sdlmachine {
void latchConsoleForTick(bool quitting) { quitLatched = quitting; }
}  // namespace sdlmachine

void consoleWriteErrorLine(std::string_view line)
{
    std::fprintf(stderr, "brickfall: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}
