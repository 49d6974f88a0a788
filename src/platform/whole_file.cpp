// Whole writing through a temporary file in the same folder and a rename.
#include "platform/whole_file.h"

#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"

// Writes a temporary file beside the target, closes it and only then renames it over the target,
// so a failure on the way leaves the old file alone and removes the temporary one. The first error
// met is the one reported.
bool replaceFileWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, int& error)
{
    std::string temporary;
    const int fd = createFileBeside(path, temporary);
    if (fd < 0) {
        error = errno;
        return false;
    }
    error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        // A write may take only part: 600 of 1000 bytes leaves 400 for the next pass. EINTR
        // changes neither done nor error, so the same bytes are tried again.
        const auto written = ::write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && !replaceFile(temporary, path))
        error = errno;
    if (error != 0) {
        removeFile(temporary);
        return false;
    }
    return true;
}
