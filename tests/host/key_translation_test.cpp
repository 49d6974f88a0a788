// Host keys as the game's keyboard delivers them.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/host/key_translation.h"

using namespace host;
using Kind = KeyTranslation::Kind;

namespace {
// Value-initialising the key leaves every field not set here at zero, so a case depends only on
// its scancode, symbol and modifiers. Leaving out mod means no modifier is held and Num Lock is
// off.
SDL_Keysym keyOf(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Keysym key{};
    key.scancode = scancode;
    key.sym = sym;
    key.mod = mod;
    return key;
}
}  // namespace

// In expected, the first number is the character. When it is 0, the second number is the scan code
// of a key that has no character: Escape is {27, 0}, Left is {0, 75}.
struct KeystrokeCase {
    const char* name;
    SDL_Keysym key;
    sdlmachine::Keystroke expected;
};

class KeystrokeTest : public testing::TestWithParam<KeystrokeCase> {};

TEST_P(KeystrokeTest, GivesTheKeystroke)
{
    // The kind is asserted first, which ends the test on a mismatch, so a keystroke is compared
    // only when the translation says it holds one.
    const KeyTranslation t = translateKeyDown(GetParam().key);
    ASSERT_EQ(t.kind, Kind::Keystroke) << GetParam().name;
    EXPECT_EQ(t.keystroke, GetParam().expected) << GetParam().name;
}

// The two keypad sign keys give their character with or without Num Lock, whereas keypad 4 without
// it acts as Left and gives {0, 75}. Ctrl C gives the control code 3, which is 'C' (67) minus 64.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeystrokeTest,
    testing::Values(KeystrokeCase{"Escape", keyOf(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), {27, 0}},
                    KeystrokeCase{"Left", keyOf(SDL_SCANCODE_LEFT, SDLK_LEFT), {0, 75}},
                    KeystrokeCase{"Right", keyOf(SDL_SCANCODE_RIGHT, SDLK_RIGHT), {0, 77}},
                    KeystrokeCase{"Up", keyOf(SDL_SCANCODE_UP, SDLK_UP), {0, 72}},
                    KeystrokeCase{"Down", keyOf(SDL_SCANCODE_DOWN, SDLK_DOWN), {0, 80}},
                    KeystrokeCase{"F1", keyOf(SDL_SCANCODE_F1, SDLK_F1), {0, 59}},
                    KeystrokeCase{"F10", keyOf(SDL_SCANCODE_F10, SDLK_F10), {0, 68}},
                    KeystrokeCase{"keypad plus", keyOf(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NUM), {'+', 0}},
                    KeystrokeCase{"keypad minus", keyOf(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), {'-', 0}},
                    KeystrokeCase{"keypad 4 without Num Lock", keyOf(SDL_SCANCODE_KP_4, SDLK_KP_4), {0, 75}},
                    KeystrokeCase{"Enter", keyOf(SDL_SCANCODE_RETURN, SDLK_RETURN), {'\r', 0}},
                    KeystrokeCase{"Ctrl C", keyOf(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), {3, 0}}),
    [](const testing::TestParamInfo<KeystrokeCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "keypad plus" becomes
        // keypad_plus. Names must still differ after this replacement.
        std::string name;
        for (const char* c = param.param.name; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(KeyTranslation, TheHostsKeysNeverReachTheGame)
{
    // The check is an EXPECT because an ASSERT returns without a value and would not compile in a
    // lambda that returns a HostKey.
    const auto hostKeyOf = [](SDL_Keysym key) {
        const KeyTranslation t = translateKeyDown(key);
        EXPECT_EQ(t.kind, Kind::Host);
        return t.host;
    };
    // The modifier decides: Enter alone is a keystroke for the game, and so is F10 without Ctrl,
    // as the table above expects.
    EXPECT_EQ(hostKeyOf(keyOf(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)), HostKey::ToggleFullscreen);
    EXPECT_EQ(hostKeyOf(keyOf(SDL_SCANCODE_F11, SDLK_F11)), HostKey::ToggleFullscreen);
    EXPECT_EQ(hostKeyOf(keyOf(SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL)), HostKey::ReleaseMouse);
    EXPECT_EQ(hostKeyOf(keyOf(SDL_SCANCODE_F12, SDLK_F12)), HostKey::Screenshot);
}

TEST(KeyTranslation, CharactersComeAsTypedThroughTheTextEvent)
{
    // Space, + and - of the main keyboard depend on the layout: the text event carries them.
    EXPECT_EQ(translateKeyDown(keyOf(SDL_SCANCODE_SPACE, SDLK_SPACE)).kind, Kind::TextFollows);
    EXPECT_EQ(translateKeyDown(keyOf(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT)).kind, Kind::TextFollows);
    // Num Lock turns this key from the arrow {0, 75} into a digit that arrives as text.
    EXPECT_EQ(translateKeyDown(keyOf(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM)).kind, Kind::TextFollows);
    EXPECT_EQ(gameCharactersOf(" +-a"), (std::vector<std::uint8_t>{' ', '+', '-', 'a'}));
    EXPECT_EQ(gameCharactersOf("\xc3\xa9x"), (std::vector<std::uint8_t>{'x'}));  // no e-acute on this keyboard
}
