// DOS file streams over the host's stdio, with the DOS text rules done here for every host.
#include "platform/dos_file.h"

#include "platform/backend_hooks.h"
#include "platform/game_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr int kDosEndOfFileMark = 0x1A;
constexpr std::uint64_t kFnvPrime = 0x100000001b3;

std::uint64_t bytesReadHash = 0xcbf29ce484222325;

void hashBytesRead(const std::uint8_t* bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        bytesReadHash = (bytesReadHash ^ bytes[i]) * kFnvPrime;
}

// Drops a final 1Ah from the file, as DOS does when a text file is opened for appending.
void dropFinalEndOfFileMark(int fd)
{
    if (lastByteOf(fd) == kDosEndOfFileMark)
        static_cast<void>(truncateFile(fd, sizeOfFile(fd) - 1));
}

// One write(2), tried again only when a signal came before anything was written.
ssize_t writeOnce(int fd, const std::uint8_t* bytes, std::size_t size)
{
    ssize_t written;
    do
        written = ::write(fd, bytes, size);
    while (written < 0 && errno == EINTR);
    return written;
}

}  // namespace

std::string fileErrorText(int error)
{
    switch (error) {
    case kNotARegularFile:
        return "not a regular file";
    case kSymbolicLink:
        return "a symbolic link";
    case kOutsideGameDirectory:
        return "outside the game directory";
    case ENOENT:
        return "no such file";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EISDIR:
        return "it is a folder";
    default: {
        std::string text = std::strerror(error);  // "No space left on device"
        if (!text.empty())
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
    }
}

std::string openFailureText(int error)
{
    if (error == kNotARegularFile)
        return fileErrorText(error);
    if (error == kOutsideGameDirectory)
        return "leads outside the game directory; a pack's files stay in its own folder";
    return error == EISDIR ? "a folder, not a regular file" : "cannot open: " + fileErrorText(error);
}

namespace {

// A path the game names in its game directory, not a file that a tool names in full.
bool isInGameDirectoryPath(std::string_view dosPath)
{
    const bool drive = dosPath.size() >= 2 && dosPath[1] == ':';
    return !dosPath.empty() && dosPath.front() != '\\' && dosPath.front() != '/' && !drive;
}

// Why a file that lies outside the game directory is not opened: what is no regular file is still
// said as such, without opening it.
int outsideFailure(const std::string& hostPath)
{
    std::error_code error;
    const std::filesystem::file_status about = std::filesystem::status(pathOf(hostPath), error);
    return error || std::filesystem::is_regular_file(about) ? kOutsideGameDirectory
           : std::filesystem::is_directory(about)           ? EISDIR
                                                            : kNotARegularFile;
}

}  // namespace

bool DosFile::open(std::string_view dosPath, std::string_view mode)
{
    close();
    error_ = 0;
    const bool appending = mode == "a+t";
    const std::string hostPath = appending ? hostPathForWriting(dosPath) : hostPathOf(dosPath);
    hostPath_ = hostPath;
    int fd = -1;
    if (hostPath.empty())
        error_ = ENOENT;
    // Checked at every open, not once at start-up: a link of the pack's swapped in meanwhile still
    // reads nothing outside.
    else if (!appending && isInGameDirectoryPath(dosPath) && !staysInGameDirectory(dosPath, hostPath))
        error_ = outsideFailure(hostPath);
    else if (appending)
        fd = openForAppendingHere(hostPath, error_);
    else if (mode == "rb" || mode == "rt")
        fd = openRegularFile(hostPath, O_RDONLY, error_);
    else
        error_ = EINVAL;
    if (fd >= 0) {
        if (appending)
            dropFinalEndOfFileMark(fd);
        stream_ = ::fdopen(fd, appending ? "a+b" : "rb");
        if (stream_ == nullptr) {
            error_ = errno;
            ::close(fd);
        }
    }
    text_ = mode != "rb";
    textEnded_ = false;
    pending_ = kNothingPending;
    machineNoteFileOpen(dosPath, mode, stream_ != nullptr);
    return stream_ != nullptr;
}

std::uint64_t dosFileBytesReadHash() { return bytesReadHash; }

bool DosFile::openInsideGameDirectory(std::string_view dosPath, std::string_view mode)
{
    if (isInGameDirectoryPath(dosPath))
        return open(dosPath, mode);
    close();
    hostPath_ = hostPathOf(dosPath);
    error_ = outsideFailure(hostPath_);
    machineNoteFileOpen(dosPath, mode, false);
    return false;
}

std::string DosFile::folder() const
{
    const std::size_t slash = hostPath_.rfind('/');
    if (slash == std::string::npos)
        return "the current directory";
    return slash == 0 ? "/" : hostPath_.substr(0, slash);
}

int DosFile::rawGetChar()
{
    const int c = std::fgetc(stream_);
    if (c == EOF)
        return kEndOfFile;
    const auto byte = static_cast<std::uint8_t>(c);
    hashBytesRead(&byte, 1);
    return c;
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
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream_);
    hashBytesRead(buffer.data(), got);
    return got;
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

std::int64_t DosFile::size() const
{
    return stream_ == nullptr ? -1 : sizeOfFile(::fileno(stream_));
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
    // Straight to the descriptor: the stream buffers nothing of a file that is written.
    std::fflush(stream_);
    const int fd = ::fileno(stream_);
    const auto size = static_cast<ssize_t>(stored.size());
    const ssize_t written = writeOnce(fd, stored.data(), stored.size());
    if (written == size)
        return bytes.size();
    if (written < 0) {
        error_ = errno;
        return 0;
    }
    // Cut short, by a full disk or a size limit: the rest, written now, fails and says why (or,
    // rarely, completes the bytes where they end). Else the file goes back to its length before.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);  // appending: where this write ended
    const ssize_t rest = writeOnce(fd, stored.data() + written, stored.size() - static_cast<std::size_t>(written));
    if (rest == size - written && ::lseek(fd, 0, SEEK_CUR) == end + rest)
        return bytes.size();
    error_ = rest < 0 ? errno : EIO;
    if (end >= written)
        static_cast<void>(truncateFile(fd, end - written));
    return 0;
}

void DosFile::close()
{
    if (stream_ != nullptr)
        std::fclose(stream_);
    stream_ = nullptr;
}
