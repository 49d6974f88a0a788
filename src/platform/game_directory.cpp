// Which game directory a program uses, and where the DOS paths of the game resolve.
#include "platform/game_directory.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/user_folders.h"

namespace fs = std::filesystem;

namespace {

GameDirectory current;

constexpr const char* kLevelFile = "DATA.BIN";
constexpr const char* kStatusPicture = "data\\STATUS.PCX";

bool holdsLevelFile(const std::string& directory)
{
    std::error_code error;
    return fs::is_regular_file(pathOf(hostPathIn(directory, kLevelFile)), error);
}

// A game's folder whose DATA.BIN is missing is still that game's: the game then loads its
// pictures and stops at the level file, as it always did, rather than playing another set.
bool holdsGame(const std::string& directory)
{
    std::error_code error;
    return holdsLevelFile(directory) || fs::is_regular_file(pathOf(hostPathIn(directory, kStatusPicture)), error);
}

// The content installed beside this program (a relocated install, or an unpacked package; the
// Debian package's programs are in games/, its content in share/games/), else at the place it was
// built for (a build with no such place, Windows', has it always beside).
std::string installedContent()
{
    const std::string installed = BRICKFALL_INSTALLED_DATA_DIR;
    const std::string program = programFolder();
    if (!program.empty()) {
        fs::path beside = (pathOf(program) / BRICKFALL_DATA_FROM_BIN_DIR).lexically_normal();
        if (!beside.has_filename())  // "bin/." is "bin/"
            beside = beside.parent_path();
        if (installed.empty() || holdsLevelFile(beside.string()))
            return beside.string();
        const fs::path packaged = (pathOf(program) / BRICKFALL_PACKAGE_DATA_FROM_BIN_DIR).lexically_normal();
        if (holdsLevelFile(packaged.string()))
            return packaged.string();
    }
    return installed;
}

}  // namespace

void useGameDirectory(GameDirectory directory) { current = std::move(directory); }

const GameDirectory& gameDirectory() { return current; }

GameDirectoryPlaces gameDirectoryPlaces()
{
    GameDirectoryPlaces places;
    places.player = playerFolder();
    places.installed = installedContent();
    return places;
}

GameDirectoryChoice chooseGameDirectory(const std::optional<std::string>& named, const GameDirectoryPlaces& places)
{
    constexpr const char* kWhatToName = "name the directory that holds DATA.BIN and data\\";
    if (named) {
        std::error_code error;
        if (!fs::exists(pathOf(*named), error))
            return {std::nullopt, *named + ": no such directory; " + kWhatToName};
        if (!fs::is_directory(pathOf(*named), error))
            return {std::nullopt, *named + " is not a directory; " + kWhatToName};
        if (!holdsGame(*named))
            return {std::nullopt, "no DATA.BIN in " + *named + "; " + kWhatToName};
        return {GameDirectory{*named, {}, false}, {}};
    }
    if (holdsGame(""))
        return {GameDirectory{}, {}};
    const bool player = !places.player.empty() && holdsLevelFile(places.player);
    if (player || holdsLevelFile(places.installed)) {
        if (places.player.empty())  // no home to write in: the installed content as it stands
            return {GameDirectory{places.installed, {}, false}, {}};
        return {GameDirectory{places.player, places.installed, true}, {}};
    }
    std::string where = "the current directory, ";
    if (!places.player.empty())
        where += places.player + " or ";
    where += places.installed;
    return {std::nullopt, "no DATA.BIN in " + where + "; " + kWhatToName + " (see --help)"};
}

std::string hostPathOf(std::string_view dosPath)
{
    const GameDirectory& game = gameDirectory();
    std::string own = hostPathIn(game.path, dosPath);
    if (game.fallback.empty() || hostPathExists(own))
        return own;
    std::string installed = hostPathIn(game.fallback, dosPath);
    return hostPathExists(installed) ? installed : own;
}

std::string hostPathForWriting(std::string_view dosPath)
{
    const GameDirectory& game = gameDirectory();
    if (game.createForWriting) {
        std::error_code error;
        std::filesystem::create_directories(pathOf(game.path), error);
    }
    return hostPathIn(game.path, dosPath);
}

std::string describeGameDirectory(const GameDirectory& directory)
{
    if (directory.path.empty())
        return "the current directory";
    if (directory.fallback.empty())
        return directory.path;
    return directory.path + ", over " + directory.fallback;
}
