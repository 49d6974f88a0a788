// The SDL host's settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sdl/settings_file.h"

using namespace sdlhost;

// Points the settings variable at a path with no file, loads, and expects both the default text on
// disk and default values in memory. The folder is cleared first, since a leftover file would mean
// this is no first run.
TEST(Settings, TheFileIsCreatedWithItsDefaultsOnTheFirstRun)
{
    const auto folder = std::filesystem::temp_directory_path() / ("brickfall-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    const auto path = folder / "nested" / "brickfall.ini";
    std::filesystem::remove_all(folder);
    ::setenv(kSettingsFileVariable, path.c_str(), 1);
    const host::Settings s = loadSettings();
    ::unsetenv(kSettingsFileVariable);
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), host::defaultSettingsText());
    EXPECT_EQ(s.scaling, host::Scaling::Sharp);
    std::filesystem::remove_all(folder);
}
