// Running a program through the shell, its output collected.
#include "support/run_program.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

// Runs the program through popen with its name quoted against spaces, its arguments left for the
// shell to split, and its input empty, so a program that reads input meets the end at once.
ProgramRun runProgram(const std::string& program, const std::string& arguments)
{
    ProgramRun run;
    std::FILE* pipe = ::popen(("'" + program + "' " + arguments + " 2>&1 </dev/null").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
