// Finding, creating and reading the settings file.
#include "platform/sdl/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/dos_file.h"
#include "platform/message_text.h"
#include "platform/sdl/host_paths.h"

namespace sdlhost {

namespace {
constexpr std::size_t kProblemsShown = 5;  // then "and N more"
// Empty until useSettingsFile() is called, which has to happen before loadSettings() to have an
// effect on it.
std::string chosenFile;
}  // namespace

void useSettingsFile(const std::string& path) { chosenFile = path; }

std::string settingsFileInUse()
{
    if (!chosenFile.empty())
        return chosenFile;
    // A variable that is set but empty counts as not set.
    const char* named = std::getenv(kSettingsFileVariable);
    return named != nullptr && named[0] != '\0' ? std::string(named) : settingsFilePath();
}

host::Settings loadSettings()
{
    const std::string path = settingsFileInUse();
    // With no place for a file, the defaults hold and nothing is reported.
    if (path.empty())
        return host::Settings{};
    // Without blocking, and only a regular file: a FIFO in its place would hang the start.
    int why = 0;
    const int fd = openRegularFile(path, O_RDONLY, why);
    // Only a missing file is created. Any other failure to open, such as a refused permission,
    // goes to the branch below, which leaves what is there untouched.
    if (fd < 0 && why == ENOENT) {
        std::error_code error;
        const auto folder = pathOf(path).parent_path();
        // A bare file name has no parent folder, and so nothing to create.
        if (!folder.empty())
            std::filesystem::create_directories(folder, error);
        // Binary, so that the line ends are written just as the text has them.
        std::ofstream created(pathOf(path), std::ios::binary);
        created << host::defaultSettingsText();
        // The stream keeps its failed state, so this one test also catches a failed open,
        // including one caused by a folder that could not be made.
        if (!created)
            std::fprintf(stderr, "brickfall: cannot create the settings file %s; using the defaults\n", path.c_str());
        // The new file holds every setting at its default, so there is no need to read it back.
        return host::Settings{};
    }
    if (fd < 0) {
        std::fprintf(stderr, "brickfall: %s: %s; using the default settings\n", path.c_str(), openFailureText(why).c_str());
        return host::Settings{};
    }
    std::string text;
    char block[65536];
    ssize_t got;
    // read may return less than a full block, so the loop goes on until 0 (the end) or -1 (an
    // error).
    while ((got = ::read(fd, block, sizeof block)) > 0)
        text.append(block, static_cast<std::size_t>(got));
    // Saved before close, which may overwrite errno.
    const int readError = got < 0 ? errno : 0;
    ::close(fd);
    // Text read before the error is thrown away, so a half-read file never gives half of its
    // settings.
    if (readError != 0) {
        std::fprintf(stderr, "brickfall: %s: cannot read: %s; using the default settings\n", path.c_str(),
                     fileErrorText(readError).c_str());
        return host::Settings{};
    }
    std::vector<host::SettingsProblem> problems;
    const host::Settings settings = host::parseSettings(text, problems);
    // A problem costs only its own line, and the other settings still hold. With 8 problems, five
    // are printed in full and the line after them says "and 3 more".
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
        std::fprintf(stderr, "brickfall: %s line %d: %s; the default is used\n", path.c_str(), problems[i].line,
                     problems[i].message.c_str());
    if (problems.size() > kProblemsShown)
        std::fprintf(stderr, "brickfall: %s: and %zu more lines that cannot be read; their defaults are used\n",
                     path.c_str(), problems.size() - kProblemsShown);
    return settings;
}

}  // namespace sdlhost
