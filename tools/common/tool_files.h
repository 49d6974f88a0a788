// The files a level tool reads and writes outside the game's readers: opened only when they are
// regular files, so that a FIFO or a device never blocks a tool, and written whole or not at all.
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

// Opens a regular file for reading without ever waiting on it. Null, with `problem` saying why in
// plain words ("no such file", "it is a folder", "not a regular file"), when it cannot be read.
InputFile openInputFile(const std::string& path, std::string& problem);

// "it is a folder" or "not a regular file" for an existing path that is not a regular file (a
// FIFO, a device, a folder), else empty: the game's own readers must not be given such a path.
std::string notARegularFile(const std::string& path);

// Writes the bytes to a fresh file beside `path` and renames it over `path`, so that a reader
// never sees half a file and an existing file is replaced only by a complete one. False, with
// `problem` saying why, when it cannot be written.
bool writeFileWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& problem);
