// Freezing the web machine while its page is in the background; the kind of game it runs.
#include "platform/practice.h"
#include "platform/web/web_machine.h"

namespace webmachine {

void setMachineFrozen(bool frozen)
{
    if (frozen) {
        clearKeyboardBuffer();
        dropHostMouseButtons();
    }
    setTicksFrozen(frozen);
}

}  // namespace webmachine

// The page starts no practice game.
void machineShowPracticeGame(bool) {}
