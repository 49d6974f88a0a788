// Finding, creating and reading the settings file.
#include "platform/sdl/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sdl/host_paths.h"

namespace sdlhost {

host::Settings loadSettings()
{
    const char* named = std::getenv(kSettingsFileVariable);
    const std::string path = named != nullptr && named[0] != '\0' ? std::string(named) : settingsFilePath();
    std::error_code error;
    if (path.empty())
        return host::Settings{};
    if (!std::filesystem::exists(path, error)) {
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder, error);
        std::ofstream created(path, std::ios::binary);
        created << host::defaultSettingsText();
        if (!created)
            std::fprintf(stderr, "brickfall: cannot create the settings file %s; using the defaults\n", path.c_str());
        return host::Settings{};
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<host::SettingsProblem> problems;
    const host::Settings settings = host::parseSettings(text.str(), problems);
    for (const host::SettingsProblem& problem : problems)
        std::fprintf(stderr, "brickfall: %s line %d: %s; the default is used\n", path.c_str(), problem.line,
                     problem.message.c_str());
    return settings;
}

}  // namespace sdlhost
