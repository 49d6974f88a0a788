// Text from a file (a path, a line of settings, a word of a script) as a one-line message shows it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

// Bytes other than printable ASCII as \xNN, so that a binary file never reaches the terminal raw;
// past `longest` bytes the text is cut and "..." follows.
inline std::string messageText(std::string_view text, std::size_t longest = std::string_view::npos)
{
    auto printable = [](char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F; };
    // Most messages are plain text already, and the level checker writes hundreds of them.
    if (text.size() <= longest && std::all_of(text.begin(), text.end(), printable))
        return std::string(text);
    std::string shown;
    shown.reserve(std::min(text.size(), longest) + 3);
    for (const char c : text.substr(0, longest)) {
        if (!printable(c)) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            shown += escape;
        } else {
            shown += c;
        }
    }
    if (text.size() > longest)
        shown += "...";
    return shown;
}
