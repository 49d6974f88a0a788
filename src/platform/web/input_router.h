// The page's keyboard, mouse and touch events to the machine's keyboard buffer and mouse driver.
// A click on the canvas takes the pointer lock, and that click is the page's, not the game's; the
// motion then counts mickeys as on the desktop. Where the lock is refused (some browsers, touch
// screens) the pointer's place over the canvas is the driver's; a finger moves it, a tap clicks. An Escape that releases the lock
// never reaches the game; one while the pointer is free does. Keys reach the game only while the
// canvas has the focus, and Tab is always the browser's.
#pragma once

#include <cstdint>
#include <functional>

#include <emscripten/html5.h>

#include "platform/host/key_translation.h"
#include "platform/host/mickey_counter.h"

namespace webpage {

class InputRouter {
public:
    enum class Pointer {
        Free,     // the game has no mouse; a click on the canvas asks for the lock
        Locked,   // the motion counts mickeys
        Follows,  // no lock to be had: the pointer's place is the driver's
    };

    struct PageActions {
        std::function<void(host::HostKey)> hostKey;         // fullscreen
        std::function<void(Pointer before)> pointerChanged;  // to tell the player
        std::function<void()> playerActed;                   // a click on the game, or a key for it
    };

    // Listens to the page's events from now on.
    void start(double sensitivity, PageActions actions);

    Pointer pointer() const { return pointer_; }
    bool everLocked() const { return everLocked_; }

    // Input goes nowhere while the page is paused or after the game ended.
    void setEnabled(bool enabled);

    // Lets go of every button and fraction held, as when the page goes to the background.
    void forgetHeldInput();

    // Gives the pointer back to the player.
    void release();

    // A button on the page for a key of the game ('+', '-', Escape), as a touch screen has no keys.
    void pressScreenButton(char key);

    // A replay: the mouse and the keys reach nothing but the page's own keys and `replayKey`,
    // which Escape, + and - (or the page's buttons for them) are given to, as 27, '+' and '-'.
    void replayOnly(std::function<void(char key)> replayKey) { replayKey_ = std::move(replayKey); }

    // A finger has touched the game.
    bool touched() const { return touched_; }

    // The next click on the canvas is the page's (it ends a pause), as the one that takes the lock.
    void holdNextClick(bool hold) { holdNextClick_ = hold; }

private:
    static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onPointerLockChange(int, const EmscriptenPointerlockChangeEvent* event, void* self);
    static EM_BOOL onPointerLockError(int, const void*, void* self);

    bool keyDown(const EmscriptenKeyboardEvent& event);
    void touch(int type, const EmscriptenTouchPoint& point);
    bool mouseButton(const EmscriptenMouseEvent& event, bool down);
    void followPointer(long canvasX, long canvasY);
    void setButtons(std::uint16_t buttons);
    void setPointer(Pointer pointer);
    void playerActed();

    PageActions actions_;
    std::function<void(char)> replayKey_;
    host::MickeyCounter mickeys_;
    Pointer pointer_ = Pointer::Free;
    bool enabled_ = true;
    bool everLocked_ = false;
    bool holdNextClick_ = false;
    bool touched_ = false;
    bool tapping_ = false;  // the finger has not moved since it touched, at tapFrom
    long tapFromX_ = 0;
    long tapFromY_ = 0;
    double unlockedAtMs_ = -1e9;          // when the lock last went
    std::uint16_t buttons_ = 0;           // as the game sees them
    std::uint16_t swallowedButtons_ = 0;  // the click that asked for the lock, whose release is the page's too
};

}  // namespace webpage
