// The recording of a game as a brickfall-run script, from what the game read of the machine: the
// mouse driver's readings, the keystrokes it took and the clock, each at the tick it was read at.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/host/keystroke.h"
#include "platform/mouse_driver.h"

namespace host {

struct RecordingHeader {
    std::string version;        // "brickfall 1.1.0"
    std::string gameDirectory;  // the folder's own name, never the path to it
    std::uint64_t contentHash = 0;
    LocalDateTime clock{};      // at start-up
    bool noMouse = false;
    int level = 1;              // the first game's level: above 1, a practice game
};

// The header's hash as the first line writes it: 16 hexadecimal digits.
std::string contentHashText(std::uint64_t hash);

// Finds the content hash in a recording's first line; false when the line is none of ours.
bool readContentHash(std::string_view firstLine, std::uint64_t& hash);

// The clock as the script's clock lines write it: YYYY-MM-DD HH:MM:SS.
std::string clockText(const LocalDateTime& clock);

// Writes only what a replay on the headless machine would not read by itself: a reading is
// compared with what the script has given so far (and with where the game itself put the
// pointer), and only a difference becomes a line. Every line goes to the sink whole, at once.
class RecordingWriter {
public:
    using Sink = std::function<void(std::string_view line)>;  // one line, its '\n' included

    explicit RecordingWriter(Sink sink) : sink_(std::move(sink)) {}

    // The first comment line, the clock and, without a mouse, nomouse.
    void start(const RecordingHeader& header);

    // Function 3 as the game read it while tick `tick` was the last one.
    void mouseRead(std::uint64_t tick, const MouseDriverReading& reading);

    // Function 4 from the game: a replay's driver is placed there too, clamped alike.
    void mouseSet(std::uint16_t x, std::uint16_t y);

    // A keystroke the game took from the keyboard buffer: a character, or 0 and a scan code.
    void keyTaken(std::uint64_t tick, Keystroke keystroke);

    // The local time the game read; a line only where a replay's clock, run on from the start-up
    // time by the ticks, would say otherwise (the window was away, the clock was set).
    void clockRead(std::uint64_t tick, const LocalDateTime& now);

    // A state line, with the game's state then as its comment, for a replay to check itself.
    void state(std::uint64_t tick, std::string_view stateText);

    // The game ended at this tick.
    void end(std::uint64_t tick);

private:
    void timed(std::uint64_t tick, const std::string& command);

    Sink sink_;
    bool noMouse_ = false;
    LocalDateTime clock_{};          // what the replay's clock started from, or was last set to
    std::uint64_t clockTick_ = 0;    // the tick it was set at
    // The replay's driver as the script leaves it: the headless machine's starts at 0, 0.
    int x_ = 0;
    int y_ = 0;
    std::uint16_t buttons_ = 0;
    bool ended_ = false;
};

}  // namespace host
