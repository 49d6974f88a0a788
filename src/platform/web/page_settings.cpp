// Each item of the query becomes a section line and a setting line of the settings' own text.
#include "platform/web/page_settings.h"

namespace webpage {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// As a form encodes it: + for a space, %XX for a byte.
std::string decoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

host::Settings settingsOfQuery(std::string_view query, std::vector<std::string>& problems)
{
    if (query.starts_with('?'))
        query.remove_prefix(1);
    std::vector<std::string> items;
    std::string text;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string item = decoded(query.substr(0, end));
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        // The level pack to play is the page's to read, not a setting.
        if (item.empty() || item.starts_with("pack="))
            continue;
        const std::size_t equals = item.find('=');
        const std::size_t dot = item.find('.');
        if (equals == std::string::npos || dot == std::string::npos || dot > equals ||
            item.find_first_of("\r\n") != std::string::npos) {
            problems.push_back(item + ": not a setting (section.name=value, such as display.aspect=square)");
            continue;
        }
        items.push_back(item);
        // Two lines an item, so that a problem's line tells the item.
        text += "[" + item.substr(0, dot) + "]\n" + item.substr(dot + 1, equals - dot - 1) + " = " +
                item.substr(equals + 1) + "\n";
    }
    std::vector<host::SettingsProblem> found;
    const host::Settings settings = host::parseSettings(text, found);
    for (const host::SettingsProblem& problem : found)
        problems.push_back(items[static_cast<std::size_t>((problem.line - 1) / 2)] + ": " + problem.message);
    return settings;
}

}  // namespace webpage
