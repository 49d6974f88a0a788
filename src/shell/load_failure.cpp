// Why the last load failed.
#include "shell/load_failure.h"

namespace {
std::string failure;
std::string failedName;
std::string failedProblem;
}

// Each call replaces the previous failure. The joined text, such as "DATA.BIN: holds 3 levels", is
// built here so that lastLoadFailure can return a reference.
void noteLoadFailure(std::string_view dosName, std::string_view problem)
{
    failedName.assign(dosName);
    failedProblem.assign(problem);
    failure.assign(dosName);
    failure += ": ";
    failure += problem;
}

const std::string& lastLoadFailure() { return failure; }
const std::string& lastLoadFailureName() { return failedName; }
const std::string& lastLoadFailureProblem() { return failedProblem; }
