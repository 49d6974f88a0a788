// The headless far heap: the host's heap, with a count of live blocks and failures on request.
#include "platform/far_heap.h"

#include <cstdlib>

#include "platform/headless/machine_state.h"

using headless::machine;

void* farAlloc(std::size_t bytes)
{
    auto& m = machine();
    if (m.allocationsBeforeFailure == 0)
        return nullptr;
    if (m.allocationsBeforeFailure > 0)
        --m.allocationsBeforeFailure;
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block != nullptr) {
        ++m.liveBlocks;
        headless::recordEvent({headless::Event::Kind::Alloc, {}, block});
    }
    return block;
}

void farFree(void* block)
{
    if (block == nullptr)
        return;
    auto& m = machine();
    --m.liveBlocks;
    headless::recordEvent({headless::Event::Kind::Free, {}, block});
    std::free(block);
}

namespace headless {
void failAllocationsAfter(int successfulAllocations) { machine().allocationsBeforeFailure = successfulAllocations; }
std::size_t liveBlocks() { return machine().liveBlocks; }
}  // namespace headless
