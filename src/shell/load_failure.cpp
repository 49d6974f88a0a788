// Why the last load failed.
#include "shell/load_failure.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string failure;

bool unprintable(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
bool blank(char c) { return c == ' ' || c == '\t'; }

// A name with blanks at either end, or with bytes a terminal would not show, goes in quotes, its
// control bytes as \xNN, so that the reader sees where it begins and ends.
std::string shownName(std::string_view name)
{
    if (name.empty() || (!blank(name.front()) && !blank(name.back()) && std::none_of(name.begin(), name.end(), unprintable)))
        return std::string(name);
    std::string text = "\"";
    for (const char c : name) {
        if (unprintable(c)) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            text += escape;
        } else {
            text += c;
        }
    }
    return text + '"';
}

}  // namespace

void noteLoadFailure(std::string_view dosName, std::string_view problem)
{
    failure = shownName(dosName);
    failure += ": ";
    failure += problem;
}

const std::string& lastLoadFailure() { return failure; }
