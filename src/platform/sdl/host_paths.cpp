// The host's directories.
#include "platform/sdl/host_paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/user_folders.h"

namespace sdlhost {

namespace {
// Works out where the settings, cached files and screenshots go, leaving the files themselves to
// the callers. Outside Windows and macOS, settings and cache paths come from an absolute XDG
// variable, then from HOME. Settings alone fall back on SDL's folder, and an empty string reports
// that no path was found.
constexpr const char* kAppName = "brickfall";

std::string prefPath()
{
    // SDL allocates this string, so it is copied before SDL_free. It ends in a separator, which is
    // why settingsFilePath appends the file name directly.
    char* path = SDL_GetPrefPath("", kAppName);
    if (path == nullptr)
        return {};
    std::string result(path);
    SDL_free(path);
    return result;
}
}  // namespace

std::string settingsFilePath()
{
#if !defined(_WIN32) && !defined(__APPLE__)
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative value is ignored: "conf" falls through to HOME.
    if (config != nullptr && config[0] == '/')
        return (std::filesystem::path(config) / kAppName / "brickfall.ini").string();
    if (home != nullptr && home[0] != '\0')
        return (std::filesystem::path(home) / ".config" / kAppName / "brickfall.ini").string();
#endif
    const std::string folder = prefPath();
    return folder.empty() ? std::string() : folder + "brickfall.ini";
}

std::string cacheFilePath(const std::string& name)
{
#if !defined(_WIN32) && !defined(__APPLE__)
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache != nullptr && cache[0] == '/')
        return (std::filesystem::path(cache) / kAppName / name).string();
    if (home != nullptr && home[0] != '\0')
        return (std::filesystem::path(home) / ".cache" / kAppName / name).string();
#endif
    (void)name;
    return {};
}

std::string defaultScreenshotFolder()
{
    const std::string folder = screenshotFolder();
    if (!folder.empty())
        return folder;
    // No data folder (HOME is not set): the system's temporary folder, never the game directory,
    // which receives only the victory log. The screenshot's line names where it went.
    std::error_code error;
    // The error_code overload reports failure through error instead of throwing.
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : temporary.string();
}

}  // namespace sdlhost
