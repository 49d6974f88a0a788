// The one command-line parser of the brickfall programs.
#include "common/command_line.h"

#include "platform/message_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/process_start.h"

namespace cli {

namespace {

constexpr std::size_t kLongestWordShown = 60;

// The empty third field is the value name, which parseCommandLine reads as "takes no value".
const Option kHelp{"help", 'h', {}, "show this help and exit"};
const Option kVersion{"version", 'V', {}, "show the version and exit"};

// Lookup, help text and clash check share this list, so a program's option that reuses -h or -V is
// reported as a clash. The two common options go last and so end the help.
std::vector<Option> allOptions(const Program& program)
{
    std::vector<Option> options = program.options;
    options.push_back(kHelp);
    options.push_back(kVersion);
    return options;
}

// Matches the whole name, with no abbreviations. The pointer leads into `options`, so that vector
// must outlive it and stay unchanged.
const Option* findLong(const std::vector<Option>& options, std::string_view name)
{
    const auto it = std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.longName == name; });
    return it == options.end() ? nullptr : &*it;
}

const Option* findShort(const std::vector<Option>& options, char name)
{
    // A short name of 0 means the option has no letter, so it must not match a zero character.
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const Option& o) { return o.shortName != 0 && o.shortName == name; });
    return it == options.end() ? nullptr : &*it;
}

// A word of the command line as a message shows it: what a terminal would act on is escaped.
std::string shown(std::string_view word) { return messageText(word, kLongestWordShown); }

// "-d is both --data and --dither", or empty when every option has names of its own.
std::string optionsClash(const std::vector<Option>& options)
{
    // Compares each pair once and returns the first clash. Options without a letter are left out
    // of the letter test, or two of them would clash on 0.
    for (std::size_t i = 0; i < options.size(); ++i)
        for (std::size_t k = i + 1; k < options.size(); ++k) {
            const Option& a = options[i];
            const Option& b = options[k];
            if (a.shortName != 0 && a.shortName == b.shortName)
                return std::string("-") + a.shortName + " is both --" + std::string(a.longName) + " and --" +
                       std::string(b.longName);
            if (a.longName == b.longName)
                return "--" + std::string(a.longName) + " is named twice";
        }
    return {};
}

std::string usageLine(const Program& program)
{
    std::string line = "usage: ";
    line += program.name;
    line += " [OPTIONS]";
    if (!program.operands.empty()) {
        line += ' ';
        line += program.operands;
    }
    return line;
}

}  // namespace

// Short options are recorded under their long names, so has("help") is also true after -h.
bool CommandLine::has(std::string_view longName) const
{
    return std::any_of(options.begin(), options.end(), [&](const Given& g) { return g.name == longName; });
}

std::optional<std::string> CommandLine::value(std::string_view longName) const
{
    // Searches from the back so that the last one given wins: "--data A --data B" yields "B". A
    // flag that was given yields an empty string, not nullopt.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->name == longName)
            return it->value;
    return std::nullopt;
}

std::string helpText(const Program& program)
{
    std::string text = usageLine(program) + "\n";
    text += program.summary;
    text += "\n\nOptions:\n";
    const std::vector<Option> options = allOptions(program);
    std::vector<std::string> heads;
    std::size_t widest = 0;
    for (const Option& option : options) {
        // Both beginnings are eight characters wide, so the long names line up whether or not
        // there is a letter.
        std::string head = option.shortName != 0 ? std::string("  -") + option.shortName + ", --" : "      --";
        head += option.longName;
        if (!option.valueName.empty()) {
            head += ' ';
            head += option.valueName;
        }
        widest = std::max(widest, head.size());
        heads.push_back(std::move(head));
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        text += heads[i];
        // Pads to two columns past the widest head. If that is "  -V, --version" (15), "  -h,
        // --help" (12) gets 15 + 2 - 12 = 5 spaces. `widest` covers every head, so the unsigned
        // subtraction cannot wrap.
        text.append(widest + 2 - heads[i].size(), ' ');
        text += options[i].help;
        text += '\n';
    }
    if (!program.epilog.empty()) {
        text += '\n';
        text += program.epilog;
        if (program.epilog.back() != '\n')
            text += '\n';
    }
    return text;
}

std::string versionText(const Program& program)
{
    return std::string(program.name) + " " + BRICKFALL_VERSION;
}

// Only prints and hands back the status; ending the program is left to the caller.
int usageError(const Program& program, std::string_view message)
{
    const std::string name(program.name);
    std::fprintf(stderr, "%s: %.*s (see '%s --help')\n%s\n", name.c_str(), static_cast<int>(message.size()),
                 message.data(), name.c_str(), usageLine(program).c_str());
    return kUsageError;
}

