// Test support: the PCX reader as it first stood, a byte at a time, kept to check that the
// faster reader decodes every file the same, refusals and their messages included.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gfx/image.h"

namespace testing_support {

// What reading one PCX file leaves behind.
struct PcxOutcome {
    bool accepted = false;
    std::string failure;  // the noted load failure, empty when none was noted
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint8_t loaded = 0;
    std::vector<std::uint8_t> pixels;
    bool operator==(const PcxOutcome&) const = default;
};

// The reference decoding of `file` into an empty picture.
PcxOutcome referencePcxOutcome(std::span<const std::uint8_t> file, const char* fileName);

// The outcome of an Image's decodePcx of `file` into an empty picture.
PcxOutcome decodePcxOutcome(std::span<const std::uint8_t> file, const char* fileName);

// The outcome of an Image's loadPcx of the file at `path` into an empty picture.
PcxOutcome loadPcxOutcome(const char* path);

// Where two outcomes first differ, in words; empty when they are the same.
std::string pcxDifference(const PcxOutcome& expected, const PcxOutcome& actual);

}  // namespace testing_support
