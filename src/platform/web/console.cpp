// The console of the web machine: the keyboard buffer, and standard error on the page.
#include "platform/console.h"

#include <string>

#include "platform/host/bios_keyboard.h"
#include "platform/idle.h"
#include "platform/web/page.h"
#include "platform/web/web_machine.h"

namespace {
host::BiosKeyboard keyboard;
}

bool consoleKeyWaiting() { return keyboard.charWaiting(); }

std::uint8_t consoleReadChar()
{
    for (;;) {
        if (const auto c = keyboard.readChar())
            return *c;
        machineIdle();
    }
}

void consoleWriteErrorLine(std::string_view line) { webpage::showErrorLine("brickfall: " + std::string(line)); }

namespace webmachine {

bool pushKeystroke(host::Keystroke keystroke) { return keyboard.push(keystroke); }
void clearKeyboardBuffer() { keyboard.clear(); }

}  // namespace webmachine
