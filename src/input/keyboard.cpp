// readKey: at most one key, never waiting; an extended key folds into its scan code.
#include "input/keyboard.h"

#include "platform/console.h"

std::int16_t readKey()
{
    if (!consoleKeyWaiting())
        return 0;
    const std::uint8_t c = consoleReadChar();
    if (c == 0)
        return consoleReadChar();
    return c;
}
