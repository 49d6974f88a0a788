// A PCX file's 128-byte header as the PCX reader reads it, and the headers it refuses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::size_t kPcxHeaderSize = 128;

// loadPcx reads its file in blocks of this size: most pictures in one.
inline constexpr std::size_t kPcxReadBlock = 64 * 1024;

struct PcxHeader {
    std::uint8_t bitsPerPixel = 0;  // per plane
    std::uint8_t planes = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int32_t surplus = 0;  // bytes decoded after each row's pixels and dropped
    // Empty when the reader decodes the picture, else its reason: "not a usable PCX picture:
    // width -2572", ..., or for a picture of another kind "is a PNG picture, not a PCX: ...".
    std::string refusal;
};

// Reads the header from the first bytes of a file, which may be fewer than 128.
PcxHeader readPcxHeader(std::span<const std::uint8_t> fileStart);

// "PNG", "BMP", "GIF" or "JPEG" when a file's first bytes are those of such a picture, else empty:
// the usual mistake of a picture renamed .PCX rather than converted.
std::string_view otherPictureFormat(std::string_view firstBytes);
