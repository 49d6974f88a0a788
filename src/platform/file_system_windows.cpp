// The host's file system on Windows: UTF-8 paths through the wide-character calls, files opened
// with CreateFileW and handed to the C runtime as binary descriptors.
#include "platform/file_system.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/windows_text.h"

namespace {

int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// A device of DOS's names (CON, NUL, AUX, PRN, COM1, LPT1, ...), which Windows finds in every
// folder and with any extension: never opened, as opening one may wait or reach a port.
bool isDeviceName(std::string_view path)
{
    std::string_view name = path.substr(path.find_last_of("\\/:") + 1);
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    std::string upper;
    for (const char c : name)
        upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (upper == "CON" || upper == "NUL" || upper == "AUX" || upper == "PRN" || upper == "CONIN$" || upper == "CONOUT$")
        return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
           upper[3] <= '9';
}

// Windows drops spaces and dots at the end of a name ("LEVEL1.PCX   " opens LEVEL1.PCX); such a
// name names no file, as on every other host.
bool endsInSpaceOrDot(std::string_view path)
{
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part != "." && part != ".." && !part.empty() && (part.back() == ' ' || part.back() == '.'))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

int openForAppendingHere(const std::string& hostPath, int& error)
{
    // A symbolic link or junction is a reparse point: never written through.
    const DWORD attributes = ::GetFileAttributesW(widePath(hostPath).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        error = kSymbolicLink;
        return -1;
    }
    return openRegularFile(hostPath, O_RDWR | O_CREAT | O_APPEND, error);
}

int openRegularFile(const std::string& hostPath, int flags, int& error)
{
    if (isDeviceName(hostPath)) {
        error = kNotARegularFile;
        return -1;
    }
    if (endsInSpaceOrDot(hostPath)) {
        error = ENOENT;
        return -1;
    }
    const std::wstring path = widePath(hostPath);
    // A folder is told apart first: CreateFileW opens none without backup semantics.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = EISDIR;
        return -1;
    }
    const bool writing = (flags & O_RDWR) != 0;
    // Opening never blocks on Windows; a device (CON, NUL, COM1, a pipe) is refused after it.
    HANDLE handle = ::CreateFileW(path.c_str(), writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  (flags & O_CREAT) != 0 ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = errnoOf(::GetLastError());
        return -1;
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        error = kNotARegularFile;
        return -1;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                     _O_BINARY | (writing ? _O_RDWR : _O_RDONLY) | (flags & O_APPEND ? _O_APPEND : 0));
    if (fd < 0) {
        error = errno;
        ::CloseHandle(handle);
    }
    return fd;
}

bool hostPathExists(const std::string& path)
{
    return ::GetFileAttributesW(widePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool forEachFolderEntry(const std::string& folder, const std::function<void(std::string_view)>& visit)
{
    std::wstring pattern = widePath(folder.empty() ? std::string(".") : folder);
    pattern += L"\\*";
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        const std::string name = utf8Of(entry.cFileName);
        if (name != "." && name != "..")
            visit(name);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return true;
}

int lastByteOf(int fd)
{
    const std::int64_t size = sizeOfFile(fd);
    unsigned char last = 0;
    if (size <= 0)
        return -1;
    const std::int64_t at = ::_telli64(fd);
    const bool read = ::_lseeki64(fd, size - 1, SEEK_SET) == size - 1 && ::_read(fd, &last, 1) == 1;
    ::_lseeki64(fd, at, SEEK_SET);
    return read ? last : -1;
}

bool truncateFile(int fd, std::int64_t size) { return ::_chsize_s(fd, size) == 0; }

std::int64_t sizeOfFile(int fd)
{
    struct _stat64 about {};
    return ::_fstat64(fd, &about) == 0 ? about.st_size : -1;
}

std::string programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return utf8Of(std::wstring_view(path).substr(0, path.find_last_of(L"\\/")));
}

int createFileBeside(const std::string& path, std::string& created)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        created = path + "." + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64() + attempt);
        const int fd = ::_wopen(widePath(created).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool replaceFile(const std::string& from, const std::string& to)
{
    if (::MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errnoOf(::GetLastError());
    return false;
}

bool removeFile(const std::string& path) { return ::DeleteFileW(widePath(path).c_str()) != 0; }

std::string createPrivateFolder(const std::string& path)
{
    // A folder in the user's own temporary folder is the user's alone by its inherited rights.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string created =
            path + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64() + attempt);
        if (::CreateDirectoryW(widePath(created).c_str(), nullptr))
            return created;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            errno = errnoOf(::GetLastError());
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

std::FILE* createFileForWriting(const std::string& path) { return ::_wfopen(widePath(path).c_str(), L"wb"); }

// The C library's fopen may not know "x": the exclusive create is open's.
std::FILE* createNewFileForWriting(const std::string& path)
{
    const int fd = ::_wopen(widePath(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::_fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::_close(fd);
        errno = error;
    }
    return file;
}
