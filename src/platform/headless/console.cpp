// The headless console: a keyboard buffer filled by a test or script, and standard error.
#include "platform/console.h"

#include <cstdio>
#include <string>

#include "platform/headless/machine_state.h"
#include "platform/idle.h"

using headless::machine;

namespace {
// Key reads take from a buffer that scripts fill, and error lines become events. Once quit is
// requested, reads give Escape without touching the buffer, until reset() rebuilds the machine.
constexpr std::uint8_t kEscape = 27;
}

// Quit counts as a waiting key, so a caller that polls first goes on to read the Escape.
bool consoleKeyWaiting() { return machine().quit || machine().keyboard.charWaiting(); }

std::uint8_t consoleReadChar()
{
    for (;;) {
        if (machine().quit)
            return kEscape;
        if (const auto c = machine().keyboard.readChar())
            return *c;
        // Runs the idle hook or a tick, which may push a key or request quit; until one does, the
        // wait goes on.
        machineIdle();
    }
}

void consoleWriteErrorLine(std::string_view line)
{
    const std::string text = machine().programName + ": " + std::string(line);
    // Recorded with the program's name in front, even when echo is off.
    headless::recordEvent({headless::Event::Kind::ErrorLine, text});
    if (machine().echoErrorLines)
        std::fprintf(stderr, "%s\n", text.c_str());
}

namespace headless {

void pushKey(std::uint8_t character) { machine().keyboard.push({character, 0}); }
void pushExtendedKey(std::uint8_t scanCode) { machine().keyboard.push({0, scanCode}); }
std::size_t keysWaiting() { return machine().keyboard.charsWaiting(); }

void requestQuit()
{
    machine().keyboard = host::BiosKeyboard(kScriptedKeyboardSlots);
    machine().quit = true;
}

bool quitRequested() { return machine().quit; }
void setEchoErrorLines(bool echo) { machine().echoErrorLines = echo; }
void setProgramName(std::string_view name) { machine().programName = name; }

}  // namespace headless
