// The renderer guess: the environment, the graphics devices, and one line a display in the cache.
#include "platform/sdl/renderer_guess.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/host_paths.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif
#ifdef __linux__
#include <fcntl.h>
#endif

namespace sdlhost {

namespace {

constexpr const char* kCacheName = "renderer";
constexpr std::size_t kMostDisplaysRemembered = 32;
constexpr const char* kProcessor = "processor";
constexpr const char* kGpu = "gpu";

bool environmentAsksForSoftware()
{
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (always != nullptr && always[0] != '\0' && std::string(always) != "0")
        return true;
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    return gallium != nullptr && (std::string(gallium) == "llvmpipe" || std::string(gallium) == "softpipe");
}

// Without a render node or a proprietary driver's device that this user may open, Mesa has only
// its software rasterisers to draw with.
bool noGraphicsDevice()
{
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) != 0 && name.rfind("card", 0) != 0)
            continue;
        const int fd = open(entry.path().c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) {
            close(fd);
            return false;
        }
    }
    return access("/dev/nvidiactl", R_OK | W_OK) != 0;
#else
    return false;
#endif
}

// The display this process draws on, as the cache names it: the video driver and its display.
std::string displayKey()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    std::string key = driver != nullptr ? driver : "";
    const char* display = key == "wayland" ? wayland : x11;
    key += ' ';
    key += display != nullptr ? display : "";
    // One line each: a key with a line break or a tab in it is not remembered.
    return key.find_first_of("\n\r\t") == std::string::npos ? key : std::string();
}

long long processId()
{
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
}

// The cache's lines: a display's key, a tab, and its answer.
std::vector<std::string> cachedLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return lines;
    std::ifstream in(path);
    for (std::string line; lines.size() < kMostDisplaysRemembered && std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

RendererGuess guessRenderer()
{
    if (environmentAsksForSoftware() || noGraphicsDevice())
        return RendererGuess::Processor;
    const std::string key = displayKey();
    const std::string path = cacheFilePath(kCacheName);
    if (key.empty() || path.empty())
        return RendererGuess::Unknown;
    for (const std::string& line : cachedLines(path)) {
        if (line == key + '\t' + kProcessor)
            return RendererGuess::Processor;
        if (line == key + '\t' + kGpu)
            return RendererGuess::Gpu;
    }
    return RendererGuess::Unknown;
}

void rememberRenderer(bool drawnByProcessor)
{
    const std::string key = displayKey();
    const std::string path = cacheFilePath(kCacheName);
    if (key.empty() || path.empty())
        return;
    std::ostringstream text;
    text << key << '\t' << (drawnByProcessor ? kProcessor : kGpu) << '\n';
    std::size_t kept = 1;
    for (const std::string& line : cachedLines(path))
        if (line.rfind(key + '\t', 0) != 0 && kept++ < kMostDisplaysRemembered)
            text << line << '\n';
    // Written beside and renamed over, so that two games starting at once never tear it.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string temporary = path + "." + std::to_string(processId()) + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
        if (!out.flush())
            return (void)std::filesystem::remove(temporary, error);
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
}

}  // namespace sdlhost
