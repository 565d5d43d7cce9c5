// One frame of a card table drawn with SDL's software renderer, and the same frame's update without
// drawing. The table: the test table's felt, top bar, two seats, stock, discard pile and buttons (about
// thirty widgets), with a deck of 52 cards dealt from the game's card template: eleven face up in the
// player's row, ten face down in the opponent's, the other 31 stacked face down on the stock.
#include <benchmark/benchmark.h>

#include <string>

#include "Card.h"
#include "ClassRegistry.h"
#include "TestScreens.h"
#include "platform/EngineSystems.h"
#include "platform/World.h"
#include "platform/sdl/OffscreenView.h"

namespace {
using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// The next card of a fresh deck, from the game's card template with a shadow, face up or down.
GameObject* deal(World& world, GameObject& parent, int& next, bool faceUp) {
    GameObject* dealt = world.instantiate("Prefabs/UI/Card", &parent);
    auto name = static_cast<CardName>(next % 13 + 1);
    auto type = static_cast<CardType>(next / 13 + 1);
    ++next;
    auto* card = dealt->getComponent<Card>();
    card->init(name, type);
    card->showCardName(faceUp);
    world.instantiate("Prefabs/Test/CardShadow", dealt)->setAsFirstSibling();
    return dealt;
}

void dealRow(World& world, GameObject& row, int& next, int count, bool faceUp) {
    Vec2 area = row.size();
    Vec2 size{area.y * 200.0f / 280.0f, area.y};
    float step = (area.x - size.x) / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        GameObject* dealt = deal(world, row, next, faceUp);
        dealt->setAnchors({0, 0.5f}, {0, 0.5f});
        dealt->setSizeDelta(size);
        dealt->setAnchoredPosition({size.x / 2 + step * static_cast<float>(i), 0});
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
        int next = 0;
        dealRow(world, *table->find("Hands/Hand5"), next, 11, true);
        dealRow(world, *table->find("Hands/Hand1"), next, 10, false);
        GameObject* stock = table->find("Stock");
        for (int i = 0; i < 31; ++i) {
            GameObject* card = deal(world, *stock, next, false);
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
