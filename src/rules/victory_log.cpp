// The victory log: "// MM/DD/YY - HH:MM:SS", then "Gagné !", in DOS text, appended to PALMAR.BIN.
#include "rules/victory_log.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/message_text.h"

namespace {

constexpr const char* kVictoryLogName = "PALMAR.BIN";
constexpr std::size_t kLongestFolderShown = 200;

// The original lost such a victory without a word; the player is told, and the game goes on.
void sayNotRecorded(const DosFile& log)
{
    consoleWriteErrorLine(std::string("the victory could not be recorded in ") + kVictoryLogName + " (in " +
                          messageText(log.folder(), kLongestFolderShown) + "): " + log.failure());
}

}  // namespace

void appendVictoryLog()
{
    DosFile log;
    if (!log.open(kVictoryLogName, "a+t")) {
        // A shared pack's log may link anywhere: neither that file nor a dangling link's target
        // is touched.
        if (log.refusedSymbolicLink())
            consoleWriteErrorLine(std::string(kVictoryLogName) + " is a symbolic link: the victory was not recorded");
        else
            sayNotRecorded(log);
        return;
    }
    // One reading of the clock, so that an entry made at midnight never pairs two days.
    const LocalDateTime now = clockLocalDateTime();
    std::array<char, 40> entry{};
    const int length = std::snprintf(entry.data(), entry.size(), "// %02d/%02d/%02d - %02d:%02d:%02d\nGagn\xE9 !\n\n",
                                     now.month, now.day, now.year % 100, now.hour, now.minute, now.second);
    // One write, so that two games finishing at once cannot interleave their entries; a write cut
    // short is undone by DosFile, so the log never holds half an entry.
    if (log.write({reinterpret_cast<const std::uint8_t*>(entry.data()), static_cast<std::size_t>(length)}) == 0)
        sayNotRecorded(log);
}
