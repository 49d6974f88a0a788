// Which game directory a program uses, and where the DOS paths of the game resolve.
#include "platform/game_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/dos_path.h"

namespace fs = std::filesystem;

namespace {

GameDirectory current;

constexpr const char* kLevelFile = "DATA.BIN";
constexpr const char* kStatusPicture = "data\\STATUS.PCX";

bool holdsLevelFile(const std::string& directory)
{
    std::error_code error;
    return fs::is_regular_file(hostPathIn(directory, kLevelFile), error);
}

// A game's folder whose DATA.BIN is missing is still that game's: the game then loads its
// pictures and stops at the level file, as it always did, rather than playing another set.
bool holdsGame(const std::string& directory)
{
    std::error_code error;
    return holdsLevelFile(directory) || fs::is_regular_file(hostPathIn(directory, kStatusPicture), error);
}

// Why a named directory cannot be used, in the words of the messages.
std::string whyNotThere(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "no such directory";
    case EACCES:
    case EPERM:
        return "permission denied";
    case ELOOP:
        return "a loop of symbolic links";
    default:
        return std::strerror(error);
    }
}

const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The content installed beside this program (a relocated install, or an unpacked package), else
// at the place it was built for.
std::string installedContent()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = (program.parent_path() / BRICKFALL_DATA_FROM_BIN_DIR).lexically_normal();
        if (holdsLevelFile(beside.string()))
            return beside.string();
    }
    return BRICKFALL_INSTALLED_DATA_DIR;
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

bool isWithin(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    if (folder == "/")
        return true;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

void useGameDirectory(GameDirectory directory) { current = std::move(directory); }

const GameDirectory& gameDirectory() { return current; }

GameDirectoryPlaces gameDirectoryPlaces()
{
    GameDirectoryPlaces places;
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
    const char* data = variable("XDG_DATA_HOME");
    const char* home = variable("HOME");
    if (data != nullptr && data[0] == '/')
        places.player = (fs::path(data) / "brickfall").string();
    else if (home != nullptr)
        places.player = (fs::path(home) / ".local" / "share" / "brickfall").string();
    places.installed = installedContent();
    return places;
}

GameDirectoryChoice chooseGameDirectory(const std::optional<std::string>& named, const GameDirectoryPlaces& places,
                                        bool ownOnly)
{
    constexpr const char* kWhatToName = "name the directory that holds DATA.BIN and data\\";
    if (named) {
        struct stat about {};
        if (::stat(named->c_str(), &about) != 0)
            return {std::nullopt, *named + ": " + whyNotThere(errno) + "; " + kWhatToName};
        if (!S_ISDIR(about.st_mode))
            return {std::nullopt, *named + " is not a directory; " + kWhatToName};
        if (::access(named->c_str(), R_OK | X_OK) != 0)
            return {std::nullopt, *named + ": " + whyNotThere(errno) + "; " + kWhatToName};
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
        std::filesystem::create_directories(game.path, error);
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
    return isWithin(real, hostRealPath(game.path)) || (!game.fallback.empty() && isWithin(real, hostRealPath(game.fallback)));
}

std::string describeGameDirectory(const GameDirectory& directory)
{
    if (directory.path.empty())
        return "the current directory";
    if (directory.fallback.empty())
        return directory.path;
    return directory.path + ", over " + directory.fallback;
}
