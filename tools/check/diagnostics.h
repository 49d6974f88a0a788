// What brickfall-check finds: problems with the file (and line) they are in, printed one a line
// in the style compilers use, so that editors can jump to them.
#pragma once

#include <string>
#include <vector>

enum class Severity { Warning, Error };

struct Diagnostic {
    std::string file;  // as the host names it: "data/LEVEL01.PCX", "pack/DATA.BIN"
    int line = 0;      // 0 when the problem is the whole file's
    Severity severity = Severity::Error;
    std::string message;
};

class Report {
public:
    void error(const std::string& file, int line, const std::string& message);
    void warning(const std::string& file, int line, const std::string& message);

    // Grouped by file in the order the files were first named, each file's by line.
    std::vector<Diagnostic> inOrder() const;

    int count(Severity severity) const;

private:
    std::vector<Diagnostic> found_;
};

// "DATA.BIN:5: error: map row has 19 digits, 20 expected"; with `warningsAreErrors` a warning is
// printed as an error. Bytes a terminal would not show, which a level file may hold in a path,
// are shown as \xNN.
std::string formatDiagnostic(const Diagnostic& diagnostic, bool warningsAreErrors);

// "2 errors and 1 warning", "no problems".
std::string summaryOf(const Report& report, bool warningsAreErrors);
