// Files written whole or not at all (host side only): a reader never sees half a file, and a file
// that was there is replaced only by a complete one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to a fresh file beside `path` and renames it over `path`. False, with the errno
// value in `error`, when it cannot be written; the file that was there is then left as it was.
bool replaceFileWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, int& error);
