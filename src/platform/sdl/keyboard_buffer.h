// The BIOS keyboard buffer of the SDL machine: the PC kit's, filled by the host, read by the console.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/keystroke.h"

namespace sdlmachine {

using host::kKeyboardBufferSlots;
using host::Keystroke;

// Any thread. False when the buffer is full and the keystroke is lost, as on the PC.
bool pushKeystroke(Keystroke keystroke);
void clearKeyboardBuffer();

// The console's side, on the machine thread: see host::BiosKeyboard. `begun`, when given, is set
// to the keystroke whose first character was read, if one was.
bool keyboardCharWaiting();
std::optional<std::uint8_t> readKeyboardChar(std::optional<Keystroke>* begun = nullptr);

}  // namespace sdlmachine
