// The Windows forms of the host's file calls, under Wine: devices and folders refused, UTF-8
// names, the text log appended whole, the player's folder in the roaming application data.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos_file.h"
#include "platform/game_directory.h"
#include "platform/user_folders.h"
#include "platform/windows_text.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

// Tries DosFile on device names, a folder, a game directory with a non-ASCII name and a log that
// ends in 1Ah, then checks where the player's folder lies. Results are compared with the raw bytes
// on disk, read in binary so that carriage returns and a 1Ah stay visible.
std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HostFilesTest : public ::testing::Test {
protected:
    // The game directory in use outlives a test, so it is reset both before and after each one.
    void SetUp() override { useGameDirectory(GameDirectory{}); }
    void TearDown() override { useGameDirectory(GameDirectory{}); }
    TempGameDir dir_;
};

struct RefusedCase {
    const char* name;
    const char* path;
    bool folder;
    const char* failure;
};

class RefusedFileTest : public HostFilesTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, IsNeverOpenedAndIsSaid)
{
    // Only the folder case needs something on disk; the device names are tried as they are.
    if (GetParam().folder)
        std::filesystem::create_directory(GetParam().path);
    // Reading as binary, reading as text and appending must all refuse with the same words.
    for (const char* mode : {"rb", "rt", "a+t"}) {
        DosFile file;
        EXPECT_FALSE(file.open(GetParam().path, mode)) << mode;
        EXPECT_EQ(file.openFailure(), GetParam().failure) << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RefusedFileTest,
                         ::testing::Values(RefusedCase{"Nul", "NUL", false, "not a regular file"},
                                           RefusedCase{"Console", "CON", false, "not a regular file"},
                                           RefusedCase{"DeviceInAFolder", "data\\NUL", false, "not a regular file"},
                                           RefusedCase{"Folder", "DATA.BIN", true, "a folder, not a regular file"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HostFilesTest, AGameDirectoryNamedInUtf8IsFoundAndWrittenIn)
{
    // The literal is split after \xa9 because a hexadecimal escape takes every hex digit that
    // follows, and the "e" of "es" is one.
    const std::string folder = "donn\xc3\xa9" "es-\xe6\x97\xa5";  // "données-日"
    std::filesystem::create_directory(std::filesystem::path(widePath(folder)));
    std::ofstream(std::filesystem::path(widePath(folder + "\\data.bin")), std::ios::binary) << "1\r\n";
    useGameDirectory(GameDirectory{folder, {}, false});

    DosFile read;
    ASSERT_TRUE(read.open("DATA.BIN", "rt"));  // found in any letter case, as on every host
    EXPECT_EQ(read.getChar(), '1');
    // Text mode turns the file's \r\n into a single \n.
    EXPECT_EQ(read.getChar(), '\n');
    read.close();

    DosFile log;
    ASSERT_TRUE(log.open("PALMAR.BIN", "a+t"));
    const char line[] = "line\n";
    EXPECT_EQ(log.write({reinterpret_cast<const std::uint8_t*>(line), std::strlen(line)}), std::strlen(line));
    log.close();
    // On the way out \n becomes \r\n: write reports the 5 characters it was given, though 6 bytes
    // reach the disk.
    EXPECT_EQ(contentsOf(std::filesystem::path(widePath(folder + "\\PALMAR.BIN"))), "line\r\n");
}

TEST_F(HostFilesTest, AppendingDropsAFinal1AhAndWritesAtTheEnd)
{
    std::ofstream("PALMAR.BIN", std::ios::binary) << "old\r\n\x1a";
    DosFile log;
    ASSERT_TRUE(log.open("PALMAR.BIN", "a+t"));
    // Six bytes were on disk, "old", \r, \n and 1Ah; opening to append has dropped the last.
    EXPECT_EQ(log.size(), 5);
    // Moving to the start must not matter: the new line still lands after the old one instead of
    // over it.
    ASSERT_TRUE(log.seekFromStart(0));
    const char line[] = "new\n";
    EXPECT_EQ(log.write({reinterpret_cast<const std::uint8_t*>(line), std::strlen(line)}), std::strlen(line));
    log.close();
    EXPECT_EQ(contentsOf("PALMAR.BIN"), "old\r\nnew\r\n");
}

TEST(UserFoldersTest, ThePlayersFolderIsBrickfallInTheRoamingApplicationData)
{
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    // APPDATA is read in its wide form and converted, so a profile path with non-ASCII letters
    // compares correctly as UTF-8.
    EXPECT_EQ(playerFolder(), utf8Of(appData) + "\\brickfall");
    EXPECT_EQ(gameDirectoryPlaces().player, playerFolder());
}

}  // namespace
