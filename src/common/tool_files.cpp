// Reading and whole writing of the level tools' own files.
#include "common/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_file.h"

InputFile openInputFile(const std::string& path, std::string& problem)
{
    int error = 0;
    const int fd = openRegularFile(path, O_RDONLY, error);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (fd >= 0 && file == nullptr) {
        error = errno;
        ::close(fd);
    }
    if (file == nullptr)
        problem = openFailureText(error);
    return InputFile(file);
}

bool writeFileWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& problem)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        problem = "cannot write: " + fileErrorText(errno);
        return false;
    }
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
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
    if (error == 0 && ::fchmod(fd, 0666 & ~mask) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        problem = "cannot write: " + fileErrorText(error);
        return false;
    }
    return true;
}
