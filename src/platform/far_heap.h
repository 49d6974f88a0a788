// The far heap: blocks of up to 65,535 bytes.
#pragma once

#include <cstddef>

// farmalloc: a block of `bytes` bytes, or nullptr when the heap cannot give it.
void* farAlloc(std::size_t bytes);

// farfree: gives a block back; nullptr is ignored.
void farFree(void* block);
