// Test support: running one of the programs the way a user does, and what came out.
#pragma once

#include <string>

namespace testing_support {

struct ProgramRun {
    int status = -1;     // the exit status, or -1 when it did not exit
    std::string output;  // standard output and standard error, as they came
};

// Runs `program` with `arguments` (words for the shell) in the current directory.
ProgramRun runProgram(const std::string& program, const std::string& arguments);

}  // namespace testing_support
