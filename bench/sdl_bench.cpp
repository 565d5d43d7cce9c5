// One frame of a card table drawn with SDL's software renderer, and the same frame's update without
// drawing. The table: the test table's felt, top bar, two seats, stock, discard pile and buttons (about
// thirty widgets), with 52 cards dealt from the card template: eleven face up in the player's row, ten
// face down in the opponent's, the other 31 stacked on the stock.
#include <benchmark/benchmark.h>

#include <string>

#include "ClassRegistry.h"
#include "TestScreens.h"
#include "platform/EngineSystems.h"
#include "platform/World.h"
#include "platform/sdl/OffscreenView.h"
#include "platform/ui/Image.h"

namespace {
using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

void dealRow(World& world, GameObject& row, int count, bool faceUp) {
    const char* faces[] = {"ace_HEARTS", "two_HEARTS",   "three_HEARTS", "seven_CLUBS", "seven_DIAMONDS", "seven_SPADE",
                           "jack_SPADE", "queen_SPADE", "king_SPADE",   "five_DIAMONDS", "nine_CLUBS"};
    Vec2 area = row.size();
    Vec2 card{area.y * 200.0f / 280.0f, area.y};
    float step = (area.x - card.x) / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        GameObject* dealt = world.instantiate("Prefabs/Test/TestCard", &row);
        dealt->setAnchors({0, 0.5f}, {0, 0.5f});
        dealt->setSizeDelta(card);
        dealt->setAnchoredPosition({card.x / 2 + step * static_cast<float>(i), 0});
        if (faceUp)
            dealt->find("Face")->getComponent<Image>()->setSprite(std::string("Sprites/Card_1/img_") + faces[i % 11]);
    }
}

// The table at 1280x720, drawn offscreen, caches warm.
struct Table {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    sdl::OffscreenView* view = nullptr;

    Table() {
        registerAllClasses();
        world.resources().addRoot(GINRUMMY_GENERATED_ASSETS_DIR);
        installEngineSystems(world);
        view = sdl::OffscreenView::install(world, 1280, 720);
        GameObject* table = world.instantiate("Prefabs/Test/TestTable");
        dealRow(world, *table->find("Hands/Hand5"), 11, true);
        dealRow(world, *table->find("Hands/Hand1"), 10, false);
        GameObject* stock = table->find("Stock");
        for (int i = 0; i < 31; ++i) {
            GameObject* card = world.instantiate("Prefabs/Test/TestCard", stock);
            card->stretchToParent();
            card->setAnchoredPosition({-0.25f * static_cast<float>(i), 0.25f * static_cast<float>(i)});
        }
        world.stepFrames(30, kFrame);  // every picture loaded and shrunk to its drawn size
    }
};

void DrawTableFrame(benchmark::State& state) {
    Table table;
    for (auto _ : state)
        table.view->drawNow(table.world);
    state.counters["graphics"] = static_cast<double>(table.view->drawnGraphics());
    state.counters["triangles"] = static_cast<double>(table.view->drawnTriangles());
}
BENCHMARK(DrawTableFrame)->Unit(benchmark::kMillisecond);

void UpdateTableFrame(benchmark::State& state) {
    Table table;
    table.view->setDrawing(false);
    for (auto _ : state)
        table.world.step(kFrame);
}
BENCHMARK(UpdateTableFrame)->Unit(benchmark::kMillisecond);

void FullTableFrame(benchmark::State& state) {
    Table table;
    for (auto _ : state)
        table.world.step(kFrame);
}
BENCHMARK(FullTableFrame)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
