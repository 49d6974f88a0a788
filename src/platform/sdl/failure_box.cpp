// The start-up failure's box: SDL's simple message box, which needs no window of the game's.
#include "platform/sdl/failure_box.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/sdl/signal_watch.h"

namespace sdlhost {

namespace {
std::mutex guard;  // the game's thread says the line, the main thread shows it
std::string failure;
bool started = false;

// Whether the line on standard error reaches nobody. On Windows the program's start keeps such lines
// for a box of its own as the program ends (process_start_windows.cpp).
bool errorsGoUnseen()
{
#ifdef _WIN32
    return false;
#else
    return ::isatty(STDERR_FILENO) == 0;
#endif
}

// The line less the program's name, which the box's title gives.
std::string boxText(const std::string& line)
{
    constexpr std::string_view kProgram = "brickfall: ";
    return line.starts_with(kProgram) ? line.substr(kProgram.size()) : line;
}
}  // namespace

void sayError(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
    const std::lock_guard lock(guard);
    if (!started)
        failure = line;
}

void startupSucceeded()
{
    const std::lock_guard lock(guard);
    started = true;
    failure.clear();
}

void showStartupFailure(bool driverShowsWindows)
{
    std::string text;
    {
        const std::lock_guard lock(guard);
        text = boxText(failure);
    }
    if (text.empty() || !errorsGoUnseen() || !driverShowsWindows)
        return;
    // The box waits for the player alone: a signal to end must end the process as it would any other.
    unblockTerminationSignals();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "brickfall", text.c_str(), nullptr);
}

}  // namespace sdlhost
