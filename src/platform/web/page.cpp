// The page: settings, pausing, what the player is told, and the end of the game.
#include "platform/web/page.h"

#include <emscripten/html5.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/web/input_router.h"
#include "platform/web/page_library.h"
#include "platform/web/page_screen.h"
#include "platform/web/page_settings.h"
#include "platform/web/web_machine.h"

namespace webpage {

namespace {

host::Settings settings;
InputRouter router;
bool hidden = false;
bool unfocused = false;
bool paused = false;
bool ended = false;
std::string errorLine;

host::Settings settingsFromAddress()
{
    char* query = brickfall_page_query();
    std::vector<std::string> problems;
    const host::Settings fromQuery = settingsOfQuery(query != nullptr ? query : "", problems);
    std::free(query);
    for (const std::string& problem : problems)
        brickfall_page_warn(("brickfall: the address's " + problem + "; the default is used").c_str());
    return fromQuery;
}

void tellPlayer()
{
    const char* text = "";
    switch (router.pointer()) {
    case InputRouter::Pointer::Free:
        text = router.everLocked() ? "Click the game to take the mouse again."
                                   : "Click the game to play it with the mouse.";
        break;
    case InputRouter::Pointer::Locked:
        text = "Esc gives the mouse back.";
        break;
    case InputRouter::Pointer::Follows:
        text = "The paddle follows the pointer.";
        break;
    }
    if (paused)
        text = "Paused while this page is in the background.";
    brickfall_page_show_status(text, paused ? 1 : 0);
}

// As the desktop's window freezes the game while it is in the background.
void updateActivity()
{
    const bool pause = settings.pauseWhenInactive && (hidden || unfocused);
    if (ended || pause == paused)
        return;
    paused = pause;
    router.setEnabled(!pause);
    webmachine::setMachineFrozen(pause);
    tellPlayer();
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    hidden = event->hidden != 0;
    updateActivity();
    return false;
}

EM_BOOL onFocusChange(int type, const EmscriptenFocusEvent*, void*)
{
    unfocused = type == EMSCRIPTEN_EVENT_BLUR;
    updateActivity();
    return false;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*)
{
    layOutScreen(settings);
    return false;
}

EM_BOOL onFullscreenChange(int, const EmscriptenFullscreenChangeEvent*, void*)
{
    layOutScreen(settings);
    return false;
}

}  // namespace

void startPage()
{
    settings = settingsFromAddress();
    router.start(settings.mouseSensitivity, {[](host::HostKey key) {
                                                 if (key == host::HostKey::ToggleFullscreen)
                                                     brickfall_page_toggle_fullscreen();
                                             },
                                             [] { tellPlayer(); }});
    emscripten_set_visibilitychange_callback(nullptr, false, &onVisibilityChange);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, &onFocusChange);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, &onFocusChange);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, &onResize);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, &onFullscreenChange);
    layOutScreen(settings);
    tellPlayer();
}

void showErrorLine(std::string_view line) { errorLine = line; }

void gameEnded(int)
{
    ended = true;
    router.setEnabled(false);
    webmachine::setMachineFrozen(true);
    webmachine::publishFrameIfChanged();
    brickfall_page_show_end(errorLine.empty() ? nullptr : errorLine.c_str());
}

}  // namespace webpage
