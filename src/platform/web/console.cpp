// The console of the web machine: the keyboard buffer, and standard error on the page.
#include "platform/console.h"

#include <deque>
#include <optional>
#include <string>

#include "platform/idle.h"
#include "platform/web/page.h"
#include "platform/web/web_machine.h"

namespace {
std::deque<host::Keystroke> keystrokes;
std::optional<std::uint8_t> scanCodeToCome;  // the second half of an extended key
}  // namespace

bool consoleKeyWaiting() { return scanCodeToCome.has_value() || !keystrokes.empty(); }

std::uint8_t consoleReadChar()
{
    while (!consoleKeyWaiting())
        machineIdle();
    if (scanCodeToCome) {
        const std::uint8_t scanCode = *scanCodeToCome;
        scanCodeToCome.reset();
        return scanCode;
    }
    const host::Keystroke keystroke = keystrokes.front();
    keystrokes.pop_front();
    if (keystroke.character == 0)
        scanCodeToCome = keystroke.scanCode;
    return keystroke.character;
}

void consoleWriteErrorLine(std::string_view line) { webpage::showErrorLine("brickfall: " + std::string(line)); }

namespace webmachine {

bool pushKeystroke(host::Keystroke keystroke)
{
    if (keystrokes.size() == kKeyboardBufferSlots)
        return false;
    keystrokes.push_back(keystroke);
    return true;
}

void clearKeyboardBuffer() { keystrokes.clear(); }

}  // namespace webmachine
