// The recorder's state lines: the game's state kept at every tick, made a line only when one is
// written, and the last one the state of the last tick, whatever the game did after it.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend_hooks.h"
#include "platform/host/recorder.h"

// This test is the machine: nothing to note.
void machineNoteFileOpen(std::string_view, std::string_view, bool) {}
void machineNoteVideoMode(bool) {}

TEST(Recorder, TheLastStateIsTheOneKeptAtTheLastTickAndLinesAreMadeOnlyToBeWritten)
{
    std::string text;
    long ballX = 0;
    long keptBallX = -1;
    int linesMade = 0;
    host::recorder::begin({[&](std::string_view line) { text += line; },
                           "brickfall 9.9",
                           "pack",
                           {[&] { keptBallX = ballX; },
                            [&](std::uint64_t tick) {
                                ++linesMade;
                                return "{\"tick\":" + std::to_string(tick) + ",\"x\":" + std::to_string(keptBallX) + "}";
                            }},
                           true});
    host::recorder::calendarSecondsRead(0);
    const std::uint64_t last = host::recorder::kStateEvery + 3;
    for (std::uint64_t tick = 1; tick <= last; ++tick) {
        ballX = static_cast<long>(tick) * 2;
        host::recorder::tickDelivered(tick);
    }
    ballX = -99;  // the game's pass after its last tick moved on before it quit
    host::recorder::end();
    EXPECT_NE(text.find("at 1000 state # {\"tick\":1000,\"x\":2000}\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find("at 1003")), "at 1003 state # {\"tick\":1003,\"x\":2006}\nat 1003 quit\n");
    EXPECT_EQ(linesMade, 2);
    EXPECT_FALSE(host::recorder::active());
}
