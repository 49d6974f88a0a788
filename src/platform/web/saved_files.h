// The files a player made (the victory log), kept in the browser's IndexedDB so that they survive
// a reload: copied into the game's directory before the game starts, stored again after each
// time the game appends to one.
#pragma once

#include <string_view>

namespace webpage {

// Where the game runs, and where its player's files are kept (an IDBFS folder that the page
// loads from IndexedDB before the game starts).
inline constexpr const char* kGameDirectory = "/game";
inline constexpr const char* kSavedDirectory = "/saved";

// Before the game starts: every kept file into the game's directory.
void restoreSavedFiles();

// The game opened this file for appending.
void noteFileAppended(std::string_view dosPath);

// At the game's next idle, when the file is written and closed: copies each appended file into
// the kept folder and has the page store it in IndexedDB.
void keepAppendedFiles();

}  // namespace webpage
