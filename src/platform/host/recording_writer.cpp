// The recording writer: a brickfall-run script made of the game's own readings.
#include "platform/host/recording_writer.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/script_clock.h"

namespace host {

namespace {

// Turns the game's readings into script lines, each passed whole to the sink. start writes the
// untimed header lines; the later calls write lines that begin with a tick, through timed, until
// end closes the recording. The writer mirrors the pointer, buttons and clock a replay would have,
// and a reading that matches the mirror writes nothing. contentHashText and readContentHash share
// kHashWords, so that the first line can be read back.
constexpr int kDriverMaxX = 639;
constexpr int kDriverMaxY = 199;
constexpr std::string_view kHashWords = "content hash ";

}  // namespace

std::string contentHashText(std::uint64_t hash)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// hash is set only when true is returned. The digits must be lower case, as contentHashText writes
// them; a line cut short gives fewer than 16 and is refused.
bool readContentHash(std::string_view firstLine, std::uint64_t& hash)
{
    const std::size_t at = firstLine.find(kHashWords);
    if (firstLine.substr(0, 1) != "#" || at == std::string_view::npos)
        return false;
    const std::string_view digits = firstLine.substr(at + kHashWords.size(), 16);
    if (digits.size() != 16 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
        return false;
    // Sixteen hexadecimal digits fill 64 bits exactly, so the conversion cannot overflow.
    hash = std::stoull(std::string(digits), nullptr, 16);
    return true;
}

std::string clockText(const LocalDateTime& c)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

void RecordingWriter::start(const RecordingHeader& header)
{
    noMouse_ = header.noMouse;
    // clockRead measures from this start, with clockTick_ still 0.
    clock_ = header.clock;
    sink_("# " + header.version + " recording, " + std::string(kHashWords) +
          contentHashText(header.contentHash) + ", game directory " + header.gameDirectory + "\n");
    sink_("clock " + clockText(header.clock) + "\n");
    if (noMouse_)
        sink_("nomouse\n");
    if (header.level > 1)
        sink_("level " + std::to_string(header.level) + "\n");
}

void RecordingWriter::timed(std::uint64_t tick, const std::string& command)
{
    if (!ended_)
        sink_("at " + std::to_string(tick) + " " + command + "\n");
}

void RecordingWriter::mouseRead(std::uint64_t tick, const MouseDriverReading& reading)
{
    if (noMouse_)
        return;
    // A script places the pointer in whole pixels, and the game sees no finer: the driver's
    // low horizontal bit is never read.
    if (reading.x / 2 != x_ / 2 || reading.y != y_) {
        // From 100, a reading of 101 is still pixel 50 and writes nothing; 102 gives mouse 51.
        x_ = reading.x;
        y_ = reading.y;
        timed(tick, "mouse " + std::to_string(x_ / 2) + " " + std::to_string(y_));
    }
    if (reading.buttons != buttons_) {
        buttons_ = reading.buttons;
        timed(tick, "buttons " + std::to_string(buttons_));
    }
}

void RecordingWriter::mouseSet(std::uint16_t x, std::uint16_t y)
{
    // The words are taken as signed before the clamp: 0xFFFF is -1 and becomes 0, while 700
    // becomes 639.
    x_ = std::clamp<int>(static_cast<std::int16_t>(x), 0, kDriverMaxX);
    y_ = std::clamp<int>(static_cast<std::int16_t>(y), 0, kDriverMaxY);
}

void RecordingWriter::keyTaken(std::uint64_t tick, Keystroke keystroke)
{
    if (keystroke.character != 0)
        timed(tick, "key " + std::to_string(keystroke.character));
    else
        timed(tick, "ext " + std::to_string(keystroke.scanCode));
}

void RecordingWriter::clockRead(std::uint64_t tick, const LocalDateTime& now)
{
    if (secondsOf(now) == scriptClockSeconds({clock_, clockTick_}, tick))
        return;
    // The mirror restarts at this time and tick, so one line is enough until the clock next
    // differs.
    clock_ = now;
    clockTick_ = tick;
    timed(tick, "clock " + clockText(now));
}

void RecordingWriter::state(std::uint64_t tick, std::string_view stateText)
{
    timed(tick, "state # " + std::string(stateText));
}

void RecordingWriter::end(std::uint64_t tick)
{
    // quit goes out first, because timed drops everything once ended_ is set.
    timed(tick, "quit");
    ended_ = true;
}

}  // namespace host
