// A program's start on POSIX: SIGPIPE and SIGXFSZ ignored; the arguments as they came.
#include "platform/process_start.h"

#include <csignal>

std::vector<std::string> startProgram(int argc, const char* const* argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    return std::vector<std::string>(argv, argv + argc);
}
