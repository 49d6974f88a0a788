// Keeping the player's files.
#include "platform/web/saved_files.h"

#include "platform/game_directory.h"
#include "platform/web/page_library.h"

namespace webpage {

namespace {
bool appended = false;
}

void useSavedGameDirectory() { useGameDirectory({kSavedDirectory, kContentDirectory, false}); }

void noteFileAppended(std::string_view) { appended = true; }

void keepAppendedFiles()
{
    if (!appended)
        return;
    appended = false;
    brickfall_page_store_saved_files();
}

}  // namespace webpage
