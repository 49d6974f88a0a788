// A recording's state lines against the replayed game's: what differs, in words.
#pragma once

#include <string>
#include <string_view>

// Empty when the two state lines agree; else what differs, as "lives 3 recorded, 2 replayed;
// ball [10,20] recorded, [11,20] replayed" (a brick by its cell, 0 to 199).
std::string stateDifference(std::string_view recorded, std::string_view replayed);