ParseResult parseCommandLine(const Program& program, int argc, const char* const* argv)
{
    // Every program starts here.
    const std::vector<std::string> arguments = startProgram(argc, argv);
    // Counted again from the list startProgram returned, since that list, not argv, is indexed
    // from here on.
    argc = static_cast<int>(arguments.size());
    const std::vector<Option> options = allOptions(program);
    ParseResult result;
    // Checked before any argument is read, because a clash lies in the program's own table and not
    // in what the user typed; hence a status of its own and no usage line.
    if (const std::string clash = optionsClash(options); !clash.empty()) {
        std::fprintf(stderr, "%.*s: its options clash: %s\n", static_cast<int>(program.name.size()),
                     program.name.data(), clash.c_str());
        result.exitStatus = kOptionsClash;
        return result;
    }
    CommandLine& line = result.line;
    auto fail = [&](const std::string& message) {
        result.run = false;
        result.exitStatus = usageError(program, message);
        return result;
    };

    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = arguments[static_cast<std::size_t>(i)];
        // A lone "-" and an empty word count as operands. The length test also makes reading
        // arg[1] below valid.
        if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-') {
            line.operands.emplace_back(arg);
            continue;
        }
        // Only the first "--" is dropped; a later one is an operand like any other word.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg[1] == '-') {
            // Splits at the first '=', so "--data=a=b" has '=' at 6, the name is the 4 characters
            // from 2, "data", and the value is "a=b".
            const std::size_t equals = arg.find('=');
            const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
            const Option* option = findLong(options, name);
            if (option == nullptr)
                return fail("unknown option '--" + shown(name) + "'");
            std::string value;
            if (option->valueName.empty()) {
                if (equals != std::string_view::npos)
                    return fail("option '--" + std::string(name) + "' takes no value");
            } else if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < argc) {
                // The next word is taken whatever it looks like, even "--" or another option, and
                // ++i keeps the loop from reading it again.
                value = arguments[static_cast<std::size_t>(++i)];
            } else {
                return fail("option '--" + std::string(name) + "' needs a " + std::string(option->valueName));
            }
            line.options.push_back({std::string(option->longName), std::move(value)});
            continue;
        }
        // One or more short options: "-fw", "-dDIR", "-d DIR".
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const Option* option = findShort(options, arg[k]);
            if (option == nullptr)
                return fail("unknown option '-" + shown(arg.substr(k, 1)) + "'");
            std::string value;
            if (!option->valueName.empty()) {
                // The rest of the word is the value: if f is a flag and d takes a value, "-fdDIR"
                // records f, then d with "DIR". An '=' is not special here, so "-d=DIR" gives
                // "=DIR".
                if (k + 1 < arg.size())
                    value = arg.substr(k + 1);
                else if (i + 1 < argc)
                    value = arguments[static_cast<std::size_t>(++i)];
                else
                    return fail(std::string("option '-") + arg[k] + "' needs a " + std::string(option->valueName));
                line.options.push_back({std::string(option->longName), std::move(value)});
                break;
            }
            line.options.push_back({std::string(option->longName), {}});
        }
    }

    // --help and --version answer whatever else the line holds.
    if (line.has(kHelp.longName)) {
        // Runs before the operand counts are checked, so --help works with operands missing; an
        // unknown option has already returned an error from the loop. With both given, help wins
        // over version.
        std::fputs(helpText(program).c_str(), stdout);
        return result;
    }
    if (line.has(kVersion.longName)) {
        std::printf("%s\n", versionText(program).c_str());
        return result;
    }
    // Counting from 0, operands[maxOperands] is the first one too many: with a maximum of 1, "a b"
    // names "b".
    if (line.operands.size() > program.maxOperands)
        return fail(program.maxOperands == 0 ? "unexpected argument '" + shown(line.operands[program.maxOperands]) + "'"
                                             : "too many arguments: '" + shown(line.operands[program.maxOperands]) + "'");
    if (line.operands.size() < program.minOperands)
        return fail("missing " + std::string(program.operands));
    result.run = true;
    return result;
}

}  // namespace cli

namespace cli {

// EPIPE means the reader closed its end of the pipe, which is not treated as a failure.
bool standardOutputFailed(int error) { return error != 0 && error != EPIPE; }

// Call this last, as it closes stdout. Returns `status` unless output was lost, then
// `failedStatus`.
int finishStandardOutput(const Program& program, int status, int failedStatus)
{
    // Cleared so that an old errno is not blamed. ferror can report an earlier failed write while
    // errno stays 0, and EIO then stands for it.
    errno = 0;
    int error = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 ? (errno != 0 ? errno : EIO) : 0;
    // The close comes first in the condition so that it happens in any case; its error counts only
    // if the flush had none.
    if (std::fclose(stdout) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (!standardOutputFailed(error))
        return status;
    std::string why = std::strerror(error);
    why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    std::fprintf(stderr, "%.*s: cannot write standard output: %s\n", static_cast<int>(program.name.size()),
                 program.name.data(), why.c_str());
    return failedStatus;
}

}  // namespace cli
