// Reading and whole writing of the level tools' own files.
#include "common/tool_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_file.h"
#include "platform/whole_file.h"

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
    int error = 0;
    if (replaceFileWhole(path, bytes, error))
        return true;
    problem = "cannot write: " + fileErrorText(error);
    return false;
}
