// The settings' text: every setting, the defaults, and lines that cannot be read.
#include <gtest/gtest.h>

#include "platform/host/settings.h"

using namespace host;

// Ties the default text to the defaults built into Settings: changing one without the other makes
// this test fail.
TEST(Settings, TheDefaultFileReadsAsTheDefaults)
{
    std::vector<SettingsProblem> problems;
    const Settings s = parseSettings(defaultSettingsText(), problems);
    EXPECT_TRUE(problems.empty());
    const Settings d;
    EXPECT_EQ(s.fullscreen, d.fullscreen);
    EXPECT_EQ(s.aspect, Aspect::FourThree);
    EXPECT_EQ(s.scaling, Scaling::Sharp);
    EXPECT_FALSE(s.integerScaling);
    EXPECT_TRUE(s.vsync);
    EXPECT_DOUBLE_EQ(s.mouseSensitivity, 1.0);
    EXPECT_TRUE(s.pauseWhenInactive);
    EXPECT_EQ(s.screenshotFolder, "");
}

// Each value in this text differs from its default, so a line that was skipped without a report
// would still fail its check below.
TEST(Settings, ReadsEverySetting)
{
    std::vector<SettingsProblem> problems;
    // The text mixes CRLF and LF endings, spaces around names and values, capitals in a section
    // name and a value, and the spellings yes, on, 0 and false for switches.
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
    // A semicolon inside a value does not start a comment, so the folder keeps everything after
    // it.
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
    // Only the line numbers are compared, in the order the problems were reported, so the wording
    // of a problem can change freely.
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
