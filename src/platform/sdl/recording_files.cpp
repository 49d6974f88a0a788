// Recording files: created exclusively, so that no other file is ever overwritten, and thinned
// out oldest first, by their names, which sort as their times do.
#include "platform/sdl/recording_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/clock.h"
#include "platform/dos_file.h"
#include "platform/file_system.h"
#include "platform/game_directory.h"

namespace sdlhost {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "game-";
constexpr std::string_view kSuffix = ".script";

bool isFlightRecording(const fs::directory_entry& entry)
{
    std::error_code error;
    const std::string name = entry.path().filename().string();
    return entry.symlink_status(error).type() == fs::file_type::regular && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

void removeOldRecordings(const fs::path& folder)
{
    std::error_code error;
    std::vector<fs::path> recordings;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (isFlightRecording(*it))
            recordings.push_back(it->path());
    std::sort(recordings.begin(), recordings.end());
    const auto excess = static_cast<std::ptrdiff_t>(recordings.size()) - kRecordingsKept;
    for (std::ptrdiff_t i = 0; i < excess; ++i)
        fs::remove(recordings[static_cast<std::size_t>(i)], error);
}

}  // namespace

std::FILE* createRecording(const std::string& path, std::string& problem)
{
    // "x": created here or not at all, so a file already there is never replaced.
    std::FILE* file = createNewFileForWriting(path);
    if (file == nullptr)
        problem = errno == EEXIST ? "is there already; name a new file" : "cannot be created: " + fileErrorText(errno);
    return file;
}

std::FILE* createFlightRecording(const std::string& folder, std::string& path, std::string& problem)
{
    std::error_code error;
    fs::create_directories(pathOf(folder), error);
    // Made before the game starts, so the clock is the host's own, in local time.
    const LocalDateTime now = clockLocalDateTime();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::FILE* file = nullptr;
    for (int n = 1; file == nullptr && n <= 100; ++n) {
        path = (pathOf(folder) / (std::string(kPrefix) + stamp + (n == 1 ? "" : "-" + std::to_string(n)) +
                                    std::string(kSuffix)))
                   .string();
        file = createRecording(path, problem);
        if (file == nullptr && errno != EEXIST)
            break;
    }
    if (file != nullptr)
        removeOldRecordings(pathOf(folder));
    return file;
}

std::string defaultRecordingsFolder()
{
    const std::string player = gameDirectoryPlaces().player;
    return player.empty() ? std::string() : (pathOf(player) / "recordings").string();
}

}  // namespace sdlhost
