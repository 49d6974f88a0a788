// The renderer guess: software OpenGL asked for by the environment, and one remembered answer a
// display in the cache, the last one winning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/host_paths.h"
#include "platform/sdl/renderer_guess.h"

namespace {

namespace fs = std::filesystem;

// Checks the guess from the environment and the answers remembered in the cache file. Before each
// test the cache home is pointed at a folder named after the process id and the two OpenGL
// variables are cleared, so a value set by one test or by the caller's shell cannot decide
// another. Afterwards the folder is removed.
class RendererGuessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(cache_);
        setenv("XDG_CACHE_HOME", cache_.c_str(), 1);
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
        unsetenv("GALLIUM_DRIVER");
    }
    void TearDown() override
    {
        unsetenv("XDG_CACHE_HOME");
        fs::remove_all(cache_);
    }
    // Gives the whole file as one string, tabs and newlines kept; a file that cannot be opened
    // gives an empty string.
    static std::string cached()
    {
        std::ifstream in(sdlhost::cacheFilePath("renderer"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    const fs::path cache_ = fs::temp_directory_path() / ("brickfall-renderer-test-" + std::to_string(getpid()));
};

TEST_F(RendererGuessTest, SoftwareOpenGlAskedForIsTheProcessor)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_EQ(sdlhost::guessRenderer(), sdlhost::RendererGuess::Processor);
    // Cleared first, so that the second answer rests on GALLIUM_DRIVER alone.
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    EXPECT_EQ(sdlhost::guessRenderer(), sdlhost::RendererGuess::Processor);
}

TEST_F(RendererGuessTest, EachDisplayIsRememberedOnceWithItsLastAnswer)
{
    setenv("DISPLAY", ":41", 1);
    sdlhost::rememberRenderer(true);
    setenv("DISPLAY", ":42", 1);
    sdlhost::rememberRenderer(true);
    // A second answer for :42 has to replace its first one and leave the line of :41 alone.
    sdlhost::rememberRenderer(false);
    const std::string text = cached();
    EXPECT_NE(text.find(":41\tprocessor\n"), std::string::npos) << text;
    EXPECT_NE(text.find(":42\tgpu\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(":42\tprocessor"), std::string::npos) << text;
    EXPECT_TRUE(fs::is_regular_file(sdlhost::cacheFilePath("renderer")));
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(sdlhost::cacheFilePath("renderer")).parent_path()),
                            fs::directory_iterator{}),
              1);  // nothing left beside it
}

}  // namespace
