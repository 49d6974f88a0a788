// The script reader: one command a line, '#' to the end of a line is a comment, numbers decimal.
#include "script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "levels/level_set.h"  // kMaxLevels
#include "platform/dos_file.h"
#include "platform/host/recording_writer.h"
#include "platform/message_text.h"

namespace {

// Turns a stream of bytes into a Script. The public readers differ in where the bytes come from
// and how many they allow, and all end in readLines, which cuts lines and passes each to one
// LineReader. That drops the comment, splits the words and sends them to readSetUp or, after "at",
// to readTimed. Reading stops at the first problem with ScriptError filled, and the Script may
// then be partly filled. The words are views into the buffer of the current line, so whatever
// outlives the line is copied into the Script.
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / 2;
constexpr std::size_t kLongestWordShown = 40;

// The carriage return counts as a blank, so lines ending in CR LF read like those ending in LF.
// The line feed is left out because readLines has already cut there.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Runs of blanks count as one separator, so no word is ever empty. The views point into `text` and
// are valid only as long as its buffer is.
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

// 'word', escaped and cut when long, built by appending: GCC 12 at -O3 warns wrongly about
// "'" + std::string(...).
std::string quoted(std::string_view word)
{
    std::string text(1, '\'');
    text += messageText(word, kLongestWordShown);
    text += '\'';
    return text;
}

// Only the ends are cut, blanks inside stay. A text of nothing but blanks becomes empty.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// An empty word is no number, which also makes parseNumber refuse a lone minus sign.
bool allDigits(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Decimal digits, with one leading minus sign where `signedValue` allows it; no other sign, no
// blank, nothing beyond `largest` either way.
bool parseNumber(std::string_view word, bool signedValue, std::int64_t& value, std::int64_t largest = kLargest)
{
    bool negative = false;
    // Only one sign is taken off, so "--5" still fails the digit test.
    if (signedValue && !word.empty() && word.front() == '-') {
        negative = true;
        word.remove_prefix(1);
    }
    if (!allDigits(word))
        return false;
    std::int64_t result = 0;
    for (const char c : word) {
        const int digit = c - '0';
        // Tested before multiplying, so the result cannot overflow. With a largest of 255, "256"
        // stops at its last digit because 25 > (255 - 6) / 10 = 24, while "255" passes with 25 >
        // 25 being false.
        if (result > (largest - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    // Written only on success, so a refused word leaves the caller's value alone.
    value = negative ? -result : result;
    return true;
}

// Exactly `digits` decimal digits.
bool parseField(std::string_view word, std::size_t digits, int& value)
{
    std::int64_t result = 0;
    // The length test refuses "5" where "05" is wanted, and without signedValue a "-5" is refused
    // too.
    if (word.size() != digits || !parseNumber(word, false, result))
        return false;
    value = static_cast<int>(result);
    return true;
}

// YYYY-MM-DD HH:MM:SS, a date that exists and a time on the 24-hour clock.
bool parseClock(std::string_view date, std::string_view time, LocalDateTime& clock)
{
    // The lengths are settled first, so that every index and substr below stays inside its word.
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
    // The calendar test knows leap years: 2023-02-29 is refused and 2024-02-29 accepted. Hours,
    // minutes and seconds need no lower bound because their fields hold only digits. Second 60 is
    // refused.
    if (!day.ok() || c.hour > 23 || c.minute > 59 || c.second > 59)
        return false;
    clock = c;
    return true;
}

// What a timed command takes after its name.
enum class Arguments : std::uint8_t {
    None,
    Number,    // one number within the command's range, refused beyond it
    Position,  // a mouse position X Y: any numbers, kept within kFarthestMouse
    FileName,  // the rest of the line, spaces and all
    DateTime,  // YYYY-MM-DD HH:MM:SS, a date that exists
};

// One row of the command table. `arguments` picks the parser that readTimed calls, and `arity` is
// compared with the word count afterwards.
struct TimedCommand {
    std::string_view name;
    ScriptCommand command;
    Arguments arguments;
    std::size_t arity;            // words after the name (a file name is not counted in words)
    std::int64_t low = 0;         // a Number's range
    std::int64_t high = 0;
    const char* wanted = nullptr;  // what a Number must be, for the refusal: "wants ..."
};

// Commands are looked up by name, so the order of the rows is free. The range of a Number must fit
// TimedLine::a, into which it is cast.
constexpr std::array<TimedCommand, 8> kTimedCommands{{
    {"mouse", ScriptCommand::Mouse, Arguments::Position, 2},
    {"buttons", ScriptCommand::Buttons, Arguments::Number, 1, 0, 65535, "button bits from 0 to 65535"},
    {"key", ScriptCommand::Key, Arguments::Number, 1, 1, 255, "a character code from 1 to 255"},
    {"ext", ScriptCommand::Ext, Arguments::Number, 1, 0, 255, "a scan code from 0 to 255"},
    {"state", ScriptCommand::State, Arguments::None, 0},
    {"quit", ScriptCommand::Quit, Arguments::None, 0},
    {"shot", ScriptCommand::Shot, Arguments::FileName, 0},
    {"clock", ScriptCommand::Clock, Arguments::DateTime, 2},
}};

// The match is exact, upper and lower case included. The result points into the constant table and
// stays valid, and it is null for an unknown name.
const TimedCommand* timedCommandNamed(std::string_view name)
{
    for (const TimedCommand& command : kTimedCommands)
        if (command.name == name)
            return &command;
    return nullptr;
}

// Reads one line at a time into the caller's Script and remembers little between lines: the first
// timed line stored there ends the set-up part, and the last one's tick is the lower bound for the
// next. Lines must therefore come in order, counted from 1, and reading must stop once one fails.
class LineReader {
public:
    LineReader(Script& script, ScriptError& error) : script_(script), error_(error) {}

    bool read(std::string_view text, std::int64_t lineNumber)
    {
        lineNumber_ = lineNumber;
        // The hash is looked for in the whole first line, before its comment is cut off. The line
        // then goes through the normal reading as well.
        if (lineNumber == 1)
            script_.hasContentHash = host::readContentHash(text, script_.contentHash);
        const std::size_t comment = text.find('#');
        // Set anew for every line, and empty without a '#', so a state line cannot pick up the
        // comment of an earlier line. The first '#' always cuts, which means a shot's file name
        // cannot contain one.
        comment_ = comment == std::string_view::npos ? std::string_view() : trimmed(text.substr(comment + 1));
        if (comment != std::string_view::npos)
            text = text.substr(0, comment);
        const std::vector<std::string_view> words = splitWords(text);
        // Blank lines and lines of comment alone are accepted, and still count in the line
        // numbers.
        if (words.empty())
            return true;
        if (words[0] == "at")
            return readTimed(text, words);
        // Set-up describes the state before tick 0, so it is closed as soon as one timed line is
        // stored. A clock change later on is written as a timed command.
        if (!script_.lines.empty())
            return fail(quoted(words[0]) + " is a set-up line and must come before the first 'at'");
        return readSetUp(words);
    }

private:
    // Returns false so that a caller can record the error and leave in one statement.
    bool fail(std::string message)
    {
        error_ = {lineNumber_, std::move(message)};
        return false;
    }

    // A repeated clock or level replaces the earlier one, whereas each random line adds its values
    // to those already there.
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
                // The limit is also the largest std::int16_t, so the cast below loses nothing.
                if (!parseNumber(words[i], false, value, 32767))
                    return fail("random value " + quoted(words[i]) + " is not a number from 0 to 32767");
                script_.random.push_back(static_cast<std::int16_t>(value));
            }
            return true;
        }
        if (words[0] == "level") {
            std::int64_t value = 0;
            // parseNumber refuses what is above kMaxLevels, which leaves only 0 to be caught by
            // the last test.
            if (words.size() != 2 || !parseNumber(words[1], false, value, kMaxLevels) || value < 1)
                return fail("level wants a level from 1 to " + std::to_string(kMaxLevels));
            script_.level = static_cast<std::int16_t>(value);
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
    template <typename Field>
    bool number(const std::vector<std::string_view>& words, std::size_t at, bool signedValue, std::int64_t low,
                std::int64_t high, Field& field, const char* what)
    {
        std::int64_t value = 0;
        // A missing word is refused here, with the same message as a wrong one. words[2] is the
        // command's name and exists, because readTimed has checked for three words.
        if (at >= words.size() || !parseNumber(words[at], signedValue, value) || value < low || value > high)
            return fail(std::string(words[2]) + " wants " + what);
        field = static_cast<Field>(value);
        return true;
    }

    // A mouse position: any number, kept within kFarthestMouse.
    bool position(const std::vector<std::string_view>& words, std::size_t at, std::int64_t& value)
    {
        if (at >= words.size() || !parseNumber(words[at], true, value))
            return fail("mouse wants a pixel position X Y");
        // The bound is 2^20, so X fits the 32 bits it is stored in.
        value = std::clamp<std::int64_t>(value, -kFarthestMouse, kFarthestMouse);
        return true;
    }

    // Checks from left to right, tick, command, arguments and then the word count, so the message
    // names the first thing wrong.
    bool readTimed(std::string_view text, const std::vector<std::string_view>& words)
    {
        TimedLine line;
        std::int64_t tick = 0;
        // Asked apart from parseNumber so that the two failures read differently: "-5" is no tick
        // count, while 4294967297 is one past the last tick.
        if (words.size() < 2 || !allDigits(words[1]))
            return fail("at wants a tick count, a decimal number of 0 or more");
        if (!parseNumber(words[1], false, tick, static_cast<std::int64_t>(kLastTick)))
            return fail("tick " + quoted(words[1]) + " is past " + std::to_string(kLastTick) +
                        ", the last tick a run can reach");
        line.tick = static_cast<std::uint64_t>(tick);
        // Equal ticks are allowed, so several inputs can fall on the same tick.
        if (!script_.lines.empty() && line.tick < script_.lines.back().tick)
            return fail("tick " + std::to_string(line.tick) + " is smaller than the tick of the line before (" +
                        std::to_string(script_.lines.back().tick) + ")");
        if (words.size() < 3)
            return fail("at " + std::to_string(line.tick) + " wants a command after the tick");

        const TimedCommand* command = timedCommandNamed(words[2]);
        if (command == nullptr)
            return fail("unknown command " + quoted(words[2]));
        line.command = command->command;
        switch (command->arguments) {
        case Arguments::None:
            break;
        case Arguments::Number:
            if (!number(words, 3, false, command->low, command->high, line.a, command->wanted))
                return false;
            break;
        case Arguments::Position:
            if (!mousePosition(words, line))
                return false;
            break;
        case Arguments::DateTime:
            if (!timedClock(words, line))
                return false;
            break;
        case Arguments::FileName:
            // Leaves before the word count is tested, since a file name may be of many words.
            // readShot stores the line itself.
            return readShot(text, words[2], line);
        }
        // Missing arguments were refused above, so this catches the extra ones: "at 5 key 65 66"
        // has five words where 3 + 1 are allowed.
        if (words.size() != 3 + command->arity)
            return fail(std::string(command->name) + " takes " + std::to_string(command->arity) + " argument" +
                        (command->arity == 1 ? "" : "s"));
        // A state line's comment is the state a recording says the game had there.
        if (line.command == ScriptCommand::State && !comment_.empty()) {
            script_.expectedStates.push_back({std::string(comment_), lineNumber_});
            // Taken after the push, so the first expected state gets 1 and 0 stays free for a
            // state line without a comment.
            line.a = static_cast<std::int32_t>(script_.expectedStates.size());
        }
        // Stored last, so a refused line never becomes a timed line.
        script_.lines.push_back(line);
        return true;
    }

    // The clock as of this tick: it goes on from there.
    bool timedClock(const std::vector<std::string_view>& words, TimedLine& line)
    {
        LocalDateTime clock{};
        if (words.size() != 5 || !parseClock(words[3], words[4], clock))
            return fail("clock wants a date and time as YYYY-MM-DD HH:MM:SS");
        // The place is taken before the push: the first timed clock is number 0.
        line.a = static_cast<std::int32_t>(script_.clocks.size());
        script_.clocks.push_back(clock);
        return true;
    }

    bool mousePosition(const std::vector<std::string_view>& words, TimedLine& line)
    {
        std::int64_t x = 0;
        std::int64_t y = 0;
        // X is read first, and a bad X ends the line before Y is looked at.
        if (!position(words, 3, x) || !position(words, 4, y))
            return false;
        line.a = static_cast<std::int32_t>(x);
        // The driver clamps Y to 0..199; kept in 16 bits, a Y beyond them is clamped alike.
        line.b = static_cast<std::int16_t>(std::clamp<std::int64_t>(y, -32768, 32767));
        return true;
    }

    // The file name is the rest of the line, so it may hold spaces.
    bool readShot(std::string_view text, std::string_view name, TimedLine& line)
    {
        // `name` is a view into the same buffer as `text`, so the pointer difference is an offset.
        // In "at 10 shot my file.png" the name starts at 6 and is 4 long, and the file name is
        // what follows offset 10. Rejoining the split words would lose repeated spaces.
        const std::size_t after = static_cast<std::size_t>(name.data() + name.size() - text.data());
        const std::string_view file = trimmed(text.substr(after));
        if (file.empty())
            return fail("shot wants a file name");
        line.a = static_cast<std::int32_t>(script_.shots.size());
        script_.shots.push_back({std::string(file), lineNumber_});
        script_.lines.push_back(line);
        return true;
    }

    // The caller owns both objects, which have to outlive the reader.
    Script& script_;
    ScriptError& error_;
    std::int64_t lineNumber_ = 0;
    std::string_view comment_;  // the text after '#' on this line, trimmed
};

}  // namespace

namespace {

// One line feed after another, each line at most kLongestScriptLine bytes and the whole at most
// `largest`: a stream without line feeds, or without end, is refused rather than held.
template <typename NextByte>
bool readLines(NextByte next, Script& script, ScriptError& error, std::uint64_t largest)
{
    LineReader reader(script, error);
    std::string text;
    std::int64_t lineNumber = 0;
    std::uint64_t total = 0;
    for (;;) {
        text.clear();
        // An int, so that the end of input stays distinct from a byte of 255.
        int c;
        bool any = false;
        while ((c = next()) != EOF && c != '\n') {
            any = true;
            // Tested before the byte is added: a line of exactly 4096 bytes passes and the next
            // byte is refused. lineNumber still counts the lines finished, hence the + 1.
            if (text.size() == kLongestScriptLine) {
                error = {lineNumber + 1, "the line is longer than " + std::to_string(kLongestScriptLine) + " bytes"};
                return false;
            }
            text.push_back(static_cast<char>(c));
        }
        // Input ending in a line feed has no further line. A last line without one has set `any`
        // and is still read, after which the test at the foot of the loop ends the reading.
        if (c == EOF && !any)
            return true;
        // The line feed counts too, so a stream of empty lines also reaches the limit. The sum is
        // tested before the line is interpreted.
        total += text.size() + (c == '\n' ? 1 : 0);
        if (total > largest) {
            error = {0, "more than " + std::to_string(largest >> 20) + " MiB of script; give a script that long as a file"};
            return false;
        }
        if (!reader.read(text, ++lineNumber))
            return false;
        if (c == EOF)
            return true;
    }
}

}  // namespace

bool parseScript(std::istream& in, Script& script, ScriptError& error)
{
    script = Script{};
    // Bytes are taken straight from the buffer, so the flags of `in` do not show that its end was
    // reached.
    std::streambuf* bytes = in.rdbuf();
    return readLines([bytes] { return bytes->sbumpc(); }, script, error, std::numeric_limits<std::uint64_t>::max());
}

bool parseScriptStream(std::FILE* file, Script& script, ScriptError& error, std::uint64_t largest)
{
    script = Script{};
    if (!readLines([file] { return std::getc(file); }, script, error, largest))
        return false;
    // getc returns EOF both at the end and on a failed read, and readLines takes either as the
    // end. Without this test a script broken off by a read error would pass as complete.
    if (std::ferror(file) != 0) {
        error = {0, "cannot read: " + fileErrorText(errno)};
        return false;
    }
    return true;
}

bool parseStandardInput(Script& script, ScriptError& error)
{
    script = Script{};
    // Some hosts (WebAssembly under node) cannot describe standard input, yet read it: a closed one
    // shows itself in the first read.
    struct stat about {};
    const bool described = ::fstat(STDIN_FILENO, &about) == 0;
    // A shell can redirect a folder to standard input, and it is named as such before any read.
    if (described && S_ISDIR(about.st_mode)) {
        error = {0, openFailureText(EISDIR)};
        return false;
    }
    const bool read = parseScriptStream(stdin, script, error, kLargestStandardInput);
    // Replaces the message of parseScriptStream only when the descriptor could neither be
    // described nor read. Errors in the script's own text keep their line and message.
    if (!read && !described && std::ferror(stdin) != 0)
        error = {0, "it is closed; give the script as a file, or through a pipe"};
    return read;
}

bool parseScriptFile(const std::string& path, Script& script, ScriptError& error)
{
    script = Script{};
    int why = 0;
    const int fd = openRegularFile(path, O_RDONLY, why);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (file == nullptr) {
        // openRegularFile reports its reason in `why`, fdopen in errno. The text is built before
        // close, which could change errno.
        error = {0, openFailureText(fd < 0 ? why : errno)};
        // A failed fdopen leaves the descriptor to this function. Once it succeeds, fclose below
        // closes both.
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const bool understood = parseScriptStream(file, script, error, std::numeric_limits<std::uint64_t>::max());
    std::fclose(file);
    return understood;
}
