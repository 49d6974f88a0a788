// Collecting, ordering and printing brickfall-check's findings.
#include "check/diagnostics.h"

#include <algorithm>

#include "platform/message_text.h"

// Findings are kept in one list in the order they are reported, and turned into text only when
// asked for. Sorting works on a copy, so a report can be printed and still take more findings.
// Formatting and the summary are each given warningsAreErrors, and a caller must pass both the
// same value or the printed lines and the totals disagree.
void Report::error(const std::string& file, int line, const std::string& message)
{
    found_.push_back({file, line, Severity::Error, message});
}

void Report::warning(const std::string& file, int line, const std::string& message)
{
    found_.push_back({file, line, Severity::Warning, message});
}

std::vector<Diagnostic> Report::inOrder() const
{
    // Holds each file name once, in the order of its first finding, so that a name's index serves
    // as its sort rank.
    std::vector<std::string> files;
    for (const Diagnostic& d : found_)
        if (std::find(files.begin(), files.end(), d.file) == files.end())
            files.push_back(d.file);
    auto rank = [&](const Diagnostic& d) { return std::find(files.begin(), files.end(), d.file) - files.begin(); };
    std::vector<Diagnostic> ordered = found_;
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Diagnostic& a, const Diagnostic& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a.line < b.line;
    });
    return ordered;
}

int Report::count(Severity severity) const
{
    return static_cast<int>(
        std::count_if(found_.begin(), found_.end(), [&](const Diagnostic& d) { return d.severity == severity; }));
}

namespace {

std::string counted(int n, const char* what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

std::string formatDiagnostic(const Diagnostic& diagnostic, bool warningsAreErrors)
{
    // A name with blanks at either end goes in quotes, as in the game's own messages.
    const bool blanks = !diagnostic.file.empty() && (diagnostic.file.front() == ' ' || diagnostic.file.back() == ' ');
    std::string text = blanks ? '"' + diagnostic.file + '"' : diagnostic.file;
    if (diagnostic.line > 0)
        text += ":" + std::to_string(diagnostic.line);
    const bool error = diagnostic.severity == Severity::Error || warningsAreErrors;
    text += error ? ": error: " : ": warning: ";
    return messageText(text + diagnostic.message);
}

std::string summaryOf(const Report& report, bool warningsAreErrors)
{
    int errors = report.count(Severity::Error);
    int warnings = report.count(Severity::Warning);
    if (warningsAreErrors) {
        // Moved before the wording is chosen: 2 errors and 1 warning become "3 errors".
        errors += warnings;
        warnings = 0;
    }
    if (errors == 0 && warnings == 0)
        return "no problems";
    if (warnings == 0)
        return counted(errors, "error");
    if (errors == 0)
        return counted(warnings, "warning");
    return counted(errors, "error") + " and " + counted(warnings, "warning");
}
