// A keystroke as the BIOS keyboard buffer stores it, and the buffer's room, whichever host types.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// A character, or 0 and the scan code of an extended key.
struct Keystroke {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;
    bool operator==(const Keystroke&) const = default;
};

// The BIOS keyboard buffer holds 15 keystrokes; one more is lost.
inline constexpr std::size_t kKeyboardBufferSlots = 15;

}  // namespace host
