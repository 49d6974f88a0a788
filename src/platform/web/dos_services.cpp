// The small services of the web machine: the clock, rand(), the far heap, and the file-open note.
#include "platform/backend_hooks.h"
#include "platform/clock.h"
#include "platform/far_heap.h"
#include "platform/rand_sequence.h"
#include "platform/random.h"

#include <cstdlib>
#include <ctime>

#include "platform/web/saved_files.h"

namespace {
RandSequence sequence;
}

// The browser's clock and its time zone.
std::uint32_t clockCalendarSeconds() { return static_cast<std::uint32_t>(std::time(nullptr)); }

LocalDateTime clockLocalDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void randomSeed(std::uint16_t seed) { sequence.seed(seed); }
std::int16_t randomNext() { return sequence.next(); }

void* farAlloc(std::size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }
void farFree(void* block) { std::free(block); }

// A file opened for appending is one the player made (the victory log): it goes to the
// browser's storage once written.
void machineNoteFileOpen(std::string_view dosPath, std::string_view mode, bool opened)
{
    if (opened && mode.front() == 'a')
        webpage::noteFileAppended(dosPath);
}
