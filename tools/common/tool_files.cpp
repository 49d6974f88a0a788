// Careful reading and whole writing of the level tools' own files.
#include "common/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Opens regular files for reading and replaces files by way of a temporary one, turning system
// errors into short plain phrases. openInputFile hands the open file over to its caller, while
// writeFileWhole finishes with its own before it returns. Both set `problem` only when they fail.
std::string errorText(int error)
{
    if (error == ENOENT)
        return "no such file";
    if (error == EISDIR)
        return "it is a folder";
    if (error == EACCES)
        return "permission denied";
    return std::strerror(error);
}

}  // namespace

InputFile openInputFile(const std::string& path, std::string& problem)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer; a regular file then reads
    // as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open: " + errorText(errno);
        return nullptr;
    }
    // Zeroed, so that when fstat fails the message below is chosen from known fields and says "not
    // a regular file".
    struct stat about {};
    if (::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
        problem = S_ISDIR(about.st_mode) ? "cannot open: it is a folder" : "cannot open: not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the FILE owns the descriptor and closes it; only when fdopen fails is it closed
    // by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        problem = "cannot open: " + errorText(errno);
        ::close(fd);
    }
    return InputFile(file);
}

std::string notARegularFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A path that is missing or cannot be examined gives an empty answer too, so empty does not
    // promise that the file opens.
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return {};
    return std::filesystem::is_directory(status) ? "it is a folder" : "not a regular file";
}

bool writeFileWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& problem)
{
    // Made beside the target because rename works only within one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        problem = "cannot write: " + errorText(errno);
        return false;
    }
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        // A write may take fewer bytes than asked, so `done` moves on by what was taken; an
        // interrupted call leaves `error` at 0 and is tried again.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    // The permissions of a file that fopen makes, under the user's umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkstemp gives access to the owner alone; under a umask of 022 this makes it 0644.
    if (error == 0 && ::fchmod(fd, 0666 & ~mask) != 0)
        error = errno;
    // Some write errors show only at close, so this comes before the rename.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        problem = "cannot write: " + errorText(error);
        return false;
    }
    return true;
}
