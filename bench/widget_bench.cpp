// The per-frame cost of laying out a screen of widgets: lists of rows with texts and images, each list
// sized to its rows, all laid out again every frame.
#include <benchmark/benchmark.h>

#include "platform/World.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Text.h"

namespace {
using namespace platform;

// `lists` columns of rows; each row holds an icon and a caption in a horizontal group.
void buildLists(World& world, int widgets) {
    GameObject* canvas = world.createObject("Canvas");
    canvas->setRootSize({1920, 1080});
    const int lists = 10;
    const int rowsPerList = widgets / lists / 3;  // a row is three widgets
    for (int l = 0; l < lists; ++l) {
        GameObject* list = world.createObject("Content", canvas);
        list->setRectLayout({{0, 1}, {0, 1}, {0, 1}, {192.0f * static_cast<float>(l), 0}, {190, 0}});
        auto* column = list->addComponent<VerticalLayoutGroup>();
        column->spacing = 4;
        column->childForceExpandHeight = false;
        list->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        for (int r = 0; r < rowsPerList; ++r) {
            GameObject* row = world.createObject("ItemScore", list);
            row->setRectLayout({});
            auto* cells = row->addComponent<HorizontalLayoutGroup>();
            cells->padding = {4, 4, 4, 4};
            cells->childForceExpandWidth = false;
            GameObject* icon = world.createObject("imgCrown", row);
            icon->setRectLayout({});
            icon->addComponent<Image>()->setSprite("Sprites/UI/crown", {32, 32});
            GameObject* caption = world.createObject("txtRound", row);
            caption->setRectLayout({});
            auto* text = caption->addComponent<Text>();
            text->fontSize = 24;
            text->text = std::to_string(r + 1) + ".";
        }
    }
}

void FrameWithLaidOutLists(benchmark::State& state) {
    World world;
    installWidgetSystems(world);
    const int widgets = static_cast<int>(state.range(0));
    buildLists(world, widgets);
    world.step(1.0f / 60.0f);
    for (auto _ : state)
        world.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * widgets);
}
BENCHMARK(FrameWithLaidOutLists)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
