// Host keys to the PC keyboard: characters as typed, extended keys as 0 and their scan code, and
// the host's own keys (fullscreen, mouse release, screenshot, pause), which never reach the game.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/host/keystroke.h"

namespace host {

// A key by its place on the keyboard, whatever the layout prints on it: its usage on the USB HID
// keyboard page. SDL's scancodes are these numbers, and the browser's KeyboardEvent.code names
// them. Only the keys the translation tells apart have a name; any other usage stands as itself.
enum class PhysicalKey : std::uint16_t {
    Unknown = 0x00,
    Return = 0x28,
    Escape = 0x29,
    Backspace = 0x2A,
    Tab = 0x2B,
    F1 = 0x3A, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Pause = 0x48,
    Insert = 0x49,
    Home = 0x4A,
    PageUp = 0x4B,
    Delete = 0x4C,
    End = 0x4D,
    PageDown = 0x4E,
    Right = 0x4F,
    Left = 0x50,
    Down = 0x51,
    Up = 0x52,
    KeypadDivide = 0x54,
    KeypadMultiply = 0x55,
    KeypadMinus = 0x56,
    KeypadPlus = 0x57,
    KeypadEnter = 0x58,
    Keypad1 = 0x59, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
    KeypadPeriod = 0x63,
};

// A key going down (or the host's repeat of it), as every host can tell it.
struct KeyPress {
    PhysicalKey key = PhysicalKey::Unknown;
    char letter = 0;  // 'a' to 'z' when the layout puts that letter on the key, else 0
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    bool numLock = false;
};

// Pause: P or the Pause key, which the game acts on no more than on any key it does not know.
enum class HostKey { ToggleFullscreen, ReleaseMouse, Screenshot, Pause };

struct KeyTranslation {
    enum class Kind {
        Keystroke,    // `keystroke` goes to the game; any text that follows is not its own
        Host,         // `host` is the host's; nothing reaches the game
        TextFollows,  // the character comes with the text the host reports, typed as the layout gives it
    };
    Kind kind = Kind::TextFollows;
    Keystroke keystroke{};
    HostKey host = HostKey::Screenshot;
};

// What a key press means.
KeyTranslation translateKeyDown(const KeyPress& press);

// The characters of a host's text that the game can see: printable ASCII.
std::vector<std::uint8_t> gameCharactersOf(std::string_view utf8);

}  // namespace host
