// DOS file streams over the host's stdio, with the DOS text rules done here for every host.
#include "platform/dos_file.h"

#include "platform/backend_hooks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr int kDosEndOfFileMark = 0x1A;

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The name under which `component` exists in `directory`: itself, else the first entry that
// matches it without regard to case, else itself (a file about to be created).
std::string matchComponent(const std::filesystem::path& directory, const std::string& component)
{
    std::error_code error;
    if (component == "." || component == ".." || std::filesystem::exists(directory / component, error))
        return component;
    const std::filesystem::path where = directory.empty() ? std::filesystem::path(".") : directory;
    for (auto it = std::filesystem::directory_iterator(where, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (sameIgnoringCase(name, component))
            return name;
    }
    return component;
}

// Drops a final 1Ah from an existing file, as DOS does when a text file is opened for appending.
void dropFinalEndOfFileMark(const std::string& hostPath)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(hostPath, error);
    if (error || size == 0)
        return;
    std::FILE* probe = std::fopen(hostPath.c_str(), "rb");
    if (probe == nullptr)
        return;
    const bool marked = std::fseek(probe, -1, SEEK_END) == 0 && std::fgetc(probe) == kDosEndOfFileMark;
    std::fclose(probe);
    if (marked)
        std::filesystem::resize_file(hostPath, size - 1, error);
}

}  // namespace

std::string hostPathOf(std::string_view dosPath)
{
    std::filesystem::path result;
    std::size_t start = 0;
    if (!dosPath.empty() && (dosPath.front() == '\\' || dosPath.front() == '/')) {
        result = "/";
        start = 1;
    }
    while (start <= dosPath.size()) {
        std::size_t end = dosPath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = dosPath.size();
        const std::string component(dosPath.substr(start, end - start));
        if (!component.empty())
            result /= matchComponent(result, component);
        start = end + 1;
    }
    return result.string();
}

bool DosFile::open(std::string_view dosPath, std::string_view mode)
{
    close();
    const std::string hostPath = hostPathOf(dosPath);
    std::error_code error;
    if (hostPath.empty() || std::filesystem::is_directory(hostPath, error)) {
        machineNoteFileOpen(dosPath, mode, false);
        return false;
    }
    if (mode == "rb" || mode == "rt") {
        stream_ = std::fopen(hostPath.c_str(), "rb");
        text_ = mode == "rt";
    } else if (mode == "a+t") {
        dropFinalEndOfFileMark(hostPath);
        stream_ = std::fopen(hostPath.c_str(), "a+b");
        text_ = true;
        // Unbuffered, so that each write() below reaches the file as one write.
        if (stream_ != nullptr)
            std::setvbuf(stream_, nullptr, _IONBF, 0);
    }
    textEnded_ = false;
    pending_ = kNothingPending;
    machineNoteFileOpen(dosPath, mode, stream_ != nullptr);
    return stream_ != nullptr;
}

int DosFile::rawGetChar()
{
    const int c = std::fgetc(stream_);
    return c == EOF ? kEndOfFile : c;
}

int DosFile::getChar()
{
    if (stream_ == nullptr)
        return kEndOfFile;
    if (!text_)
        return rawGetChar();
    if (textEnded_)
        return kEndOfFile;
    int c;
    if (pending_ != kNothingPending) {
        c = pending_;
        pending_ = kNothingPending;
    } else {
        c = rawGetChar();
    }
    if (c == '\r') {
        const int after = rawGetChar();
        if (after == '\n')
            c = '\n';
        else
            pending_ = after;  // a lone CR is an ordinary character
    }
    if (c == kDosEndOfFileMark) {
        textEnded_ = true;
        return kEndOfFile;
    }
    return c;
}

std::size_t DosFile::read(std::span<std::uint8_t> buffer)
{
    if (stream_ == nullptr)
        return 0;
    return std::fread(buffer.data(), 1, buffer.size(), stream_);
}

bool DosFile::readToEnd(std::vector<std::uint8_t>& bytes, std::size_t limit)
{
    bytes.clear();
    if (stream_ == nullptr)
        return false;
    // Blocks that double in size, up to one byte past the limit, which tells a file too long.
    std::size_t block = 64 * 1024;
    for (;;) {
        const std::size_t had = bytes.size();
        const std::size_t wanted = std::min(block, limit + 1 - had);
        bytes.resize(had + wanted);
        const std::size_t got = std::fread(bytes.data() + had, 1, wanted, stream_);
        bytes.resize(had + got);
        if (got < wanted || bytes.size() > limit)
            break;
        block *= 2;
    }
    if (std::ferror(stream_) != 0 || bytes.size() > limit) {
        bytes.clear();
        return false;
    }
    return true;
}

bool DosFile::seekFromStart(std::int32_t offset)
{
    pending_ = kNothingPending;
    textEnded_ = false;
    return stream_ != nullptr && std::fseek(stream_, offset, SEEK_SET) == 0;
}

bool DosFile::seekFromEnd(std::int32_t offset)
{
    pending_ = kNothingPending;
    textEnded_ = false;
    return stream_ != nullptr && std::fseek(stream_, offset, SEEK_END) == 0;
}

std::size_t DosFile::write(std::span<const std::uint8_t> bytes)
{
    if (stream_ == nullptr)
        return 0;
    std::vector<std::uint8_t> stored;
    stored.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        if (text_ && b == '\n')
            stored.push_back('\r');
        stored.push_back(b);
    }
    const std::size_t written = std::fwrite(stored.data(), 1, stored.size(), stream_);
    return written == stored.size() ? bytes.size() : 0;
}

void DosFile::close()
{
    if (stream_ != nullptr)
        std::fclose(stream_);
    stream_ = nullptr;
}
