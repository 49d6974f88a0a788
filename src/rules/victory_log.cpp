// The victory log: "// MM/DD/YY - HH:MM:SS", then "Gagné !", in DOS text, appended to PALMAR.BIN.
#include "rules/victory_log.h"

#include <array>
#include <cstdio>

#include "platform/clock.h"
#include "platform/dos_file.h"

namespace {
constexpr const char* kVictoryLogName = "PALMAR.BIN";
}

void appendVictoryLog()
{
    DosFile log;
    if (!log.open(kVictoryLogName, "a+t"))
        return;
    // One reading of the clock, so that an entry made at midnight never pairs two days.
    const LocalDateTime now = clockLocalDateTime();
    std::array<char, 40> entry{};
    const int length = std::snprintf(entry.data(), entry.size(), "// %02d/%02d/%02d - %02d:%02d:%02d\nGagn\xE9 !\n\n",
                                     now.month, now.day, now.year % 100, now.hour, now.minute, now.second);
    // One write, so that two games finishing at once cannot interleave their entries.
    log.write({reinterpret_cast<const std::uint8_t*>(entry.data()), static_cast<std::size_t>(length)});
}
