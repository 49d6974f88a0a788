// The page's keyboard, mouse and touch events to the machine's keyboard buffer and mouse driver.
// A click on the canvas takes the pointer lock, and that click is the page's, not the game's; the
// motion then counts mickeys as on the desktop. Where the lock is refused (some browsers, touch
// screens) the pointer's place over the canvas is the driver's. An Escape that releases the lock
// never reaches the game; one while the pointer is free does.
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
        std::function<void(host::HostKey)> hostKey;  // fullscreen
        std::function<void()> pointerChanged;        // to tell the player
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

private:
    static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onPointerLockChange(int, const EmscriptenPointerlockChangeEvent* event, void* self);
    static EM_BOOL onPointerLockError(int, const void*, void* self);

    bool keyDown(const EmscriptenKeyboardEvent& event);
    bool mouseButton(const EmscriptenMouseEvent& event, bool down);
    void followPointer(long canvasX, long canvasY);
    void setButtons(std::uint16_t buttons);
    void setPointer(Pointer pointer);

    PageActions actions_;
    host::MickeyCounter mickeys_;
    Pointer pointer_ = Pointer::Free;
    bool enabled_ = true;
    bool everLocked_ = false;
    double unlockedAtMs_ = -1e9;          // when the lock last went
    std::uint16_t buttons_ = 0;           // as the game sees them
    std::uint16_t swallowedButtons_ = 0;  // the click that asked for the lock, whose release is the page's too
};

}  // namespace webpage
