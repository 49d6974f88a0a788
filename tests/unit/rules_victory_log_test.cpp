// The victory log's entries in PALMAR.BIN.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/headless_machine.h"
#include "rules/victory_log.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

// Checks the bytes appendVictoryLog leaves in PALMAR.BIN, under a clock set by hand so that the
// date and time in each entry are known.
const std::string kEntry = "// 03/04/05 - 09:07:05\r\nGagn\xE9 !\r\n\r\n";

class VictoryLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        // Set after resetGame, which resets the machine. The entry shows month, day and two-digit
        // year.
        headless::setClock({2005, 3, 4, 9, 7, 5});
    }
    TempGameDir dir;
};

TEST_F(VictoryLogTest, NewFileHoldsOneEntryOf35Bytes)
{
    appendVictoryLog();
    EXPECT_EQ(kEntry.size(), 35u);
    EXPECT_EQ(readFile("PALMAR.BIN"), kEntry);
}

TEST_F(VictoryLogTest, ExistingFileGrowsAtItsEndAndLosesOnlyAFinal1Ah)
{
    // The length counts the final 0x1A: 3 letters, CR, LF and the mark make 6.
    writeFile("PALMAR.BIN", std::string("old\r\n\x1A", 6));
    appendVictoryLog();
    EXPECT_EQ(readFile("PALMAR.BIN"), "old\r\n" + kEntry);
    // Here the 0x1A is not the last byte, so it must stay.
    writeFile("PALMAR.BIN", "\x1A" "kept");
    appendVictoryLog();
    EXPECT_EQ(readFile("PALMAR.BIN"), "\x1A" "kept" + kEntry);
}

TEST_F(VictoryLogTest, TwoVictoriesInTheOrderWon)
{
    appendVictoryLog();
    headless::setClock({2099, 12, 31, 23, 59, 59});
    appendVictoryLog();
    EXPECT_EQ(readFile("PALMAR.BIN"), kEntry + "// 12/31/99 - 23:59:59\r\nGagn\xE9 !\r\n\r\n");
}

TEST_F(VictoryLogTest, ALogThatCannotBeOpenedIsLeftAlone)
{
    // A directory holding the log's name makes opening it for writing fail.
    std::filesystem::create_directory("PALMAR.BIN");
    appendVictoryLog();
    EXPECT_TRUE(std::filesystem::is_directory("PALMAR.BIN"));
}

}  // namespace
