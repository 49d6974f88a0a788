// Why the last load failed.
#include "shell/load_failure.h"

namespace {
std::string failure;
}

void noteLoadFailure(std::string_view dosName, std::string_view problem)
{
    failure.assign(dosName);
    failure += ": ";
    failure += problem;
}

const std::string& lastLoadFailure() { return failure; }
