// A keystroke as the BIOS keyboard buffer stores it, whichever host typed it.
#pragma once

#include <cstdint>

namespace host {

// A character, or 0 and the scan code of an extended key.
struct Keystroke {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;
    bool operator==(const Keystroke&) const = default;
};

}  // namespace host
