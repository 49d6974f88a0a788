// The BIOS keyboard buffer: room for 15 keystrokes, filled by the host, read by the console.
#pragma once

#include <optional>

#include "platform/host/keystroke.h"

namespace sdlmachine {

using host::kKeyboardBufferSlots;
using host::Keystroke;

// Any thread. False when the buffer is full and the keystroke is lost, as on the PC.
bool pushKeystroke(Keystroke keystroke);
std::optional<Keystroke> popKeystroke();
bool keystrokeWaiting();
void clearKeyboardBuffer();

}  // namespace sdlmachine
