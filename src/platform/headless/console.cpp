// The headless console: a keyboard buffer filled by a test or script, and standard error.
#include "platform/console.h"

#include <cstdio>
#include <string>

#include "platform/headless/machine_state.h"
#include "platform/idle.h"

using headless::machine;

namespace {
constexpr std::uint8_t kEscape = 27;
}

bool consoleKeyWaiting() { return machine().quit || !machine().keys.empty(); }

std::uint8_t consoleReadChar()
{
    while (!consoleKeyWaiting())
        machineIdle();
    if (machine().quit)
        return kEscape;
    const std::uint8_t c = machine().keys.front();
    machine().keys.pop_front();
    return c;
}

void consoleWriteErrorLine(std::string_view line)
{
    const std::string text = machine().programName + ": " + std::string(line);
    headless::recordEvent({headless::Event::Kind::ErrorLine, text});
    if (machine().echoErrorLines)
        std::fprintf(stderr, "%s\n", text.c_str());
}

namespace headless {

void pushKey(std::uint8_t character) { machine().keys.push_back(character); }

void pushExtendedKey(std::uint8_t scanCode)
{
    machine().keys.push_back(0);
    machine().keys.push_back(scanCode);
}

std::size_t keysWaiting() { return machine().keys.size(); }

void requestQuit()
{
    machine().keys.clear();
    machine().quit = true;
}

bool quitRequested() { return machine().quit; }
void setEchoErrorLines(bool echo) { machine().echoErrorLines = echo; }
void setProgramName(std::string_view name) { machine().programName = name; }

}  // namespace headless
