// brickfall-run SCRIPT: runs the game in the current directory on the headless machine, fed by a
// script (or standard input for "-"), printing state lines and writing shots where it asks.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "script.h"
#include "scripted_run.h"

namespace {
// 1 is the game's own start-up failure.
constexpr int kBadScript = 2;
constexpr int kShotNotWritten = 3;
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brickfall-run SCRIPT   (SCRIPT may be - for standard input)\n");
        return kBadScript;
    }
    const std::string name = argv[1];
    Script script;
    ScriptError error;
    bool parsed = false;
    if (name == "-") {
        parsed = parseScript(std::cin, script, error);
    } else {
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "brickfall-run: cannot open the script %s\n", name.c_str());
            return kBadScript;
        }
        parsed = parseScript(file, script, error);
    }
    if (!parsed) {
        std::fprintf(stderr, "brickfall-run: %s line %d: %s\n", name == "-" ? "standard input" : name.c_str(),
                     error.lineNumber, error.message.c_str());
        return kBadScript;
    }

    bool shotFailed = false;
    const int status = runScript(script, stdout, shotFailed);
    std::fflush(stdout);
    return status == 0 && shotFailed ? kShotNotWritten : status;
}
