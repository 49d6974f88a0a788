// The console of the web machine: the keyboard buffer, Escape once the page quits, and standard
// error on the page.
#include "platform/console.h"

#include <string>

#include "platform/host/bios_keyboard.h"
#include "platform/host/recorder.h"
#include "platform/idle.h"
#include "platform/web/page.h"
#include "platform/web/web_machine.h"

namespace {
// Serves the game's blocking key reads from a buffer that pushKeystroke fills, idling while it is
// empty. A quit request outranks the buffer: from then on a key is reported as waiting and each
// read returns Escape.
constexpr std::uint8_t kEscape = 27;
host::BiosKeyboard keyboard;
bool quitting = false;
}  // namespace

bool consoleKeyWaiting() { return quitting || keyboard.charWaiting(); }

std::uint8_t consoleReadChar()
{
    for (;;) {
        // Looked at again after each idle, so a quit requested during the wait ends the read.
        if (quitting) {
            host::recorder::keyTaken({kEscape, 0});
            return kEscape;
        }
        if (const auto begun = keyboard.nextKeystroke())
            host::recorder::keyTaken(*begun);
        if (const auto c = keyboard.readChar())
            return *c;
        machineIdle();
    }
}

void consoleWriteErrorLine(std::string_view line) { webpage::showErrorLine("brickfall: " + std::string(line)); }

namespace webmachine {

bool pushKeystroke(host::Keystroke keystroke) { return keyboard.push(keystroke); }
void clearKeyboardBuffer() { keyboard.clear(); }

void requestQuit()
{
    quitting = true;
    keyboard.clear();
    setTicksFrozen(false);
}

bool quitRequested() { return quitting; }

}  // namespace webmachine
