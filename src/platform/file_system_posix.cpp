// The host's file system on POSIX: open(2) without blocking, stat, readdir.
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

int openRegularFile(const std::string& hostPath, int flags, int& error)
{
    const int fd = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat about {};
    if (::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
        error = S_ISDIR(about.st_mode) ? EISDIR : kNotARegularFile;
        ::close(fd);
        return -1;
    }
    // Reads and writes of a regular file wait for the disk as usual. F_SETFL takes only the status
    // flags (O_APPEND here) of `flags`, so they need not be asked for first.
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

int openForAppendingHere(const std::string& hostPath, int& error)
{
    const int fd = openRegularFile(hostPath, O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW, error);
    struct stat about {};
    if (fd < 0 && error == ELOOP && ::lstat(hostPath.c_str(), &about) == 0 && S_ISLNK(about.st_mode))
        error = kSymbolicLink;
    return fd;
}

bool hostPathExists(const std::string& path)
{
    struct stat about {};
    return ::stat(path.c_str(), &about) == 0;
}

// Plain readdir: a path is looked up for every file the game or the checker opens.
bool forEachFolderEntry(const std::string& folder, const std::function<void(std::string_view)>& visit)
{
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr)
        return false;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            visit(name);
    }
    ::closedir(entries);
    return true;
}

int lastByteOf(int fd)
{
    struct stat about {};
    unsigned char last = 0;
    if (::fstat(fd, &about) == 0 && about.st_size > 0 && ::pread(fd, &last, 1, about.st_size - 1) == 1)
        return last;
    return -1;
}

bool truncateFile(int fd, std::int64_t size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }

std::int64_t sizeOfFile(int fd)
{
    struct stat about {};
    return ::fstat(fd, &about) == 0 ? about.st_size : -1;
}

std::string programFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

int createFileBeside(const std::string& path, std::string& created)
{
    created = path + ".XXXXXX";
    const int fd = ::mkstemp(created.data());
    if (fd < 0)
        return -1;
    // The permissions of a file that fopen makes, under the user's umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(created.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

bool replaceFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

std::string createPrivateFolder(const std::string& path)
{
    std::string created = path + "XXXXXX";
    return ::mkdtemp(created.data()) != nullptr ? created : std::string();
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::FILE* createFileForWriting(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

std::FILE* createNewFileForWriting(const std::string& path) { return std::fopen(path.c_str(), "wbx"); }
