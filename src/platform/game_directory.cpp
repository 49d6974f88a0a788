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

// Why a named directory cannot be used, in the words of the messages.
std::string whyNotThere(const std::error_code& error)
{
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return "no such directory";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "permission denied";
    if (error == std::errc::too_many_symbolic_link_levels)
        return "a loop of symbolic links";
    return error.message();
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

// No absolute path and no ".." that climbs above where the path starts.
bool staysBelowItsStart(std::string_view dosPath)
{
    if (!dosPath.empty() && (dosPath.front() == '\\' || dosPath.front() == '/'))
        return false;
    int depth = 0;
    std::size_t start = 0;
    while (start <= dosPath.size()) {
        std::size_t end = dosPath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = dosPath.size();
        const std::string_view component = dosPath.substr(start, end - start);
        if (component == "..") {
            if (--depth < 0)
                return false;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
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

GameDirectoryChoice chooseGameDirectory(const std::optional<std::string>& named, const GameDirectoryPlaces& places,
                                        bool ownOnly)
{
    constexpr const char* kWhatToName = "name the directory that holds DATA.BIN and data\\";
    if (named) {
        std::error_code error;
        const fs::file_status about = fs::status(pathOf(*named), error);
        if (error)
            return {std::nullopt, *named + ": " + whyNotThere(error) + "; " + kWhatToName};
        if (!fs::is_directory(about))
            return {std::nullopt, *named + " is not a directory; " + kWhatToName};
        // A folder that may not be listed is said as such, not taken for one without DATA.BIN.
        if (fs::directory_iterator(pathOf(*named), error); error)
            return {std::nullopt, *named + ": " + whyNotThere(error) + "; " + kWhatToName};
        if (!holdsGame(*named))
            return {std::nullopt, "no DATA.BIN in " + *named + "; " + kWhatToName};
        return {GameDirectory{*named, {}, false}, {}};
    }
    if (!ownOnly && holdsGame(""))
        return {GameDirectory{}, {}};
    const bool player = !places.player.empty() && holdsLevelFile(places.player);
    if (player || holdsLevelFile(places.installed)) {
        if (places.player.empty())  // no home to write in: the installed content as it stands
            return {GameDirectory{places.installed, {}, false}, {}};
        return {GameDirectory{places.player, places.installed, true}, {}};
    }
    std::string where = ownOnly ? "" : "the current directory, ";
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

bool staysInGameDirectory(std::string_view dosPath, const std::string& hostPath)
{
    if (!staysBelowItsStart(dosPath))
        return false;
    // A file that is not there opens nowhere; one that is must lie, links resolved, in the game
    // directory or in its fallback.
    const std::string real = hostRealPath(hostPath);
    if (real.empty())
        return true;
    const GameDirectory& game = gameDirectory();
    return hostPathIsWithin(real, hostRealPath(game.path)) ||
           (!game.fallback.empty() && hostPathIsWithin(real, hostRealPath(game.fallback)));
}

std::string describeGameDirectory(const GameDirectory& directory)
{
    if (directory.path.empty())
        return "the current directory";
    if (directory.fallback.empty())
        return directory.path;
    return directory.path + ", over " + directory.fallback;
}

std::string describeWhereRead(std::string_view dosPath)
{
    const GameDirectory& game = gameDirectory();
    if (!game.fallback.empty() && !dosPath.empty()) {
        const std::string own = hostPathIn(game.path, dosPath);
        if (hostPathExists(own))
            return "this " + std::string(dosPath) + " is " + own + ", which is read before the installed content in " +
                   game.fallback;
    }
    return "game directory: " + describeGameDirectory(game);
}
