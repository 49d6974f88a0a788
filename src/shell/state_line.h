// The game's state as one JSON line.
#pragma once

#include <cstdint>
#include <string>

// The game's state as one JSON line, keys in a fixed order, no spaces; `tick` is the count of
// timer ticks since the game's timer was installed.
std::string stateLine(std::uint64_t tick);

// Keeps what stateLine would show now, cheaply, for keptStateLine to give as a line later.
void keepStateLine();
std::string keptStateLine(std::uint64_t tick);
