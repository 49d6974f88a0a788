// The page's recordings: the recorder's lines go to the page, which keeps them; a replay runs on
// the web machine through the shared replay, as the window's does.
#include "platform/web/page_recordings.h"

#include <cstdlib>
#include <memory>

#include "base/game_state.h"
#include "platform/host/recorder.h"
#include "platform/host/replay.h"
#include "platform/message_text.h"
#include "platform/web/page_library.h"
#include "platform/web/web_machine.h"
#include "script.h"
#include "shell/state_line.h"

namespace webpage {

namespace {

// The page's own pack names can be long; the first line of a recording stays short and printable.
constexpr std::size_t kLongestName = 60;

// Kept at file scope because the tick feeder uses it long after startReplay has returned.
std::unique_ptr<host::Replay> replay;

// The page's text, freed here.
std::string taken(char* text)
{
    // A null from the page becomes an empty string; the copy is made before the page's buffer is
    // freed.
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

const std::string& givenReplayPath()
{
    // The page is asked only at the first call, so replayGiven and startReplay work from the same
    // path.
    static const std::string path = taken(brickfall_page_replay_file());
    return path;
}

bool startReplay(std::function<void(const std::string&, bool)> stopped, std::string& problem)
{
    const std::string name = replayName();
    Script script;
    ScriptError error;
    if (!parseScriptFile(givenReplayPath(), script, error)) {
        problem =
            name + (error.lineNumber == 0 ? "" : " line " + std::to_string(error.lineNumber)) + ": " + error.message;
        return false;
    }
    if (!script.random.empty()) {
        problem = name + ": random lines are for brickfall-run; the page has its own generator";
        return false;
    }
    // The script counts levels from 1 and the game from 0, so level 3 becomes 2. This is read
    // before the script is moved into the replay.
    practiceStartLevel = static_cast<std::int16_t>(script.level - 1);
    replay = std::make_unique<host::Replay>(
        std::move(script), name,
        host::ReplayMachine{&webmachine::placeHostMouse, &webmachine::setHostMouseButtons,
                            [](host::Keystroke keystroke) { webmachine::pushKeystroke(keystroke); },
                            [] { webmachine::setTicksFrozen(true); }},
        &stateLine, std::move(stopped));
    replay->prepare();
    webmachine::setTickFeeder([](std::uint64_t tick) { replay->onTick(tick); });
    return true;
}

}  // namespace

bool replayGiven() { return !givenReplayPath().empty(); }

std::string replayName()
{
    static const std::string name = messageText(taken(brickfall_page_replay_name()), kLongestName);
    return name;
}

bool startReplayOrRecording(bool record, std::function<void(const std::string& why, bool differs)> stopped,
                            std::string& problem)
{
    // A recording given takes precedence over `record`: a replay is not itself recorded.
    if (replayGiven())
        return startReplay(std::move(stopped), problem);
    if (!record)
        return true;
    // A string_view need not end in a null, so each line is copied to a string before the page
    // gets it as a C string.
    host::recorder::begin({[](std::string_view line) { brickfall_page_record_line(std::string(line).c_str()); },
                           "brickfall " BRICKFALL_VERSION,
                           messageText(taken(brickfall_page_content_name()), kLongestName),
                           {&keepStateLine, &keptStateLine}, false, 1});
    return true;
}

void endRecording()
{
    // Nothing was begun for a replay or with recording off, so the page must not be told of an
    // end.
    if (!host::recorder::active())
        return;
    // The recorder finishes first, because the page stores the recording whole once it is told of
    // the end.
    host::recorder::end();
    brickfall_page_recording_ended();
}

}  // namespace webpage
