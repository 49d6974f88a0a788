// The key translation table.
#include "platform/host/key_translation.h"

namespace host {

namespace {

using Kind = KeyTranslation::Kind;

KeyTranslation character(std::uint8_t c) { return {Kind::Keystroke, {c, 0}, {}}; }
KeyTranslation extended(std::uint8_t scanCode) { return {Kind::Keystroke, {0, scanCode}, {}}; }
KeyTranslation host(HostKey key) { return {Kind::Host, {}, key}; }

// The BIOS's scan codes of the keys that reach DOS as 0 and a code.
struct ExtendedKey {
    SDL_Scancode key;
    std::uint8_t scanCode;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {SDL_SCANCODE_UP, 72},     {SDL_SCANCODE_DOWN, 80},     {SDL_SCANCODE_LEFT, 75},    {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_HOME, 71},   {SDL_SCANCODE_END, 79},      {SDL_SCANCODE_PAGEUP, 73},  {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_INSERT, 82}, {SDL_SCANCODE_DELETE, 83},   {SDL_SCANCODE_F1, 59},      {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},     {SDL_SCANCODE_F4, 62},       {SDL_SCANCODE_F5, 63},      {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},     {SDL_SCANCODE_F8, 66},       {SDL_SCANCODE_F9, 67},      {SDL_SCANCODE_F10, 68},
};

// The keypad with Num Lock off: the same keys as the grey ones.
constexpr ExtendedKey kKeypadWithoutNumLock[] = {
    {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
};

constexpr std::uint8_t kShiftTabScanCode = 15;

}  // namespace

KeyTranslation translateKeyDown(const SDL_Keysym& key)
{
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool numLock = (key.mod & KMOD_NUM) != 0;

    switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return alt ? host(HostKey::ToggleFullscreen) : character('\r');
    case SDL_SCANCODE_F11:
        return host(HostKey::ToggleFullscreen);
    case SDL_SCANCODE_F12:
        return host(HostKey::Screenshot);
    case SDL_SCANCODE_F10:
        if (ctrl)
            return host(HostKey::ReleaseMouse);
        break;
    case SDL_SCANCODE_ESCAPE:
        return character(27);
    case SDL_SCANCODE_BACKSPACE:
        return character('\b');
    case SDL_SCANCODE_TAB:
        return shift ? extended(kShiftTabScanCode) : character('\t');
    // The keypad's operators are the same characters whatever the layout and Num Lock say.
    case SDL_SCANCODE_KP_PLUS:
        return character('+');
    case SDL_SCANCODE_KP_MINUS:
        return character('-');
    case SDL_SCANCODE_KP_MULTIPLY:
        return character('*');
    case SDL_SCANCODE_KP_DIVIDE:
        return character('/');
    default:
        break;
    }
    for (const ExtendedKey& e : kExtendedKeys)
        if (e.key == key.scancode)
            return extended(e.scanCode);
    if (!numLock)
        for (const ExtendedKey& e : kKeypadWithoutNumLock)
            if (e.key == key.scancode)
                return extended(e.scanCode);
    // Ctrl and a letter give the control characters 1 to 26, which no text event carries.
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z)
        return character(static_cast<std::uint8_t>(key.sym - SDLK_a + 1));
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
