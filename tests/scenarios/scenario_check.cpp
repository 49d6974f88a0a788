// scenario-check RUNNER SCENARIO.script [--record | --without-shots]: runs brickfall-run on a
// scenario in a fresh directory holding the content set its "# content: NAME" line names, and
// compares what came out (state lines, shot hashes, PALMAR.BIN, standard error, exit status) with
// SCENARIO.expected. With --record it writes SCENARIO.expected instead. With --without-shots it
// runs each script that ends well with its shots left out, and compares its state lines and
// PALMAR.BIN alone: what the game does must not hang on whether its screen is looked at. A file
// of several scripts separated by "====" lines runs each in a fresh directory of its own; a
// "# run: stdin" line feeds a script on standard input, as "-".
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content.h"
#include "platform/png_file.h"
#include "script.h"

namespace fs = std::filesystem;

namespace {

std::string readWhole(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The set named by the first "# content: NAME" comment.
std::string contentNameOf(const std::string& script)
{
    const std::string marker = "# content:";
    for (const std::string& line : linesOf(script)) {
        if (line.rfind(marker, 0) != 0)
            continue;
        std::istringstream rest(line.substr(marker.size()));
        std::string name;
        rest >> name;
        return name;
    }
    return {};
}

// FNV-1a over the shot's pixels as RGB, so that the expectation does not hang on how a PNG
// library compresses.
std::string shotHash(const fs::path& png)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    if (!readPngRgb(png.string(), width, height, rgb))
        return "unreadable";
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : rgb) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%dx%d %016llx", width, height, static_cast<unsigned long long>(hash));
    return text;
}

// The bytes as a C string, printable ASCII kept, everything else escaped.
std::string escaped(const std::string& bytes)
{
    std::string text = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '"' || c == '\\')
            text += std::string("\\") + c;
        else if (u >= 32 && u < 127)
            text += c;
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            text += hex;
        }
    }
    return text + "\"";
}

// Runs the runner with `game` as its current directory; its output goes to files in `out`. With
// `fromStdin` the script is given as "-" and fed on standard input.
int runIn(const fs::path& game, const fs::path& out, const std::string& runner, const std::string& script,
          bool fromStdin)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(game.c_str()) != 0 || !std::freopen((out / "stdout").c_str(), "w", stdout) ||
            !std::freopen((out / "stderr").c_str(), "w", stderr) ||
            (fromStdin && !std::freopen(script.c_str(), "r", stdin)))
            _exit(127);
        const std::string argument = fromStdin ? "-" : script;
        execl(runner.c_str(), runner.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

std::string transcript(const fs::path& game, const fs::path& out, const std::string& scriptText, int status)
{
    std::string text = readWhole(out / "stdout");
    // Shots in script order; a malformed script has none.
    Script script;
    ScriptError error;
    std::istringstream in(scriptText);
    if (parseScript(in, script, error))
        for (const ScriptShot& shot : script.shots)
            text += "shot " + shot.file + " " +
                    (fs::exists(game / shot.file) ? shotHash(game / shot.file) : std::string("missing")) + "\n";
    if (fs::exists(game / "PALMAR.BIN"))
        text += "PALMAR.BIN " + escaped(readWhole(game / "PALMAR.BIN")) + "\n";
    for (const std::string& line : linesOf(readWhole(out / "stderr")))
        text += "stderr " + line + "\n";
    text += "exit " + std::to_string(status) + "\n";
    return text;
}

// The first line that differs, or nothing.
bool firstDifference(const std::string& expected, const std::string& actual, std::string& report)
{
    const std::vector<std::string> e = linesOf(expected);
    const std::vector<std::string> a = linesOf(actual);
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        const std::string none = "(nothing)";
        const std::string& want = i < e.size() ? e[i] : none;
        const std::string& got = i < a.size() ? a[i] : none;
        if (want != got) {
            report = "line " + std::to_string(i + 1) + " differs\n  expected: " + want + "\n  actual:   " + got + "\n";
            return true;
        }
    }
    return false;
}

// A scenario file may hold several scripts, each run on its own in a fresh directory, separated
// by lines of "====": a table of small cases in one file.
std::vector<std::string> partsOf(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (const std::string& line : linesOf(text)) {
        if (line == "====")
            parts.emplace_back();
        else
            parts.back() += line + "\n";
    }
    return parts;
}

// Runs one script in a fresh directory under `work` and returns what came out.
bool runPart(const fs::path& work, const std::string& runner, const std::string& scriptName,
             const std::string& scriptText, const std::string& content, std::string& actual)
{
    const fs::path game = work / "game";
    const fs::path out = work / "out";
    fs::create_directories(game);
    fs::create_directories(out);
    if (!scenario::writeContent(content, game))
        return false;
    // The script is run from the game's directory under its own name, so that what the runner
    // says about it names no path of this machine.
    std::ofstream(game / scriptName, std::ios::binary) << scriptText;
    const std::vector<std::string> lines = linesOf(scriptText);
    const bool fromStdin = std::find(lines.begin(), lines.end(), "# run: stdin") != lines.end();
    const int status = runIn(game, out, runner, scriptName, fromStdin);
    actual = transcript(game, out, scriptText, status);
    return true;
}

