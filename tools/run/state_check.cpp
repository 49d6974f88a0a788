// Comparing state lines field by field, so a difference is named rather than shown whole.
#include "state_check.h"

#include <utility>
#include <vector>

#include "platform/message_text.h"

namespace {

// Two lines that are equal as text agree at once; otherwise each is cut into key and value views,
// which are paired by position, and each unequal pair adds one phrase to the answer. The order of
// the fields therefore matters as much as their values. Nothing is parsed as a number, so 3 and 03
// would differ.
constexpr std::size_t kLongestValueShown = 40;

// The "key":value pairs of a state line, values as written; commas inside [] belong to the value.
std::vector<std::pair<std::string_view, std::string_view>> fields(std::string_view line)
{
    std::vector<std::pair<std::string_view, std::string_view>> result;
    if (line.size() < 2 || line.front() != '{' || line.back() != '}')
        return result;
    line = line.substr(1, line.size() - 2);
    while (!line.empty()) {
        int depth = 0;
        std::size_t end = 0;
        // In "ball":[10,20],"lives":3 the comma after 10 is at depth 1 and is passed over; the one
        // after ] ends the field.
        for (; end < line.size(); ++end) {
            if (line[end] == '[')
                ++depth;
            else if (line[end] == ']')
                --depth;
            else if (line[end] == ',' && depth == 0)
                break;
        }
        const std::string_view field = line.substr(0, end);
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos)
            return {};
        result.emplace_back(field.substr(0, colon), field.substr(colon + 1));
        line = end < line.size() ? line.substr(end + 1) : std::string_view();
    }
    return result;
}

std::string unquoted(std::string_view key)
{
    if (key.size() >= 2 && key.front() == '"' && key.back() == '"')
        key = key.substr(1, key.size() - 2);
    return messageText(key, kLongestValueShown);
}

std::string brickDifference(std::string_view recorded, std::string_view replayed)
{
    // Starts at 1 and stops before the last character to leave out the quotes, so the cell is i -
    // 1: "0120" against "0110" gives brick 2.
    for (std::size_t i = 1; i + 1 < recorded.size() && i + 1 < replayed.size(); ++i)
        if (recorded[i] != replayed[i])
            return "brick " + std::to_string(i - 1) + " " + std::string(1, recorded[i]) + " recorded, " +
                   std::string(1, replayed[i]) + " replayed";
    // Reached when the shared cells match, as when one value is longer.
    return "bricks differ";
}

}  // namespace

std::string stateDifference(std::string_view recorded, std::string_view replayed)
{
    if (recorded == replayed)
        return {};
    const auto want = fields(recorded);
    const auto got = fields(replayed);
    if (want.size() != got.size())
        return "the recorded state '" + messageText(recorded, kLongestValueShown) + "' is not one brickfall-run writes";
    std::string text;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i] == got[i])
            continue;
        if (!text.empty())
            text += "; ";
        // Keys keep their quotes here, so the name is compared with them.
        if (want[i].first == got[i].first && want[i].first == "\"bricks\"")
            text += brickDifference(want[i].second, got[i].second);
        else
            text += unquoted(want[i].first) + " " + messageText(want[i].second, kLongestValueShown) + " recorded, " +
                    messageText(got[i].second, kLongestValueShown) + " replayed";
    }
    return text;
}
