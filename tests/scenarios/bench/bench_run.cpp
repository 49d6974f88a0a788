// scenario-bench RUNNER [TICKS [CONTENT [drawn]]]: times brickfall-run on a long game at the
// fastest speed (Space every 250 ticks to launch and to close dialogs) and prints how many ticks
// of the game's timer it ran a second. CONTENT is a scenario content set ("bench" by default: a
// wide paddle, two levels of bricks) or a game folder to copy, such as the shipped game's. With
// "drawn" the script ends with a shot, so the screen is drawn all along, as for any script that
// takes one.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content.h"
#include "long_game.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 5 || (argc == 5 && std::string(argv[4]) != "drawn")) {
        std::fprintf(stderr, "usage: scenario-bench RUNNER [TICKS [CONTENT [drawn]]]\n");
        return 2;
    }
    const std::string runner = fs::absolute(argv[1]).string();
    const long long ticks = argc >= 3 ? std::atoll(argv[2]) : 2000000;
    const std::string content = argc >= 4 ? argv[3] : "bench";
    const bool drawn = argc == 5;

    std::string dirTemplate = (fs::temp_directory_path() / "brickfall-bench-XXXXXX").string();
    if (mkdtemp(dirTemplate.data()) == nullptr)
        return 1;
    bool isSet = false;
    for (const scenario::ContentSet& set : scenario::contentSets())
        isSet = isSet || content == set.name;
    std::error_code copyFailure;
    if (!isSet)
        fs::copy(content, dirTemplate, fs::copy_options::recursive, copyFailure);
    if (isSet ? !scenario::writeContent(content, dirTemplate) : copyFailure || !fs::exists(fs::path(dirTemplate) / "DATA.BIN")) {
        std::fprintf(stderr, "scenario-bench: cannot set up the content %s\n", content.c_str());
        fs::remove_all(dirTemplate);
        return 1;
    }
    const fs::path dir = dirTemplate;
    std::ofstream(dir / "long.script") << scenario::longGameScript(ticks)
                                        << (drawn ? "at " + std::to_string(ticks) + " shot end.png\n" : "");

    const auto start = std::chrono::steady_clock::now();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0 || !std::freopen("states", "w", stdout))
            _exit(127);
        execl(runner.c_str(), runner.c_str(), "long.script", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long long stateLines = 0;
    std::ifstream states(dir / "states");
    for (std::string line; std::getline(states, line);)
        ++stateLines;
    const bool won = fs::exists(dir / "PALMAR.BIN");
    fs::remove_all(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "scenario-bench: brickfall-run failed\n");
        return 1;
    }
    std::printf("%lld ticks (%.1f minutes of play) in %.3f s: %.0f ticks a second; %lld state lines%s\n", ticks,
                static_cast<double>(ticks) / 200.03 / 60.0, seconds, static_cast<double>(ticks) / seconds, stateLines,
                won ? ", games won on the way" : "");
    return 0;
}
