// A private working directory for a fuzz target: made once, the current directory from then on.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

inline std::filesystem::path& fuzzDirectory()
{
    static std::filesystem::path directory;
    return directory;
}

// Where the directory is made: in memory (/dev/shm) where the system has it, so that the files
// an input is written to cost no disk work; else the temporary folder.
inline std::filesystem::path fuzzDirectoryParent()
{
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Makes the directory (with a data/ inside), enters it, and removes it again at exit.
inline void enterFuzzDirectory(const char* name)
{
    std::string pattern = (fuzzDirectoryParent() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("cannot make the fuzz directory");
        std::abort();
    }
    fuzzDirectory() = pattern;
    std::filesystem::create_directory("data");
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(fuzzDirectory(), error);
    });
}

inline void writeFuzzFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(name);
        std::abort();
    }
}
