// The host's file system calls that differ between POSIX and Windows, on UTF-8 paths: one file
// for each (file_system_posix.cpp, file_system_windows.cpp), chosen by the build.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Why a file cannot be used: an errno value, kNotARegularFile, kSymbolicLink (a file written in
// place is never one: a shared pack could point it anywhere), or kOutsideGameDirectory (a path
// read that leads out of the game directory).
inline constexpr int kNotARegularFile = -1;
inline constexpr int kSymbolicLink = -2;
inline constexpr int kOutsideGameDirectory = -3;

// A UTF-8 path as the standard library's path. (MinGW's takes a plain string in the ANSI code
// page, while it gives its string() back in UTF-8.)
inline std::filesystem::path pathOf(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A new or emptied file for binary writing, as fopen(path, "wb") on UTF-8 paths; or nullptr.
std::FILE* createFileForWriting(const std::string& path);

// A file created here for binary writing, never one that was there (fopen(path, "wbx")); or
// nullptr with errno set (EEXIST when something is there already).
std::FILE* createNewFileForWriting(const std::string& path);

// Opens a file of the host with open(2) `flags` (O_RDONLY, or O_RDWR | O_CREAT | O_APPEND),
// without ever blocking (a FIFO or a device would) and only when it is a regular file: a device
// name such as CON or NUL on Windows, a folder, a FIFO are refused; a symbolic link to a regular
// file is fine. A binary descriptor, or -1 with `error` set.
int openRegularFile(const std::string& hostPath, int flags, int& error);

// Whether something exists at the host path, followed through links.
bool hostPathExists(const std::string& path);

// Opens a regular file for reading and appending, made if missing, as openRegularFile does, but
// never through a symbolic link in its place (error kSymbolicLink).
int openForAppendingHere(const std::string& hostPath, int& error);

// The names in a folder ("" for the current one), "." and ".." left out, each given to `visit`.
// False when the folder cannot be read.
bool forEachFolderEntry(const std::string& folder, const std::function<void(std::string_view)>& visit);

// The last byte of an open file, or -1 when it is empty or cannot be read.
int lastByteOf(int fd);

// Cuts the open file to `size` bytes; false when it cannot.
bool truncateFile(int fd, std::int64_t size);

// The size of the open file, or -1.
std::int64_t sizeOfFile(int fd);

// The folder this program was started from, or "" when the host does not tell.
std::string programFolder();

// Creates a new file, binary, for writing, named `path` followed by a unique ending, with the
// permissions a new file gets; its descriptor and its name in `created`, or -1 with errno set.
int createFileBeside(const std::string& path, std::string& created);

// Puts `from` in the place of `to`, replacing a file there in one step; false with errno set.
bool replaceFile(const std::string& from, const std::string& to);

// Removes a file; false when it cannot.
bool removeFile(const std::string& path);

// Creates a new folder that only this user may enter, named `path` followed by a unique ending;
// its name, or "" with errno set.
std::string createPrivateFolder(const std::string& path);
