// Host keys as the game's keyboard delivers them.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/host/key_translation.h"

using namespace host;
using Kind = KeyTranslation::Kind;

namespace {
using Key = PhysicalKey;
enum Modifier { None = 0, Alt = 1, Ctrl = 2, Shift = 4, NumLock = 8 };

// A key by its HID usage: the letter keys A to Z are 04h to 1Dh, Space 2Ch, = 2Eh.
KeyPress keyOf(PhysicalKey key, int modifiers = None, char letter = 0)
{
    return {key, letter, (modifiers & Alt) != 0, (modifiers & Ctrl) != 0, (modifiers & Shift) != 0,
            (modifiers & NumLock) != 0};
}
constexpr auto kKeyC = static_cast<PhysicalKey>(0x06);
constexpr auto kKeyQ = static_cast<PhysicalKey>(0x14);
constexpr auto kSpace = static_cast<PhysicalKey>(0x2C);
constexpr auto kEquals = static_cast<PhysicalKey>(0x2E);
}  // namespace

struct KeystrokeCase {
    const char* name;
    KeyPress key;
    Keystroke expected;
};

class KeystrokeTest : public testing::TestWithParam<KeystrokeCase> {};

TEST_P(KeystrokeTest, GivesTheKeystroke)
{
    const KeyTranslation t = translateKeyDown(GetParam().key);
    ASSERT_EQ(t.kind, Kind::Keystroke) << GetParam().name;
    EXPECT_EQ(t.keystroke, GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeystrokeTest,
    testing::Values(KeystrokeCase{"Escape", keyOf(Key::Escape), {27, 0}},
                    KeystrokeCase{"Left", keyOf(Key::Left), {0, 75}},
                    KeystrokeCase{"Right", keyOf(Key::Right), {0, 77}},
                    KeystrokeCase{"Up", keyOf(Key::Up), {0, 72}},
                    KeystrokeCase{"Down", keyOf(Key::Down), {0, 80}},
                    KeystrokeCase{"F1", keyOf(Key::F1), {0, 59}},
                    KeystrokeCase{"F10", keyOf(Key::F10), {0, 68}},
                    KeystrokeCase{"keypad plus", keyOf(Key::KeypadPlus, NumLock), {'+', 0}},
                    KeystrokeCase{"keypad minus", keyOf(Key::KeypadMinus), {'-', 0}},
                    KeystrokeCase{"keypad 4 without Num Lock", keyOf(Key::Keypad4), {0, 75}},
                    KeystrokeCase{"Enter", keyOf(Key::Return), {'\r', 0}},
                    KeystrokeCase{"Shift Tab", keyOf(Key::Tab, Shift), {0, 15}},
                    KeystrokeCase{"Ctrl C", keyOf(kKeyC, Ctrl, 'c'), {3, 0}},
                    KeystrokeCase{"Ctrl P, no pause", keyOf(kKeyQ, Ctrl, 'p'), {16, 0}},
                    // Where the layout puts A on the key that is Q on a US keyboard, Ctrl+A is 1.
                    KeystrokeCase{"Ctrl A on an AZERTY layout", keyOf(kKeyQ, Ctrl, 'a'), {1, 0}}),
    [](const testing::TestParamInfo<KeystrokeCase>& param) {
        std::string name;
        for (const char* c = param.param.name; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(KeyTranslation, TheHostsKeysNeverReachTheGame)
{
    const auto hostKeyOf = [](KeyPress key) {
        const KeyTranslation t = translateKeyDown(key);
        EXPECT_EQ(t.kind, Kind::Host);
        return t.host;
    };
    EXPECT_EQ(hostKeyOf(keyOf(Key::Return, Alt)), HostKey::ToggleFullscreen);
    EXPECT_EQ(hostKeyOf(keyOf(Key::F11)), HostKey::ToggleFullscreen);
    EXPECT_EQ(hostKeyOf(keyOf(Key::F10, Ctrl)), HostKey::ReleaseMouse);
    EXPECT_EQ(hostKeyOf(keyOf(Key::F12)), HostKey::Screenshot);
    // P where the layout has it (the key that is Q on a US keyboard, say), with or without Shift.
    EXPECT_EQ(hostKeyOf(keyOf(Key::Pause)), HostKey::Pause);
    EXPECT_EQ(hostKeyOf(keyOf(kKeyQ, None, 'p')), HostKey::Pause);
    EXPECT_EQ(hostKeyOf(keyOf(kKeyQ, Shift, 'p')), HostKey::Pause);
}

TEST(KeyTranslation, CharactersComeAsTypedThroughTheTextEvent)
{
    // Space, + and - of the main keyboard depend on the layout: the text event carries them.
    EXPECT_EQ(translateKeyDown(keyOf(kSpace)).kind, Kind::TextFollows);
    EXPECT_EQ(translateKeyDown(keyOf(kEquals, Shift)).kind, Kind::TextFollows);
    EXPECT_EQ(translateKeyDown(keyOf(Key::Keypad4, NumLock)).kind, Kind::TextFollows);
    EXPECT_EQ(gameCharactersOf(" +-a"), (std::vector<std::uint8_t>{' ', '+', '-', 'a'}));
    EXPECT_EQ(gameCharactersOf("\xc3\xa9x"), (std::vector<std::uint8_t>{'x'}));  // no e-acute on this keyboard
}
