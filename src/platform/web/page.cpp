// The page: settings, pausing, what the player is told, and the end of the game.
#include "platform/web/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/web/input_router.h"
#include "platform/web/page_gamepad.h"
#include "platform/web/page_library.h"
#include "platform/web/page_recordings.h"
#include "platform/web/page_screen.h"
#include "platform/web/page_settings.h"
#include "platform/web/web_machine.h"

namespace webpage {

namespace {

// The address is read this far: a longer one is no one's settings, and must not stop the game.
constexpr int kLongestQuery = 4096;
// The page lists this many problems with the address, and says how many more there are.
constexpr std::size_t kProblemsShown = 3;

host::Settings settings;
InputRouter router;
bool hidden = false;
bool unfocused = false;
bool inactive = false;       // paused while the page is in the background
bool awaitingClick = false;  // held until the player clicks the game (or presses a key in it)
bool started = false;        // the player has clicked the game or pressed a key in it
bool ended = false;
bool replaying = false;  // a recording plays back instead of a game
int replaySpeed = 1;     // times its own pace
std::string replayNote;  // why it stopped
std::string errorLine;

host::Settings settingsFromAddress()
{
    int cut = 0;
    char* query = brickfall_page_query(kLongestQuery, &cut);
    std::vector<std::string> problems;
    const host::Settings fromQuery = settingsOfQuery(query != nullptr ? query : "", problems);
    std::free(query);
    if (cut != 0)
        problems.insert(problems.begin(), "query is longer than " + std::to_string(kLongestQuery) +
                                              " characters: the rest is not read");
    std::string shown;
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
        const std::string line = "brickfall: the address's " + problems[i] + "; the default is used";
        brickfall_page_warn(line.c_str());
        shown += line + "\n";
    }
    if (problems.size() > kProblemsShown)
        shown += "brickfall: and " + std::to_string(problems.size() - kProblemsShown) +
                 " more problems with the address's settings\n";
    if (!shown.empty())
        brickfall_page_show_problems(shown.c_str());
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
        text = router.touched() ? "The paddle follows the finger; a tap launches the ball."
                                : "The paddle follows the pointer.";
        break;
    }
    const bool paused = inactive || awaitingClick;
    if (inactive)
        text = "Paused while this page is in the background.";
    if (replaying) {
        const std::string line = ended                ? std::string()
                                 : replayNote.empty() ? replayName() + " plays back at " + std::to_string(replaySpeed) +
                                                            "x: + and - change it, Esc ends it."
                                                      : replayNote + ". Esc ends it.";
        brickfall_page_show_status(line.c_str(), "", "brickfall (replay)");
        return;
    }
    // The page says "Tap" for "Click" on a touch screen.
    const char* veil = ended ? "" : !started ? "Click to play" : paused ? "Click to go on" : "";
    brickfall_page_show_status(text, veil, paused ? "brickfall (paused)" : "brickfall");
}

// As the desktop's window freezes the game while it is in the background; coming back, the game
// waits for the player's click, so that no ball is lost while the player finds the mouse.
void updateActivity()
{
    // A replay goes on in the background: freezing would take the input it has given away.
    if (ended || replaying)
        return;
    const bool pause = settings.pauseWhenInactive && (hidden || unfocused);
    if (pause != inactive) {
        inactive = pause;
        router.setEnabled(!pause);
        if (!pause && started)
            awaitingClick = true;
    }
    router.holdNextClick(awaitingClick);
    webmachine::setMachineFrozen(inactive || awaitingClick);
    setGamepadsListening(!inactive);
    tellPlayer();
}

void goOn()
{
    started = true;
    awaitingClick = false;
    updateActivity();
}

void pointerChanged(InputRouter::Pointer before)
{
    // The mouse freed (Esc, another tab taking it): the game waits for the player.
    if (before == InputRouter::Pointer::Locked && router.pointer() == InputRouter::Pointer::Free && !inactive)
        awaitingClick = true;
    updateActivity();
}

// Escape ends a replay; + and - run it 2, 4 or 8 times as fast, and back.
void replayKey(char key)
{
    if (key == 27) {
        webmachine::requestQuit();
        return;
    }
    replaySpeed = std::clamp(key == '+' ? replaySpeed * 2 : replaySpeed / 2, 1, 8);
    webmachine::setTickRateTimes(replaySpeed);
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

}  // namespace

void startPage()
{
    settings = settingsFromAddress();
    replaying = replayGiven();
    if (replaying) {
        replaySpeed = settings.replaySpeed;
        webmachine::setTickRateTimes(replaySpeed);
    }
    router.start(settings.mouseSensitivity, {[](host::HostKey key) {
                                                 if (key == host::HostKey::ToggleFullscreen)
                                                     brickfall_page_toggle_fullscreen();
                                             },
                                             &pointerChanged, &goOn});
    emscripten_set_visibilitychange_callback(nullptr, false, &onVisibilityChange);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, &onFocusChange);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, &onFocusChange);
    // A change of the device's pixel ratio; every change of the screen area's own size is
    // observed by the page, which lays the screen out again through brickfall_page_lay_out.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, &onResize);
    if (replaying)
        router.replayOnly(&replayKey);
    else
        startGamepads(settings, &goOn);
    layOutScreen(settings);
    brickfall_page_observe_screen();
    tellPlayer();
}

void showErrorLine(std::string_view line) { errorLine = line; }

bool startGame()
{
    std::string problem;
    const bool ready = startReplayOrRecording(
        settings.recordLast,
        [](const std::string& why, bool differs) {
            if (differs)
                brickfall_page_warn(("brickfall: " + why).c_str());
            replayNote = differs ? "The replay stopped: " + why : "The " + why;
            tellPlayer();
        },
        problem);
    if (!ready)
        showErrorLine("brickfall: " + problem);
    return ready;
}

void gameEnded(int)
{
    ended = true;
    router.setEnabled(false);
    setGamepadsListening(false);
    webmachine::setMachineFrozen(true);
    webmachine::publishFrameIfChanged();
    endRecording();
    tellPlayer();
    if (!errorLine.empty())
        brickfall_page_show_end(errorLine.c_str(), 1);
    else
        brickfall_page_show_end(replaying ? "The replay has ended." : "The game has ended.", 0);
}

}  // namespace webpage

// For the page: the screen area changed its size.
extern "C" EMSCRIPTEN_KEEPALIVE void brickfall_page_lay_out() { webpage::layOutScreen(webpage::settings); }

// For the page's buttons on a touch screen: '+', '-' and Escape, as the keys would give them.
extern "C" EMSCRIPTEN_KEEPALIVE void brickfall_page_screen_button(int key)
{
    webpage::router.pressScreenButton(static_cast<char>(key));
}
