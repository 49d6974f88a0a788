// The BIOS keyboard buffer and DOS's reading of it: keystrokes in their slots, an extended key
// read as a 0 and then its scan code. Every machine's console reads its keys through one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/host/keystroke.h"

namespace host {

class BiosKeyboard {
public:
    // The PC's 15 slots, or `slots`; a keystroke typed into a full buffer is lost, as on the PC.
    BiosKeyboard() = default;
    explicit BiosKeyboard(std::size_t slots) : slots_(slots) {}

    // False when the buffer is full and the keystroke is lost.
    bool push(Keystroke keystroke);

    // Function 0Bh: a character is there to read.
    bool charWaiting() const { return scanCodeDue_.has_value() || !keystrokes_.empty(); }

    // Function 08h without its wait: the next character, nullopt when none is there. An extended
    // key gives 0, and its scan code at the next call.
    std::optional<std::uint8_t> readChar();

    // The keystroke whose first character the next readChar() gives: none while an extended key's
    // scan code is due or the buffer is empty. A recording takes keystrokes whole.
    std::optional<Keystroke> nextKeystroke() const;

    // The characters still to be read: an extended key counts twice, its half still due once.
    std::size_t charsWaiting() const;

    // Empties the buffer; the scan code of an extended key whose 0 was read stays due, as DOS
    // holds it apart from the BIOS's buffer.
    void clear() { keystrokes_.clear(); }

private:
    std::size_t slots_ = kKeyboardBufferSlots;
    std::deque<Keystroke> keystrokes_;
    std::optional<std::uint8_t> scanCodeDue_;
};

}  // namespace host
