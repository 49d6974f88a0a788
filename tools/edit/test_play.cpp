// The game run on a one-level pack: brickfall, the program installed beside this one.
#include "edit/test_play.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "edit/edit_session.h"

// Runs the game as a child process on the one-level folder that PackView::playPack writes, and
// returns when the game has ended. Meanwhile the editor's window is hidden and its events are
// drained. The child's error output goes to a file, whose first line becomes `problem` if the game
// fails.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The game beside this program, where an install or the build tree puts both; else on the PATH.
std::string gameProgram()
{
    std::error_code error;
    const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path() / "brickfall";
    // If the link cannot be read or no executable lies beside this one, the bare name is returned,
    // and posix_spawnp looks for it on the PATH.
    if (!error && ::access(beside.c_str(), X_OK) == 0)
        return beside.string();
    return "brickfall";
}

std::string firstLineOf(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

}  // namespace

bool playLevel(EditSession& session, SDL_Window* window, std::string& problem)
{
    const std::string pack = session.view.playPack(session.editor, session.level, problem);
    if (pack.empty())
        return false;
    const std::string program = gameProgram();
    // Placed next to the pack's folder rather than in it, and cut to nothing at each start, so an
    // earlier run's message cannot be taken for this one's.
    const std::string errors = (fs::path(pack).parent_path() / "play-errors.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words{program, "--window", pack};
    std::vector<char*> argv;
    // argv points into the strings of `words`, which must stay unchanged until the spawn; the null
    // after them ends the list.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so `spawned` rather than errno goes to
    // strerror.
    if (spawned != 0) {
        problem = program + ": cannot start the game: " + std::strerror(spawned);
        return false;
    }

    SDL_HideWindow(window);
    int status = 0;
    bool quitAsked = false;
    for (;;) {
        // WNOHANG makes waitpid return 0 at once while the game runs, which leaves time to take
        // events between checks.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR))
            break;
        SDL_Event event;
        // Of the events taken here only a request to quit is remembered; the others are dropped.
        while (SDL_PollEvent(&event) != 0)
            quitAsked = quitAsked || event.type == SDL_QUIT;
        SDL_Delay(20);
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    if (quitAsked) {  // asked while the game played: the editor hears it now
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    // The exit status means something only after a normal exit, so that is tested first; a game
    // ended by a signal counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string said = firstLineOf(errors);
        problem = said.empty() ? program + ": the game ended with a failure" : said;
        return false;
    }
    return true;
}
