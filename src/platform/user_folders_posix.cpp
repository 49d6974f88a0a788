// The user's folders on POSIX, as the XDG base directory rules give them.
#include "platform/user_folders.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

std::string playerFolder()
{
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
    const char* data = variable("XDG_DATA_HOME");
    const char* home = variable("HOME");
    if (data != nullptr && data[0] == '/')
        return (fs::path(data) / "brickfall").string();
    if (home != nullptr)
        return (fs::path(home) / ".local" / "share" / "brickfall").string();
    return {};
}

std::string screenshotFolder()
{
    const std::string player = playerFolder();
    return player.empty() ? player : (fs::path(player) / "screenshots").string();
}
