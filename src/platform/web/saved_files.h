// The player's files (the victory log), kept in the browser's IndexedDB so that they survive a
// reload: the game directory is an IDBFS folder, which the page loads before the game starts,
// over the content packed with the page; after each time the game appends to a file, the page
// stores the folder again.
#pragma once

#include <string_view>

namespace webpage {

// The packed content (DATA.BIN, data\), and the IDBFS folder that the game writes in.
inline constexpr const char* kContentDirectory = "/game";
inline constexpr const char* kSavedDirectory = "/saved";

// The game directory: the kept folder over the packed content.
void useSavedGameDirectory();

// The game opened this file for appending.
void noteFileAppended(std::string_view dosPath);

// At the game's next idle, when the file is written and closed: has the page store it.
void keepAppendedFiles();

}  // namespace webpage
