// Freezing the web machine while its page is in the background.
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
