// The recording writer on the readings a machine hands it: only what a replay would not read by
// itself becomes a line, at the tick it was read at.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/recording_writer.h"

using namespace host;

namespace {

struct Recorded {
    std::string text;
    RecordingWriter writer{[this](std::string_view line) { text += line; }};

    explicit Recorded(bool noMouse = false)
    {
        writer.start({"brickfall 9.9", "pack", 0x0123456789abcdefULL, {1999, 12, 31, 23, 59, 58}, noMouse});
        text.clear();
    }
};

MouseDriverReading at(std::uint16_t x, std::uint16_t y, std::uint16_t buttons = 0) { return {buttons, x, y}; }

}  // namespace

TEST(RecordingWriter, TheFirstLinesNameTheVersionTheContentAndTheClock)
{
    std::string text;
    RecordingWriter writer([&](std::string_view line) { text += line; });
    writer.start({"brickfall 9.9", "pack", 0x0123456789abcdefULL, {2024, 2, 29, 7, 5, 3}, true});
    EXPECT_EQ(text,
              "# brickfall 9.9 recording, content hash 0123456789abcdef, game directory pack\n"
              "clock 2024-02-29 07:05:03\n"
              "nomouse\n");
    std::uint64_t hash = 0;
    ASSERT_TRUE(readContentHash(text.substr(0, text.find('\n')), hash));
    EXPECT_EQ(hash, 0x0123456789abcdefULL);
    EXPECT_FALSE(readContentHash("# a script of my own, content hash 12", hash));
    EXPECT_FALSE(readContentHash("at 1 state # content hash 0123456789abcdef", hash));
}

TEST(RecordingWriter, APracticeGameNamesItsLevelAsASetUpLine)
{
    for (const int level : {1, 12}) {
        std::string text;
        RecordingWriter writer([&](std::string_view line) { text += line; });
        writer.start({"brickfall 9.9", "pack", 0, {2024, 2, 29, 7, 5, 3}, false, level});
        EXPECT_EQ(text.substr(text.find('\n') + 1),
                  level == 1 ? "clock 2024-02-29 07:05:03\n" : "clock 2024-02-29 07:05:03\nlevel 12\n");
    }
}

TEST(RecordingWriter, AReadingBecomesALineOnlyWhereAReplayWouldReadOtherwise)
{
    Recorded r;
    r.writer.mouseSet(280, 0);              // the serve centres the pointer: no line for it
    r.writer.mouseRead(4, at(280, 0));
    r.writer.mouseRead(8, at(281, 0));      // the low bit the game never sees: no line
    r.writer.mouseRead(12, at(300, 173));
    r.writer.mouseRead(16, at(300, 173));
    r.writer.mouseSet(static_cast<std::uint16_t>(-4), 500);  // clamped by the driver, as a replay's is
    r.writer.mouseRead(20, at(0, 199));
    EXPECT_EQ(r.text, "at 12 mouse 150 173\n");
}

TEST(RecordingWriter, AKeyTakenInThePassOfAClickComesAtTheSameTick)
{
    Recorded r;
    r.writer.mouseRead(8, at(300, 173, 1));
    r.writer.keyTaken(8, {32, 0});
    r.writer.mouseRead(12, at(300, 173, 0));
    r.writer.keyTaken(16, {0, 75});
    EXPECT_EQ(r.text,
              "at 8 mouse 150 173\n"
              "at 8 buttons 1\n"
              "at 8 key 32\n"
              "at 12 buttons 0\n"
              "at 16 ext 75\n");
}

TEST(RecordingWriter, APressReleasedBetweenTwoReadingsIsTheReadingThatShowedIt)
{
    // The driver shows a press until a tick after the game has read it: the readings of tick 9,
    // however many, show it down, and the next tick's show it up.
    Recorded r;
    r.writer.mouseSet(300, 100);
    r.writer.mouseRead(9, at(300, 100, 1));
    r.writer.mouseRead(9, at(300, 100, 1));
    r.writer.mouseRead(10, at(300, 100, 0));
    EXPECT_EQ(r.text, "at 9 buttons 1\nat 10 buttons 0\n");
}

TEST(RecordingWriter, SpeedChangesAreTheKeysTheGameTook)
{
    Recorded r;
    for (const std::uint64_t tick : {4, 7, 9, 10})
        r.writer.keyTaken(tick, {'+', 0});
    r.writer.keyTaken(14, {'-', 0});
    EXPECT_EQ(r.text, "at 4 key 43\nat 7 key 43\nat 9 key 43\nat 10 key 43\nat 14 key 45\n");
}

TEST(RecordingWriter, QuittingInADialogEndsWithTheEscapesReadAndQuit)
{
    // The window closes while the ball-lost picture waits: Escape takes the picture away, the
    // next pass reads Escape again and the game ends there. Nothing is written after the end.
    Recorded r;
    r.writer.mouseRead(500, at(0, 0, 0));
    r.writer.keyTaken(500, {27, 0});
    r.writer.keyTaken(504, {27, 0});
    r.writer.state(504, "{\"tick\":504}");
    r.writer.end(504);
    r.writer.keyTaken(508, {27, 0});
    EXPECT_EQ(r.text, "at 500 key 27\nat 504 key 27\nat 504 state # {\"tick\":504}\nat 504 quit\n");
}

TEST(RecordingWriter, WithoutAMouseNoMouseLineIsWritten)
{
    Recorded r(true);
    r.writer.mouseRead(4, at(300, 100, 3));
    r.writer.keyTaken(4, {0, 77});
    EXPECT_EQ(r.text, "at 4 ext 77\n");
}

TEST(RecordingWriter, TheClockIsWrittenOnlyWhereTheTicksWouldNotTellIt)
{
    // Started at 23:59:58: 1000 ticks are 4.999 seconds, so the replay's clock reads 00:00:02 of
    // the new year there, and a victory then needs no line. A clock that jumped does.
    Recorded r;
    r.writer.clockRead(1000, {2000, 1, 1, 0, 0, 2});
    r.writer.clockRead(1001, {2000, 1, 1, 1, 0, 2});
    r.writer.clockRead(1202, {2000, 1, 1, 1, 0, 3});
    EXPECT_EQ(r.text, "at 1001 clock 2000-01-01 01:00:02\n");
}
