// Start-up and shutdown of the whole program on the headless machine.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "platform/headless/headless_machine.h"
#include "shell/main_loop.h"
#include "support/game_fixture.h"
#include "world/sprite.h"

using namespace testing_support;
using headless::Event;

namespace {

// Runs the whole program through brickfallMain in a temporary game directory and judges it by its
// return value, the globals it leaves and the headless machine's log of events. The fixture writes
// a complete set of game files; most tests then remove or replace one to stop start-up at a chosen
// point, and one lets it reach the main loop. The helpers here filter or count that log, keeping
// its order, so an expected list checks sequence as well as content.
std::vector<std::string> opened(Event::Kind kind)
{
    std::vector<std::string> names;
    for (const Event& event : headless::events())
        if (event.kind == kind)
            names.push_back(event.text);
    return names;
}

int frees() { return static_cast<int>(std::count_if(headless::events().begin(), headless::events().end(),
                                                     [](const Event& e) { return e.kind == Event::Kind::Free; })); }

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        writeFixedPictures();
        // Two bricks, which the Escape test finds again as bricksLeft.
        writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 1}, {25, 3}})}});
    }
    TempGameDir dir;
};

TEST_F(StartupTest, MissingBrickPictureLoadsTheFourBeforeItFreesThemAndFails)
{
    std::filesystem::remove("data/BRIQUE1.PCX");
    EXPECT_EQ(brickfallMain(), 1);

    EXPECT_EQ(opened(Event::Kind::OpenFile),
              (std::vector<std::string>{"data\\STATUS.PCX rb", "data\\BARRE.PCX rb", "data\\BALLE.PCX rb",
                                        "data\\BRIQUE0.PCX rb"}));
    // A failed open is logged under its own kind, so the fifth picture is absent from the list
    // above.
    EXPECT_EQ(opened(Event::Kind::FailedOpen), std::vector<std::string>{"data\\BRIQUE1.PCX rb"});

    // The four blocks go back in the reverse of their loading.
    std::vector<const void*> allocated, freed;
    for (const Event& event : headless::events()) {
        if (event.kind == Event::Kind::Alloc)
            allocated.push_back(event.block);
        if (event.kind == Event::Kind::Free)
            freed.push_back(event.block);
    }
    // Must be an ASSERT: the next line indexes all four entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(allocated.size(), 4u);
    EXPECT_EQ(freed, (std::vector<const void*>{allocated[3], allocated[2], allocated[1], allocated[0]}));
    EXPECT_EQ(statusImage.loaded + paddleImage.loaded + ballImage.loaded + brickImages[0].loaded, 0);

    EXPECT_TRUE(headless::portWrites().empty());
    EXPECT_TRUE(headless::vectorChanges().empty());
    EXPECT_FALSE(headless::inMode13h());
    EXPECT_EQ(opened(Event::Kind::ErrorLine), std::vector<std::string>{"brickfall: data\\BRIQUE1.PCX: cannot open: no such file"});
    // Being the last event, the message comes after the blocks were freed.
    EXPECT_EQ(headless::events().back().kind, Event::Kind::ErrorLine);
}

TEST_F(StartupTest, MissingLevelFileEndsAfterThePaletteWithNothingDrawn)
{
    std::filesystem::remove("DATA.BIN");
    EXPECT_EQ(brickfallMain(), 1);

    EXPECT_EQ(opened(Event::Kind::OpenFile).size(), 11u);  // ten pictures and the palette
    EXPECT_EQ(opened(Event::Kind::FailedOpen), std::vector<std::string>{"DATA.BIN rt"});
    // With three registers a colour, index 21 is the first component of colour 7. The DAC holds
    // six bits, so 7 is stored as 1.
    EXPECT_EQ(headless::colourRegisters()[3 * 7], 7 >> 2);  // the palette reached the DAC
    EXPECT_EQ(ballSprite.width, 5);                         // and the playfield was laid out
    EXPECT_TRUE(std::all_of(headless::screen().begin(), headless::screen().end(), [](auto p) { return p == 0; }));
    EXPECT_TRUE(headless::vectorChanges().empty());
    EXPECT_EQ(frees(), 10);
    EXPECT_EQ(headless::liveBlocks(), 0u);
    EXPECT_EQ(opened(Event::Kind::ErrorLine), std::vector<std::string>{"brickfall: DATA.BIN: cannot open: no such file"});
}

TEST_F(StartupTest, EscapeOnTheFirstPassShutsEverythingDown)
{
    headless::pushKey(27);
    // The divisor bytes 4Dh and 17h, low byte first, make 5965. Four ticks add up to 23,860, short
    // of the 65,536 at which a tick is passed on, so all four are acknowledged with 20h. The
    // closing zeros put back the standard rate.
    EXPECT_EQ(brickfallMain(), 0);

    // The first pass waits its 4 ticks, each acknowledged, before it reads the Escape.
    EXPECT_EQ(headless::portWrites(), (std::vector<headless::PortWrite>{{0x43, 0x3C}, {0x40, 0x4D}, {0x40, 0x17},
                                                                        {0x20, 0x20}, {0x20, 0x20}, {0x20, 0x20},
                                                                        {0x20, 0x20}, {0x43, 0x3C}, {0x40, 0}, {0x40, 0}}));
    ASSERT_EQ(headless::vectorChanges().size(), 2u);
    // The second change is the removal, which must restore the handler found at installation.
    EXPECT_EQ(headless::vectorChanges()[1].handler, headless::biosUserTimerHandler());
    EXPECT_FALSE(headless::inMode13h());
    EXPECT_EQ(headless::liveBlocks(), 0u);  // pictures and brick maps all given back
    EXPECT_EQ(lives, 6);
    EXPECT_EQ(bricksLeft, 2);
    EXPECT_EQ(headless::pointerShowCount(), 0);
    EXPECT_TRUE(opened(Event::Kind::ErrorLine).empty());
}

// A FIFO waits in open(2) for a writer that never comes: the start-up runs in a child that an
// alarm ends, so that a start-up that hangs fails the test instead of hanging it.
TEST_F(StartupTest, AFifoAsTheLevelFileEndsStartUpAtOnce)
{
    // mkfifo fails on a name that already exists, so the fixture's level file has to go first.
    std::filesystem::remove("DATA.BIN");
    ASSERT_EQ(::mkfifo("DATA.BIN", 0600), 0);
    // The pattern is matched against the child's standard error, hence the echo. _Exit turns the
    // return value into the exit status; a child killed by the alarm ends by a signal and so does
    // not match exit code 1.
    EXPECT_EXIT(
        {
            ::alarm(5);
            headless::setEchoErrorLines(true);
            std::_Exit(brickfallMain());
        },
        ::testing::ExitedWithCode(1), "^brickfall: DATA.BIN: not a regular file\n$");
}

TEST_F(StartupTest, RefusedLevelFileNamesItsLineAndProblem)
{
    writeFile("DATA.BIN", "2\r\n\r\ndata\\BACK1.PCX\r\n" + std::string(200, '1') + "\r\n");
    EXPECT_EQ(brickfallMain(), 1);
    EXPECT_EQ(opened(Event::Kind::ErrorLine),
              std::vector<std::string>{"brickfall: DATA.BIN line 5: level 2 of 2 is incomplete"});
}

}  // namespace
