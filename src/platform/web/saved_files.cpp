// Keeping the player's files.
#include "platform/web/saved_files.h"

#include <cstdlib>

#include "platform/game_directory.h"
#include "platform/web/page_library.h"

namespace webpage {

namespace {
// Points the game at its folders and stores its appends in batches: an append only sets a flag,
// and the next keepAppendedFiles stores once, however many came before.
bool appended = false;
}

void useSavedGameDirectory()
{
    char* saved = brickfall_page_saved_folder();
    char* content = brickfall_page_content_folder();
    useGameDirectory({saved, content, false});
    std::free(saved);
    std::free(content);
}

void noteFileAppended(std::string_view) { appended = true; }

void keepAppendedFiles()
{
    if (!appended)
        return;
    appended = false;
    brickfall_page_store_saved_files();
}

}  // namespace webpage
