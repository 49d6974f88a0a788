// The player's files (the victory log), kept in the browser's IndexedDB so that they survive a
// reload: the game directory is an IDBFS folder, which the page loads before the game starts,
// over the content packed with the page; after each time the game appends to a file, the page
// appends what it wrote to what the storage holds then, so that other tabs' victories stay.
#pragma once

#include <string_view>

namespace webpage {

// The game directory: the kept folder over the packed content, or over the level pack in play
// laid over the packed content (the page's choice).
void useSavedGameDirectory();

// The game opened this file for appending.
void noteFileAppended(std::string_view dosPath);

// At the game's next idle, when the file is written and closed: has the page store it.
void keepAppendedFiles();

}  // namespace webpage
