// The script reader: one command a line, '#' to the end of a line is a comment, numbers decimal.
#include "script.h"

#include <chrono>
#include <limits>
#include <string_view>

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / 2;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> splitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// 'word', built by appending: GCC 12 at -O3 warns wrongly about "'" + std::string(...).
std::string quoted(std::string_view word)
{
    std::string text(1, '\'');
    text += word;
    text += '\'';
    return text;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Decimal digits, with one leading minus sign where `signedValue` allows it; no other sign, no
// blank, no overflow.
bool parseNumber(std::string_view word, bool signedValue, std::int64_t& value)
{
    bool negative = false;
    if (signedValue && !word.empty() && word.front() == '-') {
        negative = true;
        word.remove_prefix(1);
    }
    if (word.empty())
        return false;
    std::int64_t result = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
        if (result > kLargest)
            return false;
    }
    value = negative ? -result : result;
    return true;
}

// Exactly `digits` decimal digits.
bool parseField(std::string_view word, std::size_t digits, int& value)
{
    std::int64_t result = 0;
    if (word.size() != digits || !parseNumber(word, false, result))
        return false;
    value = static_cast<int>(result);
    return true;
}

// YYYY-MM-DD HH:MM:SS, a date that exists and a time on the 24-hour clock.
bool parseClock(std::string_view date, std::string_view time, LocalDateTime& clock)
{
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8 || time[2] != ':' ||
        time[5] != ':')
        return false;
    LocalDateTime c{};
    if (!parseField(date.substr(0, 4), 4, c.year) || !parseField(date.substr(5, 2), 2, c.month) ||
        !parseField(date.substr(8, 2), 2, c.day) || !parseField(time.substr(0, 2), 2, c.hour) ||
        !parseField(time.substr(3, 2), 2, c.minute) || !parseField(time.substr(6, 2), 2, c.second))
        return false;
    using namespace std::chrono;
    const year_month_day day{year{c.year}, month{static_cast<unsigned>(c.month)}, std::chrono::day{static_cast<unsigned>(c.day)}};
    if (!day.ok() || c.hour > 23 || c.minute > 59 || c.second > 59)
        return false;
    clock = c;
    return true;
}

class LineReader {
public:
    LineReader(Script& script, ScriptError& error) : script_(script), error_(error) {}

    bool read(std::string_view text, int lineNumber)
    {
        lineNumber_ = lineNumber;
        const std::size_t comment = text.find('#');
        if (comment != std::string_view::npos)
            text = text.substr(0, comment);
        const std::vector<std::string_view> words = splitWords(text);
        if (words.empty())
            return true;
        if (words[0] == "at")
            return readTimed(text, words);
        if (!script_.lines.empty())
            return fail(quoted(words[0]) + " is a set-up line and must come before the first 'at'");
        return readSetUp(words);
    }

private:
    bool fail(std::string message)
    {
        error_ = {lineNumber_, std::move(message)};
        return false;
    }

    bool readSetUp(const std::vector<std::string_view>& words)
    {
        if (words[0] == "clock") {
            if (words.size() != 3 || !parseClock(words[1], words[2], script_.clock))
                return fail("clock wants a date and time as YYYY-MM-DD HH:MM:SS");
            return true;
        }
        if (words[0] == "random") {
            for (std::size_t i = 1; i < words.size(); ++i) {
                std::int64_t value = 0;
                if (!parseNumber(words[i], false, value) || value > 32767)
                    return fail("random value " + quoted(words[i]) + " is not a number from 0 to 32767");
                script_.random.push_back(static_cast<std::int16_t>(value));
            }
            return true;
        }
        if (words[0] == "nomouse") {
            if (words.size() != 1)
                return fail("nomouse takes nothing after it");
            script_.noMouse = true;
            return true;
        }
        return fail("unknown command " + quoted(words[0]));
    }

    // One argument, a number within low..high.
    bool number(const std::vector<std::string_view>& words, std::size_t at, bool signedValue, std::int64_t low,
                std::int64_t high, std::int64_t& value, const char* what)
    {
        if (at >= words.size() || !parseNumber(words[at], signedValue, value) || value < low || value > high)
            return fail(std::string(words[2]) + " wants " + what);
        return true;
    }

    bool readTimed(std::string_view text, const std::vector<std::string_view>& words)
    {
        TimedLine line;
        line.lineNumber = lineNumber_;
        std::int64_t tick = 0;
        if (words.size() < 2 || !parseNumber(words[1], false, tick))
            return fail("at wants a tick count, a decimal number of 0 or more");
        line.tick = static_cast<std::uint64_t>(tick);
        if (!script_.lines.empty() && line.tick < script_.lines.back().tick)
            return fail("tick " + std::to_string(line.tick) + " is smaller than the tick of the line before (" +
                        std::to_string(script_.lines.back().tick) + ")");
        if (words.size() < 3)
            return fail("at " + std::to_string(line.tick) + " wants a command after the tick");

        const std::string_view command = words[2];
        std::size_t arguments = 0;
        if (command == "mouse") {
            line.command = ScriptCommand::Mouse;
            arguments = 2;
            if (!number(words, 3, true, -kLargest, kLargest, line.a, "a pixel position X Y") ||
                !number(words, 4, true, -kLargest, kLargest, line.b, "a pixel position X Y"))
                return false;
        } else if (command == "buttons") {
            line.command = ScriptCommand::Buttons;
            arguments = 1;
            if (!number(words, 3, false, 0, 65535, line.a, "button bits from 0 to 65535"))
                return false;
        } else if (command == "key") {
            line.command = ScriptCommand::Key;
            arguments = 1;
            if (!number(words, 3, false, 1, 255, line.a, "a character code from 1 to 255"))
                return false;
        } else if (command == "ext") {
            line.command = ScriptCommand::Ext;
            arguments = 1;
            if (!number(words, 3, false, 0, 255, line.a, "a scan code from 0 to 255"))
                return false;
        } else if (command == "state") {
            line.command = ScriptCommand::State;
        } else if (command == "quit") {
            line.command = ScriptCommand::Quit;
        } else if (command == "shot") {
            // The file name is the rest of the line, so it may hold spaces.
            line.command = ScriptCommand::Shot;
            const std::size_t after = static_cast<std::size_t>(command.data() + command.size() - text.data());
            line.file = std::string(trimmed(text.substr(after)));
            if (line.file.empty())
                return fail("shot wants a file name");
            script_.lines.push_back(std::move(line));
            return true;
        } else {
            return fail("unknown command " + quoted(command));
        }
        if (words.size() != 3 + arguments)
            return fail(std::string(command) + " takes " + std::to_string(arguments) + " argument" +
                        (arguments == 1 ? "" : "s"));
        script_.lines.push_back(std::move(line));
        return true;
    }

    Script& script_;
    ScriptError& error_;
    int lineNumber_ = 0;
};

}  // namespace

bool parseScript(std::istream& in, Script& script, ScriptError& error)
{
    script = Script{};
    LineReader reader(script, error);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text))
        if (!reader.read(text, ++lineNumber))
            return false;
    return true;
}
