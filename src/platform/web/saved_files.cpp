// Keeping the player's files: whole copies between the game's directory and the IDBFS folder.
#include "platform/web/saved_files.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/web/page_library.h"

namespace webpage {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> appended;  // host paths, in the game's directory

}  // namespace

void restoreSavedFiles()
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSavedDirectory, error))
        if (entry.is_regular_file(error))
            fs::copy_file(entry.path(), fs::path(kGameDirectory) / entry.path().filename(),
                          fs::copy_options::overwrite_existing, error);
}

void noteFileAppended(std::string_view dosPath) { appended.push_back(fs::absolute(hostPathOf(dosPath))); }

void keepAppendedFiles()
{
    if (appended.empty())
        return;
    std::error_code error;
    for (const fs::path& file : appended)
        fs::copy_file(file, fs::path(kSavedDirectory) / file.filename(), fs::copy_options::overwrite_existing, error);
    appended.clear();
    brickfall_page_store_saved_files();
}

}  // namespace webpage