// An expectation's parts, as written below: after a "==== case N" line each, when there are several.
std::vector<std::string> expectedPartsOf(const std::string& text)
{
    std::vector<std::string> parts;
    for (const std::string& line : linesOf(text)) {
        if (parts.empty() || line.rfind("==== case ", 0) == 0)
            parts.emplace_back();
        if (line.rfind("==== case ", 0) != 0)
            parts.back() += line + "\n";
    }
    return parts;
}

// The script with its shot lines left out and the same end: a quit after the last tick's lines.
std::string withoutShots(const std::string& scriptText)
{
    std::string kept;
    std::string lastTick;
    for (const std::string& line : linesOf(scriptText)) {
        std::istringstream words(line);
        std::string at, tick, command;
        words >> at >> tick >> command;
        if (at == "at")
            lastTick = tick;
        if (at != "at" || command != "shot")
            kept += line + "\n";
    }
    return lastTick.empty() ? kept : kept + "at " + lastTick + " quit\n";
}

// A part's transcript reduced to its state lines and PALMAR.BIN; empty when the run did not end
// well (a refusal, an error line), as a run without its shots need not end alike.
std::string gameOnly(const std::string& transcriptText)
{
    std::string kept;
    bool endedWell = false;
    for (const std::string& line : linesOf(transcriptText)) {
        if (line.rfind("stderr ", 0) == 0)
            return {};
        if (line == "exit 0")
            endedWell = true;
        else if (line.rfind("shot ", 0) != 0 && line.rfind("exit ", 0) != 0)
            kept += line + "\n";
    }
    return endedWell ? kept : std::string();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool record = argc == 4 && std::string(argv[3]) == "--record";
    const bool unwatched = argc == 4 && std::string(argv[3]) == "--without-shots";
    if (argc != 3 && !record && !unwatched) {
        std::fprintf(stderr, "usage: scenario-check RUNNER SCENARIO.script [--record | --without-shots]\n");
        return 2;
    }
    const std::string runner = fs::absolute(argv[1]).string();
    const fs::path scriptPath = fs::absolute(argv[2]);
    fs::path expectedPath = scriptPath;
    expectedPath.replace_extension(".expected");
    const std::string name = scriptPath.stem().string();

    std::string dirTemplate = (fs::temp_directory_path() / ("brickfall-scenario-" + name + "-XXXXXX")).string();
    if (mkdtemp(dirTemplate.data()) == nullptr) {
        std::fprintf(stderr, "%s: cannot make a temporary directory\n", name.c_str());
        return 1;
    }
    const fs::path work = dirTemplate;

    const std::vector<std::string> parts = partsOf(readWhole(scriptPath));
    if (unwatched) {
        const std::string expectedText = readWhole(expectedPath);
        const std::vector<std::string> expectedParts = expectedPartsOf(expectedText);
        int compared = 0;
        for (std::size_t i = 0; i < parts.size() && i < expectedParts.size(); ++i) {
            const std::string expectedPart = gameOnly(expectedParts[i]);
            if (expectedPart.empty() || withoutShots(parts[i]) == parts[i])
                continue;
            std::string content = contentNameOf(parts[i]);
            if (content.empty())
                content = contentNameOf(parts[0]);
            std::string partActual;
            const fs::path partWork = work / ("unwatched" + std::to_string(i + 1));
            std::string report;
            const std::string script = withoutShots(parts[i]);
            if (!runPart(partWork, runner, scriptPath.filename().string(), script, content, partActual) ||
                firstDifference(expectedPart, gameOnly(partActual), report)) {
                std::fprintf(stderr, "%s without its shots, case %zu: %s  the run is kept in %s\n", name.c_str(), i + 1,
                             report.c_str(), partWork.c_str());
                return 1;
            }
            ++compared;
        }
        std::printf("%s: %d scripts run without their shots\n", name.c_str(), compared);
        fs::remove_all(work);
        return 0;
    }
    std::string actual;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part without a content line of its own plays on the first part's content.
        std::string content = contentNameOf(parts[i]);
        if (content.empty())
            content = contentNameOf(parts[0]);
        std::string partActual;
        const fs::path partWork = parts.size() == 1 ? work : work / ("case" + std::to_string(i + 1));
        if (!runPart(partWork, runner, scriptPath.filename().string(), parts[i], content, partActual)) {
            std::fprintf(stderr, "%s: no content set '%s' (name one with a '# content: NAME' line)\n", name.c_str(),
                         content.c_str());
            return 1;
        }
        if (parts.size() > 1)
            actual += "==== case " + std::to_string(i + 1) + "\n";
        actual += partActual;
    }

    if (record) {
        std::ofstream(expectedPath, std::ios::binary) << actual;
        std::printf("%s: recorded %s\n", name.c_str(), expectedPath.filename().c_str());
        fs::remove_all(work);
        return 0;
    }
    if (!fs::exists(expectedPath)) {
        std::fprintf(stderr, "%s: no %s; record it with scripts/record-expectations\n", name.c_str(),
                     expectedPath.filename().c_str());
        return 1;
    }
    std::string report;
    if (firstDifference(readWhole(expectedPath), actual, report)) {
        std::ofstream(work / "actual", std::ios::binary) << actual;
        std::fprintf(stderr, "%s: %s  the run is kept in %s\n", name.c_str(), report.c_str(), work.c_str());
        return 1;
    }
    fs::remove_all(work);
    return 0;
}
