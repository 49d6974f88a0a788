// The UI Events KeyboardEvent code values of the keys the translation names, and their HID usages.
#include "platform/web/key_codes.h"

namespace webpage {

namespace {

using Key = host::PhysicalKey;

// One row of the table below. The view points at a string literal, which lives as long as the
// program, so a row owns nothing.
struct CodeName {
    std::string_view code;
    Key key;
};

// The codes name a key's place, not what it types: "Numpad7" stays Keypad7 whether Num Lock is on
// or off, and keyDown passes that state along separately, from numLockOf.
constexpr CodeName kCodes[] = {
    {"Enter", Key::Return},                  {"Escape", Key::Escape},
    {"Backspace", Key::Backspace},           {"Tab", Key::Tab},
    {"F1", Key::F1},                         {"F2", Key::F2},
    {"F3", Key::F3},                         {"F4", Key::F4},
    {"F5", Key::F5},                         {"F6", Key::F6},
    {"F7", Key::F7},                         {"F8", Key::F8},
    {"F9", Key::F9},                         {"F10", Key::F10},
    {"F11", Key::F11},                       {"F12", Key::F12},
    {"Insert", Key::Insert},                 {"Home", Key::Home},
    {"PageUp", Key::PageUp},                 {"Delete", Key::Delete},
    {"End", Key::End},                       {"PageDown", Key::PageDown},
    {"ArrowRight", Key::Right},              {"ArrowLeft", Key::Left},
    {"ArrowDown", Key::Down},                {"ArrowUp", Key::Up},
    {"NumpadDivide", Key::KeypadDivide},     {"NumpadMultiply", Key::KeypadMultiply},
    {"NumpadSubtract", Key::KeypadMinus},    {"NumpadAdd", Key::KeypadPlus},
    {"NumpadEnter", Key::KeypadEnter},       {"Numpad1", Key::Keypad1},
    {"Numpad2", Key::Keypad2},               {"Numpad3", Key::Keypad3},
    {"Numpad4", Key::Keypad4},               {"Numpad5", Key::Keypad5},
    {"Numpad6", Key::Keypad6},               {"Numpad7", Key::Keypad7},
    {"Numpad8", Key::Keypad8},               {"Numpad9", Key::Keypad9},
    {"Numpad0", Key::Keypad0},               {"NumpadDecimal", Key::KeypadPeriod},
};

}  // namespace

// The match is exact, case included, so "Enter" and "NumpadEnter" stay two keys.
host::PhysicalKey physicalKeyOf(std::string_view code)
{
    // No code stands twice in the table, so the order of its rows does not matter.
    for (const CodeName& c : kCodes)
        if (c.code == code)
            return c.key;
    // Letters end here too: "KeyA" has no row, and keyDown gives the translation its letter
    // through letterOf instead.
    return Key::Unknown;
}

}  // namespace webpage
