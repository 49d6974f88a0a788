// The DOS console on interrupt 21h: the keyboard as standard input, and standard error.
#pragma once

#include <cstdint>
#include <string_view>

// Function 0Bh: true when a character is waiting. Never waits.
bool consoleKeyWaiting();

// Function 08h: reads one character without echo, waiting (through machineIdle) until one is
// there. An extended key arrives as 0, then its scan code at the next call.
std::uint8_t consoleReadChar();

// Function 40h on handle 2: writes one line to standard error, after the program's name
// ("brickfall: ") as a host's messages begin. A write that fails is no concern of the game's.
void consoleWriteErrorLine(std::string_view line);
