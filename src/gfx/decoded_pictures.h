// The pictures loadPcx decoded lately, each beside the one read of its file it was decoded from:
// a picture follows from the bytes read alone, so a file read again with the same bytes (a
// level's background at every new game) is copied rather than decoded anew.
#pragma once

#include <cstdint>
#include <span>

namespace decoded_pictures {

// The pixels decoded from a file whose one read gave `fileBytes`, or an empty span.
std::span<const std::uint8_t> find(std::span<const std::uint8_t> fileBytes);

// Notes that `fileBytes`, the whole of what one read gave, decoded to `pixels`; the oldest of
// the few pictures kept makes way.
void remember(std::span<const std::uint8_t> fileBytes, std::span<const std::uint8_t> pixels);

}  // namespace decoded_pictures
