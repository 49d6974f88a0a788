// The game's own work: the blitter (a full screen, a ball), the collision query against 200
// bricks, and whole scripted games on the headless machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "base/game_state.h"
#include "base/globals.h"
#include "content.h"
#include "gfx/image.h"
#include "levels/level_set.h"
#include "long_game.h"
#include "platform/headless/headless_machine.h"
#include "platform/host/recorder.h"
#include "script.h"
#include "scripted_run.h"
#include "shell/startup.h"
#include "shell/state_line.h"
#include "world/playfield.h"
#include "world/sprite.h"

namespace {

// The shipped pictures loaded and the playfield laid out, with all 200 bricks in place; the
// benchmark skipped when they cannot be.
bool shippedPlayfield(benchmark::State& state)
{
    headless::reset();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(BRICKFALL_GAME_DIR);
    const bool loaded = loadFixedPictures() && loadLevelSet();
    if (loaded) {
        layoutPlayfield();
        gotoLevel(0);
        for (Sprite& brick : brickSprites) {
            brick.value = 1;
            brick.active = 1;
        }
    }
    std::filesystem::current_path(previous);
    if (!loaded)
        state.SkipWithError("no shipped content: build the game_content target");
    return loaded;
}

void blitFullScreen(benchmark::State& state)
{
    if (!shippedPlayfield(state))
        return;
    for (auto _ : state) {
        backgroundImage.drawImagePart(0, 0, 320, 199);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void blitBall(benchmark::State& state)
{
    if (!shippedPlayfield(state))
        return;
    for (auto _ : state) {
        ballImage.drawImage(157, 120);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// The ball in open space under 200 bricks: the query walks the whole list and finds nothing.
void findCollisionWith200Bricks(benchmark::State& state)
{
    if (!shippedPlayfield(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(findCollision(ballSprite, 157, 120));
    state.SetItemsProcessed(state.iterations());
}

// A long game on the "bench" content, run in this process as brickfall-run runs it.
void scriptedGame(benchmark::State& state)
{
    const long long ticks = state.range(0);
    const auto dir = std::filesystem::temp_directory_path() / ("brickfall-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::istringstream text(scenario::longGameScript(ticks));
    Script script;
    ScriptError error;
    std::FILE* out = std::fopen("/dev/null", "w");
    if (!scenario::writeContent("bench", dir) || !parseScript(text, script, error) || out == nullptr) {
        state.SkipWithError("cannot set the game up");
        return;
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    for (auto _ : state) {
        ScriptedRunEnd end;
        if (runScript(script, "", out, end) != 0)
            state.SkipWithError("the game failed");
        std::filesystem::remove(dir / "PALMAR.BIN");
    }
    std::filesystem::current_path(previous);
    std::fclose(out);
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * ticks);
    state.SetLabel("items are ticks");
}

// What recording costs in one second of play at speed 3 with the mouse never still: the state
// kept at each of 200 ticks, a reading that differs at each of 50 passes written to a file a line
// at a time, and a state line. The time an iteration takes is the share of a core.
void recordedSecond(benchmark::State& state)
{
    if (!shippedPlayfield(state))
        return;
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        state.SkipWithError("no temporary file");
        return;
    }
    host::recorder::begin({[file](std::string_view line) {
                               std::fwrite(line.data(), 1, line.size(), file);
                               std::fflush(file);
                           },
                           "brickfall bench", "bench", {&keepStateLine, &keptStateLine}, false});
    std::uint64_t tick = 0;
    std::uint16_t x = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 50; ++pass) {
            for (int t = 0; t < 4; ++t)
                host::recorder::tickDelivered(++tick);
            x = static_cast<std::uint16_t>((x + 2) % 640);
            host::recorder::mouseRead({0, x, 173});
        }
    }
    host::recorder::end();
    const long bytes = std::ftell(file);
    std::fclose(file);
    state.counters["bytes_a_minute"] = static_cast<double>(bytes) / (static_cast<double>(tick) / 200.0 / 60.0);
    state.SetLabel("one second of play an iteration");
}

BENCHMARK(blitFullScreen);
BENCHMARK(blitBall);
BENCHMARK(findCollisionWith200Bricks);
BENCHMARK(scriptedGame)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(recordedSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
