// One frame of the real card table drawn with SDL's software renderer, and the same frame's update
// without drawing. The game is booted as the program boots it and played to the middle of a round: the
// human's ten cards face up in the fan, the computer's ten face down, 31 on the stock and the up-card on
// the discard pile, the seats, the buttons and the table's texts (the human's turn, so the picture holds
// still between frames).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BaseGameRule.h"
#include "Boot.h"
#include "HumanPolicy.h"
#include "ScreenStates.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/sdl/OffscreenView.h"

namespace {
using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// The table at 1280x720, drawn offscreen, caches warm, waiting for the human's first draw.
struct Table {
    std::unique_ptr<World> world;
    sdl::OffscreenView* view = nullptr;

    Table() {
        BootOptions options;
        options.assetRoots = {GINRUMMY_ASSETS_DIR, GINRUMMY_GENERATED_ASSETS_DIR};
        options.world.seed = 4;
        BootResult booted = bootGame(std::move(options));
        if (!booted.world) {
            std::fprintf(stderr, "sdl_bench: %s\n", booted.error.c_str());
            std::exit(1);
        }
        world = std::move(booted.world);
        view = sdl::OffscreenView::install(*world, 1280, 720);
        view->setDrawing(false);
        headless::Driver driver(*world, kFrame);
        HumanPolicy policy(driver);
        ScreenStateRun run{*world, driver, policy};
        std::string error;
        BaseGameRule* rule = nullptr;
        if (reachTableAfterDeal(run, error)) rule = BaseGameRule::Instance();
        // When the computer moves first, its answer comes after its pause.
        if (!rule || !driver.runUntil([&] { return rule->mPlayer1->CanSelectCard; }, 600)) {
            std::fprintf(stderr, "sdl_bench: the table never reached the human's turn %s\n", error.c_str());
            std::exit(1);
        }
        driver.advance(0.5);  // every picture loaded and shrunk to its drawn size, the cards at rest
        view->setDrawing(true);
    }
};

void DrawTableFrame(benchmark::State& state) {
    Table table;
    for (auto _ : state)
        table.view->drawNow(*table.world);
    state.counters["graphics"] = static_cast<double>(table.view->drawnGraphics());
    state.counters["triangles"] = static_cast<double>(table.view->drawnTriangles());
}
BENCHMARK(DrawTableFrame)->Unit(benchmark::kMillisecond);

void UpdateTableFrame(benchmark::State& state) {
    Table table;
    table.view->setDrawing(false);
    for (auto _ : state)
        table.world->step(kFrame);
}
BENCHMARK(UpdateTableFrame)->Unit(benchmark::kMillisecond);

void FullTableFrame(benchmark::State& state) {
    Table table;
    for (auto _ : state)
        table.world->step(kFrame);
}
BENCHMARK(FullTableFrame)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
