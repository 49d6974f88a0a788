// The machine's recorder: where the machine's services hand the game's readings to the recording
// writer, with the tick they were read at. Everything runs on the game's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/host/keystroke.h"
#include "platform/host/recording_writer.h"
#include "platform/mouse_driver.h"

namespace host::recorder {

// The game's state line: its values kept at every tick, cheaply, and made a line only when one is
// written.
struct StateKeeper {
    std::function<void()> keep;                               // keeps the state as it is now
    std::function<std::string(std::uint64_t tick)> keptText;  // the line of the state kept last
};

struct Setup {
    RecordingWriter::Sink sink;
    std::string version;
    std::string gameDirectory;  // the folder's name
    StateKeeper state;
    bool noMouse = false;
    int level = 1;  // the level the first game starts at: above 1, a practice game
};

// A state line every this many ticks: five seconds of play.
inline constexpr std::uint64_t kStateEvery = 1000;

// Before the game starts. Without it, or after end(), every call below does nothing.
void begin(Setup setup);
bool active();

// The machine delivered tick `tick` (1 the first) of the game's timer; readings from now on are
// taken at it. The header is written before the first.
void tickDelivered(std::uint64_t tick);

void mouseRead(const MouseDriverReading& reading);
void mouseSet(std::uint16_t x, std::uint16_t y);
void keyTaken(Keystroke keystroke);
void calendarSecondsRead(std::uint32_t seconds);  // the first is the start-up clock
void localTimeRead(const LocalDateTime& now);

// The game has ended: the state it had at its last tick, and quit.
void end();

}  // namespace host::recorder
