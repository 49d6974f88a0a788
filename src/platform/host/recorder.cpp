// The machine's recorder: one recording at a time, written as the game goes.
#include "platform/host/recorder.h"

#include <ctime>
#include <optional>

#include "platform/dos_file.h"

namespace host::recorder {

namespace {

struct Recording {
    Recording(Setup s, RecordingWriter w) : setup(std::move(s)), writer(std::move(w)) {}
    Setup setup;
    RecordingWriter writer;
    std::uint64_t tick = 0;
    bool started = false;
    std::optional<std::uint32_t> startSeconds;
    std::string lastState;  // the state at the last tick, for the end
};

std::optional<Recording>& recording()
{
    static std::optional<Recording> current;
    return current;
}

// The start-up clock as a replay's machine takes it: its calendar seconds are those of the
// date and time read as universal time, so the seed comes out the same.
LocalDateTime universalTime(std::uint32_t seconds)
{
    const std::time_t when = seconds;
    std::tm t{};
    gmtime_r(&when, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void startIfNeeded(Recording& r)
{
    if (r.started)
        return;
    r.started = true;
    const std::uint32_t seconds =
        r.startSeconds.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    r.writer.start({r.setup.version, r.setup.gameDirectory, dosFileBytesReadHash(), universalTime(seconds),
                    r.setup.noMouse});
}

}  // namespace

void begin(Setup setup)
{
    RecordingWriter::Sink sink = setup.sink;
    recording().emplace(std::move(setup), RecordingWriter(std::move(sink)));
}

bool active() { return recording().has_value(); }

void tickDelivered(std::uint64_t tick)
{
    auto& r = recording();
    if (!r)
        return;
    startIfNeeded(*r);
    r->tick = tick;
    r->lastState = r->setup.stateText(tick);
    if (tick % kStateEvery == 0)
        r->writer.state(tick, r->lastState);
}

void mouseRead(const MouseDriverReading& reading)
{
    if (auto& r = recording(); r && r->started)
        r->writer.mouseRead(r->tick, reading);
}

void mouseSet(std::uint16_t x, std::uint16_t y)
{
    if (auto& r = recording())
        r->writer.mouseSet(x, y);
}

void keyTaken(Keystroke keystroke)
{
    if (auto& r = recording(); r && r->started)
        r->writer.keyTaken(r->tick, keystroke);
}

void calendarSecondsRead(std::uint32_t seconds)
{
    if (auto& r = recording(); r && !r->startSeconds)
        r->startSeconds = seconds;
}

void localTimeRead(const LocalDateTime& now)
{
    if (auto& r = recording(); r && r->started)
        r->writer.clockRead(r->tick, now);
}

void end()
{
    auto& r = recording();
    if (!r)
        return;
    if (r->started) {
        if (r->tick % kStateEvery != 0 && !r->lastState.empty())
            r->writer.state(r->tick, r->lastState);
        r->writer.end(r->tick);
    }
    r.reset();
}

}  // namespace host::recorder
