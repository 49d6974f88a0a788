// The settings' text: every setting, the defaults, and lines that cannot be read.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/host/settings.h"

using namespace host;

// Feeds text to parseSettings and checks both of its results: the Settings it returns and the
// problems it leaves in the caller's vector, each with a line number and a message. Text that
// reads cleanly must leave that vector empty; a bad line must leave its setting at the default
// without stopping the parse. Where a test indexes into the vector, it asserts the size first.
TEST(Settings, TheDefaultFileReadsAsTheDefaults)
{
    std::vector<SettingsProblem> problems;
    const Settings s = parseSettings(defaultSettingsText(), problems);
    EXPECT_TRUE(problems.empty());
    // Only fullscreen is compared with a default-built Settings; the other defaults are spelled
    // out, so changing one means changing this test too.
    const Settings d;
    EXPECT_EQ(s.fullscreen, d.fullscreen);
    EXPECT_EQ(s.aspect, Aspect::FourThree);
    EXPECT_EQ(s.scaling, Scaling::Sharp);
    EXPECT_FALSE(s.integerScaling);
    EXPECT_TRUE(s.vsync);
    EXPECT_DOUBLE_EQ(s.mouseSensitivity, 1.0);
    EXPECT_TRUE(s.pauseWhenInactive);
    EXPECT_TRUE(s.realtimeTicks);
    EXPECT_TRUE(s.recordLast);
    EXPECT_EQ(s.replaySpeed, 1);
    EXPECT_EQ(s.screenshotFolder, "");
}

// Every value in this text differs from its default, so a setting the parser skipped would fail
// its check. The gamepad's settings have their own test.
TEST(Settings, ReadsEverySetting)
{
    std::vector<SettingsProblem> problems;
    // The layout varies on purpose: CRLF and LF endings, capitals in a section name and in values,
    // spaces around the equals sign or none, and yes, on, 0, off and false as booleans.
    const Settings s = parseSettings("[Display]\r\n"
                                     "fullscreen = yes\r\n"
                                     "  aspect=Square  \r\n"
                                     "scaling = linear\n"
                                     "integer_scaling = on\n"
                                     "vsync = 0\n"
                                     "[mouse]\n"
                                     "sensitivity = 2.5\n"
                                     "[game]\n"
                                     "# a comment\n"
                                     "pause_when_inactive = false\n"
                                     "realtime_ticks = off\n"
                                     "record = OFF\n"
                                     "replay_speed = 4\n"
                                     "[screenshots]\n"
                                     "folder = /tmp/shots; and more\n",
                                     problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.aspect, Aspect::Square);
    EXPECT_EQ(s.scaling, Scaling::Linear);
    EXPECT_TRUE(s.integerScaling);
    EXPECT_FALSE(s.vsync);
    EXPECT_DOUBLE_EQ(s.mouseSensitivity, 2.5);
    EXPECT_FALSE(s.pauseWhenInactive);
    EXPECT_FALSE(s.realtimeTicks);
    EXPECT_FALSE(s.recordLast);
    EXPECT_EQ(s.replaySpeed, 4);
    // A semicolon inside a value belongs to it and starts no comment.
    EXPECT_EQ(s.screenshotFolder, "/tmp/shots; and more");
}

TEST(Settings, AMalformedLineIsReportedWithItsNumberAndLeavesTheDefault)
{
    std::vector<SettingsProblem> problems;
    const Settings s = parseSettings("[display]\n"
                                     "aspect = 16:9\n"
                                     "vsync\n"
                                     "fullscreen = maybe\n"
                                     "colour = red\n"
                                     "[mouse]\n"
                                     "sensitivity = fast\n"
                                     "sensitivity = 100\n"
                                     "[sound]\n"
                                     "volume = 3\n"
                                     "[game]\n"
                                     "pause_when_inactive = false\n",
                                     problems);
    std::vector<int> lines;
    for (const SettingsProblem& p : problems)
        lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 7, 8, 9, 10}));
    EXPECT_EQ(s.aspect, Aspect::FourThree);
    EXPECT_TRUE(s.vsync);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_DOUBLE_EQ(s.mouseSensitivity, 1.0);
    EXPECT_FALSE(s.pauseWhenInactive);  // the lines after the bad ones still count
}

