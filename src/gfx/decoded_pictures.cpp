// The few pictures decoded last, found again by the bytes of their files.
#include "gfx/decoded_pictures.h"

#include <algorithm>
#include <array>
#include <vector>

namespace decoded_pictures {

namespace {

struct Decoded {
    std::vector<std::uint8_t> fileBytes;
    std::vector<std::uint8_t> pixels;
};

// A new game's first level and the level being played, with room for a few more.
constexpr std::size_t kKept = 4;

struct Kept {
    std::array<Decoded, kKept> pictures;
    std::size_t next = 0;  // the oldest, the next to make way
};

Kept& kept()
{
    // Never destroyed, as pictures may still be loaded while others are destroyed at exit.
    static Kept* const pictures = new Kept;
    return *pictures;
}

}  // namespace

std::span<const std::uint8_t> find(std::span<const std::uint8_t> fileBytes)
{
    for (const Decoded& picture : kept().pictures) {
        const std::vector<std::uint8_t>& bytes = picture.fileBytes;
        if (!picture.pixels.empty() && std::equal(bytes.begin(), bytes.end(), fileBytes.begin(), fileBytes.end()))
            return picture.pixels;
    }
    return {};
}

void remember(std::span<const std::uint8_t> fileBytes, std::span<const std::uint8_t> pixels)
{
    Kept& k = kept();
    Decoded& slot = k.pictures[k.next];
    k.next = (k.next + 1) % kKept;
    slot.fileBytes.assign(fileBytes.begin(), fileBytes.end());
    slot.pixels.assign(pixels.begin(), pixels.end());
}

}  // namespace decoded_pictures
