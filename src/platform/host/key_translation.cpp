// The key translation table.
#include "platform/host/key_translation.h"

namespace host {

namespace {

using Kind = KeyTranslation::Kind;

KeyTranslation character(std::uint8_t c) { return {Kind::Keystroke, {c, 0}, {}}; }
KeyTranslation extended(std::uint8_t scanCode) { return {Kind::Keystroke, {0, scanCode}, {}}; }
KeyTranslation host(HostKey key) { return {Kind::Host, {}, key}; }

using Key = PhysicalKey;

// The BIOS's scan codes of the keys that reach DOS as 0 and a code.
struct ExtendedKey {
    PhysicalKey key;
    std::uint8_t scanCode;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {Key::Up, 72},     {Key::Down, 80},   {Key::Left, 75},   {Key::Right, 77},
    {Key::Home, 71},   {Key::End, 79},    {Key::PageUp, 73}, {Key::PageDown, 81},
    {Key::Insert, 82}, {Key::Delete, 83}, {Key::F1, 59},     {Key::F2, 60},
    {Key::F3, 61},     {Key::F4, 62},     {Key::F5, 63},     {Key::F6, 64},
    {Key::F7, 65},     {Key::F8, 66},     {Key::F9, 67},     {Key::F10, 68},
};

// The keypad with Num Lock off: the same keys as the grey ones.
constexpr ExtendedKey kKeypadWithoutNumLock[] = {
    {Key::Keypad8, 72}, {Key::Keypad2, 80}, {Key::Keypad4, 75}, {Key::Keypad6, 77},
    {Key::Keypad7, 71}, {Key::Keypad1, 79}, {Key::Keypad9, 73}, {Key::Keypad3, 81},
    {Key::Keypad0, 82}, {Key::KeypadPeriod, 83},
};

constexpr std::uint8_t kShiftTabScanCode = 15;

}  // namespace

KeyTranslation translateKeyDown(const KeyPress& press)
{
    switch (press.key) {
    case Key::Return:
    case Key::KeypadEnter:
        return press.alt ? host(HostKey::ToggleFullscreen) : character('\r');
    case Key::F11:
        return host(HostKey::ToggleFullscreen);
    case Key::F12:
        return host(HostKey::Screenshot);
    case Key::Pause:
        return host(HostKey::Pause);
    case Key::F10:
        if (press.ctrl)
            return host(HostKey::ReleaseMouse);
        break;
    case Key::Escape:
        return character(27);
    case Key::Backspace:
        return character('\b');
    case Key::Tab:
        return press.shift ? extended(kShiftTabScanCode) : character('\t');
    // The keypad's operators are the same characters whatever the layout and Num Lock say.
    case Key::KeypadPlus:
        return character('+');
    case Key::KeypadMinus:
        return character('-');
    case Key::KeypadMultiply:
        return character('*');
    case Key::KeypadDivide:
        return character('/');
    default:
        break;
    }
    for (const ExtendedKey& e : kExtendedKeys)
        if (e.key == press.key)
            return extended(e.scanCode);
    if (!press.numLock)
        for (const ExtendedKey& e : kKeypadWithoutNumLock)
            if (e.key == press.key)
                return extended(e.scanCode);
    if (press.letter == 'p' && !press.ctrl && !press.alt)
        return host(HostKey::Pause);
    // Ctrl and a letter give the control characters 1 to 26, which no host's text carries.
    if (press.ctrl && !press.alt && press.letter >= 'a' && press.letter <= 'z')
        return character(static_cast<std::uint8_t>(press.letter - 'a' + 1));
    return {Kind::TextFollows, {}, {}};
}

std::vector<std::uint8_t> gameCharactersOf(std::string_view utf8)
{
    std::vector<std::uint8_t> characters;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // The bytes of a character beyond ASCII are all 80h or above: none reaches the game.
        if (byte >= 0x20 && byte < 0x7F)
            characters.push_back(byte);
    }
    return characters;
}

}  // namespace host