TEST(Settings, ReadsTheGamepadsSettingsAndRefusesNumbersOutOfTheirRange)
{
    std::vector<SettingsProblem> problems;
    const Settings defaults = parseSettings(defaultSettingsText(), problems);
    EXPECT_TRUE(defaults.gamepad);
    EXPECT_DOUBLE_EQ(defaults.stickSpeed, 1.0);
    EXPECT_DOUBLE_EQ(defaults.stickDeadZone, 0.2);

    // A dead zone of exactly 0 is accepted, whereas the -0.1 further down is refused: the lower
    // bound is part of the range.
    const Settings s = parseSettings("[Gamepad]\n"
                                     "gamepad = off\n"
                                     "stick_speed = 2.5\n"
                                     "stick_dead_zone = 0\n",
                                     problems);
    // One vector serves all three parses, and the line list below is exact, so nothing may be left
    // in it here.
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(s.gamepad);
    EXPECT_DOUBLE_EQ(s.stickSpeed, 2.5);
    EXPECT_DOUBLE_EQ(s.stickDeadZone, 0.0);

    const Settings bad = parseSettings("[gamepad]\n"
                                       "gamepad = sometimes\n"
                                       "stick_speed = 0.05\n"
                                       "stick_speed = nan\n"
                                       "stick_dead_zone = 0.95\n"
                                       "stick_dead_zone = -0.1\n",
                                       problems);
    std::vector<int> lines;
    for (const SettingsProblem& p : problems)
        lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_TRUE(bad.gamepad);
    EXPECT_DOUBLE_EQ(bad.stickSpeed, 1.0);
    EXPECT_DOUBLE_EQ(bad.stickDeadZone, 0.2);
}

// The parameter is the text placed after "sensitivity = ".
class SettingsNumberTest : public ::testing::TestWithParam<const char*> {};

// A number reader may take these for numbers; none of them is a sensitivity.
TEST_P(SettingsNumberTest, IsNotASensitivity)
{
    std::vector<SettingsProblem> problems;
    const Settings s = parseSettings(std::string("[mouse]\nsensitivity = ") + GetParam() + "\n", problems);
    // Stops the test here if the count is wrong, since the next line reads element 0.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_DOUBLE_EQ(s.mouseSensitivity, 1.0);
}

// 1e999 is beyond the largest double, about 1.8e308, so it has no finite value.
INSTANTIATE_TEST_SUITE_P(NotFinite, SettingsNumberTest, ::testing::Values("nan", "-nan", "NaN", "inf", "-infinity", "1e999"),
                         [](const auto& param) {
                             // GoogleTest wants unique names of letters, digits and underscores:
                             // "-nan" becomes "_nan", distinct from "nan".
                             std::string name;
                             for (const char c : std::string(param.param))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(Settings, BytesATerminalWouldNotShowAreEscapedInAProblem)
{
    std::vector<SettingsProblem> problems;
    // The first line stands before any section header, and its bracket is not its first byte, so
    // it is read as a setting.
    parseSettings("\x1B[2J\x7F\xFF = 1\n[display]\naspect = \x07wide\n", problems);
    ASSERT_EQ(problems.size(), 2u);
    // Nothing precedes the dot because no section is open. Names are folded to lower case, hence
    // 2j from 2J, while the escapes keep upper-case hex digits.
    EXPECT_EQ(problems[0].message, "unknown setting .\\x1B[2j\\x7F\\xFF");
    EXPECT_EQ(problems[1].message, "'\\x07wide' is not 4:3, square or stretch for display.aspect");
}
