// Freezing the web machine while its page is in the background.
#include "platform/web/web_machine.h"

namespace webmachine {

namespace {
bool frozen = false;
}

void setMachineFrozen(bool freeze)
{
    frozen = freeze;
    if (freeze) {
        clearKeyboardBuffer();
        dropHostMouseButtons();
    }
    setTicksFrozen(freeze);
}

bool machineFrozen() { return frozen; }

}  // namespace webmachine
