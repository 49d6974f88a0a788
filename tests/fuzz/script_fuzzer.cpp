// Arbitrary bytes as a script of brickfall-run: read as standard input is read and as a file is
// read (both must agree), and when it is understood, played on a scenario content set for at most
// a few seconds of the game's timer. No crash, no overrun, no endless loop, and the game ends the
// way a scripted run ends: every picture and brick map given back, the machine as it was found.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <map>
#include <streambuf>
#include <string>
#include <string_view>

#include "content.h"
#include "fuzz_directory.h"
#include "platform/game_directory.h"
#include "platform/headless/headless_machine.h"
#include "script.h"
#include "scripted_run.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// About ten seconds of play: long enough to clear a level of the "twolevels" set and win.
constexpr std::uint64_t kLastFuzzTick = 2000;

constexpr std::string_view kContentMarker = "# content:";
constexpr const char* kDefaultContent = "open";

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The input's bytes as a stream, without a copy.
class BytesBuffer : public std::streambuf {
public:
    BytesBuffer(const std::uint8_t* data, std::size_t size)
    {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }
};

// The set named by a "# content: NAME" line, as the scenarios name theirs; "open" otherwise.
std::string contentNameOf(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, kContentMarker.size()) != kContentMarker)
            continue;
        line.remove_prefix(kContentMarker.size());
        const std::size_t first = line.find_first_not_of(" \t");
        const std::size_t last = line.find_first_of(" \t\r", first);
        const std::string name(first == std::string_view::npos ? std::string_view() : line.substr(first, last - first));
        for (const scenario::ContentSet& set : scenario::contentSets())
            if (name == set.name)
                return name;
        return kDefaultContent;
    }
    return kDefaultContent;
}

bool sameLines(const Script& a, const Script& b)
{
    return std::equal(a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(),
                      [](const TimedLine& x, const TimedLine& y) {
                          return x.tick == y.tick && x.a == y.a && x.b == y.b && x.command == y.command;
                      }) &&
           std::equal(a.shots.begin(), a.shots.end(), b.shots.begin(), b.shots.end(),
                      [](const ScriptShot& x, const ScriptShot& y) {
                          return x.file == y.file && x.lineNumber == y.lineNumber;
                      });
}

bool sameScript(const Script& a, const Script& b)
{
    const LocalDateTime& x = a.clock;
    const LocalDateTime& y = b.clock;
    return x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour && x.minute == y.minute &&
           x.second == y.second && a.random == b.random && a.noMouse == b.noMouse && sameLines(a, b);
}

std::FILE* stateLines = nullptr;

std::map<std::string, int>& startupStatus()
{
    static std::map<std::string, int> status;
    return status;
}

// A scripted run of `script` on the content set `content`: the game's exit status.
int play(const Script& script, const std::string& content)
{
    testing_support::resetGame();
    useGameDirectory({content, "", false});
    ScriptedRunEnd end;
    const int status = runScript(script, "", stateLines, end);
    useGameDirectory({});
    // A start-up that fails at DATA.BIN leaves the maps read so far to the process's end, as the
    // game does; resetGame gives them back before the next run.
    require(!end.shotFailed && end.outputError == 0 && !headless::inMode13h() && !headless::userTimerHooked());
    require(status != 0 || headless::liveBlocks() == 0);
    std::error_code ignored;
    fs::remove(fs::path(content) / "PALMAR.BIN", ignored);
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzDirectory("brickfall-script-fuzz");
    stateLines = std::fopen("/dev/null", "w");
    require(stateLines != nullptr);
    // Each set, and how the game ends on it when nothing is done: a set made to fail start-up
    // fails it whatever the script says.
    for (const scenario::ContentSet& set : scenario::contentSets()) {
        fs::create_directory(set.name);
        require(scenario::writeContent(set.name, set.name));
        startupStatus()[set.name] = play(Script{}, set.name);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Read as brickfall-run reads standard input, and as it reads a file.
    BytesBuffer bytes(data, size);
    std::istream in(&bytes);
    Script script;
    ScriptError error;
    const bool understood = parseScript(in, script, error);
    writeFuzzFile("fuzz.script", data, size);
    Script fromFile;
    ScriptError fileError;
    require(parseScriptFile("fuzz.script", fromFile, fileError) == understood);
    if (!understood) {
        require(error.lineNumber >= 1 && !error.message.empty() && error.lineNumber == fileError.lineNumber &&
                error.message == fileError.message);
        require(std::none_of(error.message.begin(), error.message.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
        return 0;
    }
    require(sameScript(script, fromFile));
    require(std::is_sorted(script.lines.begin(), script.lines.end(),
                           [](const TimedLine& x, const TimedLine& y) { return x.tick < y.tick; }));
    require(script.lines.empty() || script.lines.back().tick <= kLastTick);

    // A bounded run: every line keeps its place and none comes after kLastFuzzTick. A shot looks
    // at the game as a state line does: its PNG, which no input shapes, would take as long as the
    // rest of the run (the scenarios write shots).
    for (TimedLine& line : script.lines) {
        line.tick = std::min(line.tick, kLastFuzzTick);
        if (line.command == ScriptCommand::Shot)
            line.command = ScriptCommand::State;
    }

    const std::string content = contentNameOf({reinterpret_cast<const char*>(data), size});
    require(play(script, content) == startupStatus()[content]);
    return 0;
}
