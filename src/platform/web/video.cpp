// The VGA of the web machine: the screen handed to the page at each idle, when it changed.
#include "platform/host/vga.h"
#include "platform/web/page.h"
#include "platform/web/web_machine.h"

namespace webmachine {

namespace {
Frame published;
}

void publishFrameIfChanged()
{
    if (!host::takeChangedScreen(published.screen))
        return;
    ++published.generation;
    webpage::frameChanged();
}

const Frame& publishedFrame() { return published; }

}  // namespace webmachine
