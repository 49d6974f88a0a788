// The game directory: where the DOS paths of the game are found, and how a program chooses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where DOS paths resolve. A read that finds nothing in `path` is looked for in `fallback`; a
// write goes to `path` only.
struct GameDirectory {
    std::string path;      // empty: the current directory
    std::string fallback;  // empty: none
    bool createForWriting = false;  // made, with its parents, when the first file is written in it

    bool operator==(const GameDirectory&) const = default;
};

// The game directory of every DosFile from now on. The current directory until this is called.
void useGameDirectory(GameDirectory directory);
const GameDirectory& gameDirectory();

// The host path that reads `dosPath`: in the game directory, or in its fallback when only that
// holds it.
std::string hostPathOf(std::string_view dosPath);

// The host path that writes `dosPath`: always in the game directory, made first if it is to be.
std::string hostPathForWriting(std::string_view dosPath);

// Whether `hostPath`, found for `dosPath`, stays within the game directory (or its fallback): not
// an absolute path, no ".." above its top, no symbolic link that leads out of it. A shared pack
// reads nothing else of the machine.
bool staysInGameDirectory(std::string_view dosPath, const std::string& hostPath);

// The places a game directory may come from besides the command line.
struct GameDirectoryPlaces {
    std::string player;     // the player's own: $XDG_DATA_HOME/brickfall or ~/.local/share/brickfall; empty if unknown
    std::string installed;  // the installed default content, <prefix>/share/brickfall
};

// The places of this user and this installation.
GameDirectoryPlaces gameDirectoryPlaces();

struct GameDirectoryChoice {
    std::optional<GameDirectory> directory;
    std::string problem;  // when there is no directory: one line that says why and what to do
};

// The directory named on the command line; else the current directory when it holds a DATA.BIN
// or the game's pictures (data\STATUS.PCX), in any letter case; else the player's directory over
// the installed content, when either holds a DATA.BIN. A named directory must hold one of the two.
// With `ownOnly` the current directory is passed over: the menu entry starts the game in the
// player's home, where another program's DATA.BIN may lie.
GameDirectoryChoice chooseGameDirectory(const std::optional<std::string>& named, const GameDirectoryPlaces& places,
                                        bool ownOnly = false);

// The chosen directory in words, for --help: "the current directory", or "DIR", or "DIR over DIR".
std::string describeGameDirectory(const GameDirectory& directory);

// For a message about `dosPath`, which game directory it is about: "game directory: ..." as
// describeGameDirectory says, or, where the player's own folder holds that file and so hides the
// installed content's, the player's file by its host path, which is the one to mend.
std::string describeWhereRead(std::string_view dosPath);
