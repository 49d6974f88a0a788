// The BIOS keyboard buffer: room for 15 keystrokes, filled by the host, read by the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace sdlmachine {

// As the BIOS stores a keystroke: a character, or 0 and the scan code of an extended key.
struct Keystroke {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;
    bool operator==(const Keystroke&) const = default;
};

inline constexpr std::size_t kKeyboardBufferSlots = 15;

// Any thread. False when the buffer is full and the keystroke is lost, as on the PC.
bool pushKeystroke(Keystroke keystroke);
std::optional<Keystroke> popKeystroke();
bool keystrokeWaiting();
void clearKeyboardBuffer();

}  // namespace sdlmachine
