// The command line of every brickfall program, parsed in one place: GNU-style options, the same
// --help and --version everywhere, and usage errors as one line and exit status 2.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit status of a command line that cannot be understood.
inline constexpr int kUsageError = 2;
// Exit status of a program whose own options clash (two with one name): its fault, not the user's.
inline constexpr int kOptionsClash = 70;

struct Option {
    std::string_view longName;       // "data" for --data
    char shortName = 0;              // 'd' for -d; 0 when there is none
    std::string_view valueName = {};  // "DIR" when the option takes a value; empty for a switch
    std::string_view help = {};       // one line for --help
};

struct Program {
    std::string_view name;      // "brickfall-run"
    std::string_view operands;  // "[GAME_DIR]", as shown after [OPTIONS] in the usage line
    std::string_view summary;   // one line: what the program does
    std::vector<Option> options;  // --help and --version are added by the parser
    std::size_t minOperands = 0;
    std::size_t maxOperands = 0;
    std::string epilog = {};  // shown after the options by --help: files, environment, exit statuses
};

struct CommandLine {
    struct Given {
        std::string name;  // the option's long name
        std::string value;
    };
    std::vector<Given> options;  // in the order given
    std::vector<std::string> operands;

    bool has(std::string_view longName) const;
    // The value of the last occurrence of the option, if it was given.
    std::optional<std::string> value(std::string_view longName) const;
};

// What main does next: run with the parsed line, or return `exitStatus` at once (after --help or
// --version, 0; after a usage error, kUsageError, the error already written to standard error).
struct ParseResult {
    bool run = false;
    int exitStatus = 0;
    CommandLine line;
};

// A program whose options clash (two with one short or long form, --help and --version included)
// is refused whatever the line holds, as no reading of it could be trusted.
// Also sets up what every program shares (startProgram): writing to a closed pipe or past a
// file-size limit is a failed write, never the program's end; the arguments are UTF-8.
ParseResult parseCommandLine(const Program& program, int argc, const char* const* argv);

// The usage line and the option table, as --help prints them.
std::string helpText(const Program& program);

// "brickfall-run 1.1.0".
std::string versionText(const Program& program);

// Whether a write to standard output failed, other than to a reader that has gone away (a closed
// pipe ends nothing): a full disk, a size limit, an I/O error. `error` is the errno value then.
bool standardOutputFailed(int error);

// Flushes and closes standard output, as a program's last step. `status` when every byte went out,
// else "NAME: cannot write standard output: WHY" on standard error and `failedStatus`: output that
// is lost is never a success.
int finishStandardOutput(const Program& program, int status, int failedStatus);

// Writes "NAME: MESSAGE" and a hint to try --help on standard error; returns kUsageError.
int usageError(const Program& program, std::string_view message);

}  // namespace cli
