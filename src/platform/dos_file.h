// DOS file streams on DOS paths, with the DOS text rules applied on every host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"


// The error in plain words for a one-line message: "no such file", "permission denied", "it is a
// folder", "not a regular file", "no space left on device", ...
std::string fileErrorText(int error);

// A failed open as a message says it: "cannot open: no such file", "a folder, not a regular
// file", or "not a regular file".
std::string openFailureText(int error);

// A running hash (64-bit FNV-1a) of every byte read from a file so far, in the order read: taken
// when the game's timer starts, it stands for the content the game started on.
std::uint64_t dosFileBytesReadHash();

class DosFile {
public:
    static constexpr int kEndOfFile = -1;

    DosFile() = default;
    ~DosFile() { close(); }
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Modes "rb" (raw reading), "rt" (text reading: CR LF reads as LF, 1Ah ends the file) and
    // "a+t" (text appending: created if missing, a final 1Ah dropped at opening, LF written as
    // CR LF, every write at the end; a symbolic link in its place is refused, never followed).
    // False when the file cannot be opened, or is no regular file. A relative path to read is the
    // game directory's, and is refused before anything is opened when ".." or a link leads it out
    // of the game directory (or its fallback); an absolute one is a file a tool names in full.
    bool open(std::string_view dosPath, std::string_view mode);

    // The same for a path that a shared file gave (a level's background): an absolute one is
    // refused too.
    bool openInsideGameDirectory(std::string_view dosPath, std::string_view mode);
    bool isOpen() const { return stream_ != nullptr; }

    // Why the last open or write failed, in plain words ("no such file", "it is a folder").
    std::string failure() const { return fileErrorText(error_); }
    // Why the last open failed, as a load failure says it (openFailureText).
    std::string openFailure() const { return openFailureText(error_); }
    // The folder of the host where the last open looked for the file, for a message: "data/x",
    // or "the current directory".
    std::string folder() const;
    // The last open for appending found a symbolic link in the file's place.
    bool refusedSymbolicLink() const { return error_ == kSymbolicLink; }

    // The next character, 0 to 255, or kEndOfFile.
    int getChar();

    // Reads up to buffer.size() bytes; returns how many were read.
    std::size_t read(std::span<std::uint8_t> buffer);

    // fseek from the start or from the end; false when the position cannot be set.
    bool seekFromStart(std::int32_t offset);
    bool seekFromEnd(std::int32_t offset);

    // The file's size in bytes, or -1 when it is not open.
    std::int64_t size() const;

    // Writes the bytes (in text mode each LF as CR LF) with one write to the file, whole or not at
    // all: a write cut short (a full disk) is undone. Returns bytes.size(), or 0.
    std::size_t write(std::span<const std::uint8_t> bytes);

    void close();

private:
    int rawGetChar();

    std::FILE* stream_ = nullptr;
    std::string hostPath_;  // of the last open
    int error_ = 0;  // of the last open or write
    bool text_ = false;
    bool textEnded_ = false;  // a 1Ah was read
    static constexpr int kNothingPending = -2;
    int pending_ = kNothingPending;  // a character read ahead after a CR, if any
};
