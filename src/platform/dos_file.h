// DOS file streams on DOS paths, with the DOS text rules applied on every host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A DOS path ("data\STATUS.PCX", any letter case) as a path of the host: each component is
// matched exactly first, then without regard to case; components that match nothing stand as
// written. A leading backslash or slash makes the path absolute.
std::string hostPathOf(std::string_view dosPath);

class DosFile {
public:
    static constexpr int kEndOfFile = -1;

    DosFile() = default;
    ~DosFile() { close(); }
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Modes "rb" (raw reading), "rt" (text reading: CR LF reads as LF, 1Ah ends the file) and
    // "a+t" (text appending: created if missing, a final 1Ah dropped at opening, LF written as
    // CR LF, every write at the end). False when the file cannot be opened.
    bool open(std::string_view dosPath, std::string_view mode);
    bool isOpen() const { return stream_ != nullptr; }

    // The next character, 0 to 255, or kEndOfFile.
    int getChar();

    // Reads up to buffer.size() bytes; returns how many were read.
    std::size_t read(std::span<std::uint8_t> buffer);

    // Reads the raw bytes from here to the end of the file into `bytes`, in as few reads as the
    // host allows. False, with `bytes` empty, when there are more than `limit` or the read fails.
    bool readToEnd(std::vector<std::uint8_t>& bytes, std::size_t limit);

    // fseek from the start or from the end; false when the position cannot be set.
    bool seekFromStart(std::int32_t offset);
    bool seekFromEnd(std::int32_t offset);

    // Writes the bytes (in text mode each LF as CR LF) with one write to the file; returns how
    // many of the given bytes were stored.
    std::size_t write(std::span<const std::uint8_t> bytes);

    void close();

private:
    int rawGetChar();

    std::FILE* stream_ = nullptr;
    bool text_ = false;
    bool textEnded_ = false;  // a 1Ah was read
    static constexpr int kNothingPending = -2;
    int pending_ = kNothingPending;  // a character read ahead after a CR, if any
};
