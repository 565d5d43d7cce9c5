// Start-up to the main menu, headless: the boot function (classes, resources, the preference store, the
// services and the level) and the frames until the menu is up. The loading screen's logo holds the menu
// back for a fixed 2.5 seconds of game time; here the clock moves by whole frames, so that wait costs only
// the frames' own work, and what is timed is the loading work itself. Target: under 0.3 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Boot.h"
#include "ScreenStates.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"

namespace {
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

void BootToMainMenu(benchmark::State& state) {
    const fs::path dataDir =
        fs::temp_directory_path() / ("ginrummy-boot-bench-" + std::to_string(::getpid()));
    double bootSeconds = 0, menuSeconds = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        BootOptions options;
        options.assetRoots = {GINRUMMY_ASSETS_DIR, GINRUMMY_GENERATED_ASSETS_DIR};
        options.dataDir = dataDir;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        BootResult booted = bootGame(std::move(options));
        if (!booted.world) {
            state.SkipWithError(booted.error.c_str());
            break;
        }
        const auto booted_at = std::chrono::steady_clock::now();
        platform::headless::Driver driver(*booted.world, kFrame);
        const long framesBefore = booted.world->time().frameCount;
        std::string error;
        if (!reachMenu(driver, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const auto menu = std::chrono::steady_clock::now();
        bootSeconds += std::chrono::duration<double>(booted_at - start).count();
        menuSeconds += std::chrono::duration<double>(menu - booted_at).count();
        frames += static_cast<double>(booted.world->time().frameCount - framesBefore);
        state.PauseTiming();
        booted.world.reset();
        state.ResumeTiming();
    }
    fs::remove_all(dataDir);
    const double runs = static_cast<double>(state.iterations());
    state.counters["boot_ms"] = bootSeconds * 1000 / runs;
    state.counters["menu_frames_ms"] = menuSeconds * 1000 / runs;
    state.counters["frames"] = frames / runs;
}
BENCHMARK(BootToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

BENCHMARK_MAIN();
