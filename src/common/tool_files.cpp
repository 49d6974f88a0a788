// Reading and whole writing of the level tools' own files.
#include "common/tool_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_file.h"

InputFile openInputFile(const std::string& path, std::string& problem)
{
    int error = 0;
    const int fd = openRegularFile(path, O_RDONLY, error);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    // When fdopen fails the descriptor is still ours to close, and errno is kept first because
    // close may change it; once it succeeds, closing the FILE closes both.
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
    std::string temporary;
    const int fd = createFileBeside(path, temporary);
    if (fd < 0) {
        problem = "cannot write: " + fileErrorText(errno);
        return false;
    }
    int error = 0;
    // A write may take only part of the bytes, so each pass goes on from done; an interrupted one
    // leaves error at 0 and is tried again.
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    // Closing can report a write that failed late, so it comes before the rename; an earlier error
    // is kept.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && !replaceFile(temporary, path))
        error = errno;
    if (error != 0) {
        removeFile(temporary);
        problem = "cannot write: " + fileErrorText(error);
        return false;
    }
    return true;
}
