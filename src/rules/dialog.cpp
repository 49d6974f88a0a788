// The dialog pictures: shown a little below the middle until the player clicks or presses a key.
#include "rules/dialog.h"

#include "base/globals.h"
#include "gfx/image.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/idle.h"

void showDialog(std::int16_t n)
{
    const Image& d = dialogImages[static_cast<std::size_t>(n)];
    const auto x = static_cast<std::int16_t>((320 - d.width) / 2);
    const auto y = static_cast<std::int16_t>(((200 - d.height) * 5) / 8);
    d.drawImage(x, y);
    waitClickOrKey();
    // Only the background comes back: bricks, ball or status bar under the dialog stay wiped.
    backgroundImage.blit(x, y, x, y, d.width, d.height);
}

void waitClickOrKey()
{
    // The key is thrown away, whatever it is: Escape here only takes the dialog away.
    while (mouseButtons() == 0 && readKey() == 0)
        machineIdle();
    // The click ends the dialog only once released, so it does not launch the next ball too.
    mouseWaitRelease();
}
