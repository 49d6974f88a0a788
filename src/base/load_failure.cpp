// Why the last load failed.
#include "base/load_failure.h"

#include "platform/message_text.h"

namespace {

std::string failure;
std::string failedName;
std::string failedProblem;

bool blank(char c) { return c == ' ' || c == '\t'; }

// A name with blanks at either end, or with bytes a terminal would not show (escaped), goes in
// quotes, so that the reader sees where it begins and ends.
std::string shownName(std::string_view name)
{
    const std::string shown = messageText(name);
    if (shown == name && (name.empty() || (!blank(name.front()) && !blank(name.back()))))
        return shown;
    return '"' + shown + '"';
}

}  // namespace

void noteLoadFailure(std::string_view dosName, std::string_view problem)
{
    failedName.assign(dosName);
    failedProblem.assign(problem);
    failure = shownName(dosName);
    failure += ": ";
    failure += problem;
}

const std::string& lastLoadFailure() { return failure; }
const std::string& lastLoadFailureName() { return failedName; }
const std::string& lastLoadFailureProblem() { return failedProblem; }
