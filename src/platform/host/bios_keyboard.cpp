// The keyboard buffer and the two reads of an extended key.
#include "platform/host/bios_keyboard.h"

namespace host {

// Queues whole keystrokes and hands them out a character at a time. An extended key leaves the
// queue at its first read, and scanCodeDue_ carries its second half to the next one, ahead of any
// keystroke queued behind it.
bool BiosKeyboard::push(Keystroke keystroke)
{
    if (keystrokes_.size() >= slots_)
        return false;
    keystrokes_.push_back(keystroke);
    return true;
}

std::optional<std::uint8_t> BiosKeyboard::readChar()
{
    if (scanCodeDue_) {
        const std::uint8_t scanCode = *scanCodeDue_;
        scanCodeDue_.reset();
        return scanCode;
    }
    if (keystrokes_.empty())
        return std::nullopt;
    const Keystroke keystroke = keystrokes_.front();
    keystrokes_.pop_front();
    // The left arrow {0, 75} reads as 0 now and 75 at the next call; its slot is already free in
    // between.
    if (keystroke.character == 0)
        scanCodeDue_ = keystroke.scanCode;
    return keystroke.character;
}

std::optional<Keystroke> BiosKeyboard::nextKeystroke() const
{
    if (scanCodeDue_ || keystrokes_.empty())
        return std::nullopt;
    return keystrokes_.front();
}

std::size_t BiosKeyboard::charsWaiting() const
{
    std::size_t chars = scanCodeDue_ ? 1 : 0;
    for (const Keystroke& keystroke : keystrokes_)
        chars += keystroke.character == 0 ? 2 : 1;
    return chars;
}

}  // namespace host
