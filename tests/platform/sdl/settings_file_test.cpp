// The SDL host's settings file: created on the first run; what cannot be read is said.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sdl/settings_file.h"

using namespace sdlhost;

// Runs loadSettings against a path named through the environment: nothing there, a folder, a FIFO,
// an unreadable file and a file full of bad lines. The first test sets the variable itself; the
// others share a fixture that gives them an empty folder and captures what is said on standard
// error. They compare those messages word for word or by pattern, and mostly look at one setting
// to tell a default from a value read.
TEST(Settings, TheFileIsCreatedWithItsDefaultsOnTheFirstRun)
{
    const auto folder = std::filesystem::temp_directory_path() / ("brickfall-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    const auto path = folder / "nested" / "brickfall.ini";
    // Neither the folder nor "nested" exists after this, so loadSettings must make both before it
    // can write the file. A file left by an earlier run would hide a failure to create one.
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

// A settings file of the test's own, named by BRICKFALL_SETTINGS while the object lives.
class SettingsFileTest : public ::testing::Test {
protected:
    // Only the folder is made. Each test puts its own thing at path() before it loads the
    // settings.
    SettingsFileTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("brickfall-settings-file-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv(kSettingsFileVariable, path().c_str(), 1);
    }
    ~SettingsFileTest() override
    {
        ::unsetenv(kSettingsFileVariable);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path path() const { return folder_ / "brickfall.ini"; }

    // What loadSettings said on standard error, line by line.
    static std::vector<std::string> loadSaying(host::Settings& settings)
    {
        ::testing::internal::CaptureStderr();
        settings = loadSettings();
        std::istringstream said(::testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        // getline drops the newline, so the expected strings are written without one.
        for (std::string line; std::getline(said, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder_;
};

TEST_F(SettingsFileTest, AFolderInItsPlaceIsSaidAndTheDefaultsAreUsed)
{
    std::filesystem::create_directory(path());
    host::Settings s;
    EXPECT_EQ(loadSaying(s), std::vector<std::string>{"brickfall: " + path().string() +
                                                      ": a folder, not a regular file; using the default settings"});
    EXPECT_EQ(s.scaling, host::Scaling::Sharp);
    // The folder must still be there: loading may not replace it with a default file.
    EXPECT_TRUE(std::filesystem::is_directory(path()));
}

TEST_F(SettingsFileTest, AFifoInItsPlaceIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    // Opening a FIFO to read normally blocks until a writer comes, and none does here. The load
    // runs in a child process whose alarm ends it after 5 seconds, so waiting shows up as a failed
    // exit check and not as a hung test run.
    EXPECT_EXIT(
        {
            ::alarm(5);
            loadSettings();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "brickfall: .*brickfall.ini: not a regular file; using the default settings");
}

TEST_F(SettingsFileTest, AFileThatMayNotBeReadIsSaid)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "skipped: root may read any file, so no file is refused for its permissions";
    std::ofstream(path()) << "[display]\nvsync = false\n";
    std::filesystem::permissions(path(), std::filesystem::perms::none);
    host::Settings s;
    EXPECT_EQ(loadSaying(s), std::vector<std::string>{"brickfall: " + path().string() +
                                                      ": cannot open: permission denied; using the default settings"});
    // The file says false, so true can only be the default.
    EXPECT_TRUE(s.vsync);
}

TEST_F(SettingsFileTest, ManyBadLinesAreReportedAsTheFirstFiveAndACount)
{
    std::ofstream file(path());
    for (int i = 0; i < 1000; ++i)
        file << "bad line " << i << "\n";
    file << "[display]\nvsync = false\n";
    // Closing flushes the lines to disk before loadSettings reads them.
    file.close();
    host::Settings s;
    const std::vector<std::string> said = loadSaying(s);
    // Five lines reported one by one and one line for the rest: 1000 - 5 = 995.
    ASSERT_EQ(said.size(), 6u);
    EXPECT_EQ(said[0], "brickfall: " + path().string() +
                           " line 1: not a setting (name = value): bad line 0; the default is used");
    EXPECT_EQ(said[5], "brickfall: " + path().string() + ": and 995 more lines that cannot be read; their defaults are used");
    // The good setting comes after all the bad lines, so reading must go on once the reporting has
    // stopped.
    EXPECT_FALSE(s.vsync);
}
