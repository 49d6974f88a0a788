// The machine's recorder: one recording at a time, written as the game goes.
#include "platform/host/recorder.h"

#include <ctime>
#include <optional>

#include "platform/dos_file.h"
#include "platform/host/script_clock.h"

namespace host::recorder {

namespace {

struct Recording {
    Recording(Setup s, RecordingWriter w) : setup(std::move(s)), writer(std::move(w)) {}
    Setup setup;
    RecordingWriter writer;
    std::uint64_t tick = 0;
    bool started = false;
    std::optional<std::uint32_t> startSeconds;
};

std::optional<Recording>& recording()
{
    static std::optional<Recording> current;
    return current;
}

void startIfNeeded(Recording& r)
{
    if (r.started)
        return;
    r.started = true;
    const std::uint32_t seconds =
        r.startSeconds.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    // A replay's machine takes the start-up clock as universal time for its calendar seconds,
    // so the seed comes out the same.
    r.writer.start({r.setup.version, r.setup.gameDirectory, dosFileBytesReadHash(), dateTimeOf(seconds),
                    r.setup.noMouse, r.setup.level});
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
    r->setup.state.keep();  // for the end, which may come after the game has left this tick's state
    if (tick % kStateEvery == 0)
        r->writer.state(tick, r->setup.state.keptText(tick));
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
        if (r->tick % kStateEvery != 0)
            r->writer.state(r->tick, r->setup.state.keptText(r->tick));
        r->writer.end(r->tick);
    }
    r.reset();
}

}  // namespace host::recorder
