// The files a level tool reads and writes besides the game's own: opened the way the game opens
// its files (only when regular, never waiting on a FIFO), and written whole or not at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading. Null, with `problem` saying why as the game's messages say it
// ("cannot open: no such file", "not a regular file", ...), when it cannot be read.
InputFile openInputFile(const std::string& path, std::string& problem);

// Writes the bytes to a fresh file beside `path` and renames it over `path`, so that a reader
// never sees half a file and an existing file is replaced only by a complete one. False, with
// `problem` saying why, when it cannot be written.
bool writeFileWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& problem);
