// A program's start on Windows: binary standard streams (a state line ends in LF, as on every
// host), UTF-8 on the console, the terminal of the parent for a program without a console of its
// own (the game, linked for the GUI), and a message box for what it writes to standard error when
// there is no terminal at all (started from Explorer).
#include "platform/process_start.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "platform/windows_text.h"

namespace {

bool hasStream(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Errors written while there is nowhere to show them are kept in a temporary file and shown in a
// message box as the program ends.
std::wstring keptErrors;

void showKeptErrors()
{
    std::fflush(stderr);
    std::FILE* kept = ::_wfopen(keptErrors.c_str(), L"rb");
    std::string text;
    if (kept != nullptr) {
        char buffer[1024];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, kept)) > 0;)
            text.append(buffer, got);
        std::fclose(kept);
    }
    std::fclose(stderr);
    ::DeleteFileW(keptErrors.c_str());
    if (!text.empty())
        ::MessageBoxW(nullptr, widePath(text).c_str(), L"brickfall", MB_OK | MB_ICONERROR);
}

void reachTerminal()
{
    if (hasStream(STD_OUTPUT_HANDLE) && hasStream(STD_ERROR_HANDLE))
        return;  // a console, a pipe or a file: the streams are there already
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!hasStream(STD_OUTPUT_HANDLE))
            static_cast<void>(std::freopen("CONOUT$", "w", stdout));
        if (!hasStream(STD_ERROR_HANDLE))
            static_cast<void>(std::freopen("CONOUT$", "w", stderr));
        return;
    }
    wchar_t folder[MAX_PATH + 1];
    wchar_t file[MAX_PATH + 1];
    if (::GetTempPathW(MAX_PATH + 1, folder) == 0 || ::GetTempFileNameW(folder, L"bfe", 0, file) == 0)
        return;
    keptErrors = file;
    if (::_wfreopen(keptErrors.c_str(), L"wb", stderr) != nullptr)
        std::atexit(showKeptErrors);
}

}  // namespace

std::vector<std::string> startProgram(int argc, const char* const* argv)
{
    static bool started = false;
    if (!started) {
        started = true;
        reachTerminal();
        ::SetConsoleOutputCP(CP_UTF8);
        ::_setmode(::_fileno(stdin), _O_BINARY);
        ::_setmode(::_fileno(stdout), _O_BINARY);
        ::_setmode(::_fileno(stderr), _O_BINARY);
    }
    std::vector<std::string> arguments(argv, argv + argc);
    // The process's own argv comes in the ANSI code page; the wide command line has every name as
    // it was typed. (SDL's main gives the game its arguments in UTF-8 already.)
    if (argv != const_cast<const char* const*>(__argv))
        return arguments;
    arguments.clear();
    int count = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.push_back(utf8Of(wide[i]));
        ::LocalFree(wide);
    }
    return arguments;
}
