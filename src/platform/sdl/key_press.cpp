// SDL's scancodes are the USB HID usages that the shared key translation names.
#include "platform/sdl/key_press.h"

namespace sdlhost {

namespace {

using Key = host::PhysicalKey;

// Turns an SDL key symbol into the host::KeyPress that translateKeyDown takes. The physical key is
// a plain cast of the scancode, and the assertions built on this helper stop compilation if a
// compared pair of values differs. The letter comes from the key symbol instead, so it follows the
// keyboard layout.
constexpr bool same(SDL_Scancode scancode, Key key) { return static_cast<int>(scancode) == static_cast<int>(key); }

static_assert(same(SDL_SCANCODE_RETURN, Key::Return) && same(SDL_SCANCODE_ESCAPE, Key::Escape) &&
              same(SDL_SCANCODE_BACKSPACE, Key::Backspace) && same(SDL_SCANCODE_TAB, Key::Tab));
static_assert(same(SDL_SCANCODE_F1, Key::F1) && same(SDL_SCANCODE_F10, Key::F10) && same(SDL_SCANCODE_F11, Key::F11) &&
              same(SDL_SCANCODE_F12, Key::F12) && same(SDL_SCANCODE_PAUSE, Key::Pause));
static_assert(same(SDL_SCANCODE_INSERT, Key::Insert) && same(SDL_SCANCODE_HOME, Key::Home) &&
              same(SDL_SCANCODE_PAGEUP, Key::PageUp) && same(SDL_SCANCODE_DELETE, Key::Delete) &&
              same(SDL_SCANCODE_END, Key::End) && same(SDL_SCANCODE_PAGEDOWN, Key::PageDown));
static_assert(same(SDL_SCANCODE_RIGHT, Key::Right) && same(SDL_SCANCODE_LEFT, Key::Left) &&
              same(SDL_SCANCODE_DOWN, Key::Down) && same(SDL_SCANCODE_UP, Key::Up));
static_assert(same(SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide) && same(SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply) &&
              same(SDL_SCANCODE_KP_MINUS, Key::KeypadMinus) && same(SDL_SCANCODE_KP_PLUS, Key::KeypadPlus) &&
              same(SDL_SCANCODE_KP_ENTER, Key::KeypadEnter));
// Only 1 and 9 are compared from the run of keypad digits 1 to 9; 0 and the period are checked
// separately.
static_assert(same(SDL_SCANCODE_KP_1, Key::Keypad1) && same(SDL_SCANCODE_KP_9, Key::Keypad9) &&
              same(SDL_SCANCODE_KP_0, Key::Keypad0) && same(SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod));

}  // namespace

host::KeyPress keyPressOf(const SDL_Keysym& key)
{
    // SDL's letter symbols are the lower-case codes whatever Shift is doing, so Shift travels as
    // its own flag. SDLK_c lies 2 above SDLK_a and gives 'c'; a key outside the range gives '\0'.
    const bool letter = key.sym >= SDLK_a && key.sym <= SDLK_z;
    return {static_cast<Key>(key.scancode),
            letter ? static_cast<char>('a' + (key.sym - SDLK_a)) : '\0',
            (key.mod & KMOD_ALT) != 0,
            (key.mod & KMOD_CTRL) != 0,
            (key.mod & KMOD_SHIFT) != 0,
            (key.mod & KMOD_NUM) != 0};
}

}  // namespace sdlhost
