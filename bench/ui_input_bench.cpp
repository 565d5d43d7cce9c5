// The cost of touches: the hit test over a screenful of widgets, and a frame that serves one drag step.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEvents.h"

namespace {

// A drag target that puts its object under the pointer on every drag event, so each moved step
// also changes a transform.
class Follower : public platform::Component, public platform::DragHandler {
  public:
    void onDrag(platform::PointerEventData& event) override {
        gameObject()->setPosition({event.position.x, event.position.y, 0});
    }
};

// 30 panels of 10 widgets each, every widget a touch-catching graphic, spread over a 1920x1080 canvas.
platform::GameObject* buildScreen(platform::World& world, int widgets) {
    // The first 30 widgets hang directly from the canvas and become the panels; later ones go
    // under panel i % 30. With 300 widgets, widget 30 lands in panel 0 and each panel ends up with
    // nine children. The canvas must have no earlier children, or child(i % 30) would pick the
    // wrong parent.
    platform::GameObject* canvas = world.createObject("Canvas");
    canvas->addComponent<platform::Canvas>();
    canvas->addComponent<platform::GraphicRaycaster>();
    for (int i = 0; i < widgets; ++i) {
        platform::GameObject* parent = i < 30 ? canvas : canvas->child(i % 30);
        platform::GameObject* widget = world.createObject("w" + std::to_string(i), parent);
        float x = static_cast<float>((i * 37) % 1800), y = static_cast<float>((i * 53) % 1000);
        widget->setRectLayout({{0, 0}, {0, 0}, {0, 0}, {x, y}, {120, 80}});
        widget->setLocalEulerAngles({0, 0, static_cast<float>(i % 7) * 3});
        widget->addComponent<platform::Graphic>();
    }
    return canvas;
}

void HitTestOverWidgets(benchmark::State& state) {
    platform::World world;
    buildScreen(world, static_cast<int>(state.range(0)));
    auto& input = platform::InputSystem::of(world);
    float x = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from discarding a hit test whose result nobody reads.
        benchmark::DoNotOptimize(input.raycast({x, 540}));
        // The probe sweeps along y = 540 in steps of 7, reaching 1904 before it wraps to 0, so the
        // hits vary between iterations.
        x = x > 1900 ? 0 : x + 7;
    }
}
BENCHMARK(HitTestOverWidgets)->Arg(300)->Unit(benchmark::kMicrosecond);

void FrameWithADragStep(benchmark::State& state) {
    platform::World world;
    platform::GameObject* canvas = buildScreen(world, static_cast<int>(state.range(0)));
    platform::GameObject* card = world.createObject("card", canvas);
    card->setRectLayout({{0, 0}, {0, 0}, {0.5f, 0.5f}, {960, 540}, {150, 210}});
    card->addComponent<platform::Graphic>();
    card->addComponent<Follower>();
    auto& input = platform::InputSystem::of(world);
    // The press falls on the card's position and is served by an untimed frame. No release
    // follows, so the timed loop holds only drag steps.
    input.pointerDown({960, 540});
    world.step(1.0f / 60.0f);
    float offset = 0;
    for (auto _ : state) {
        // The offset climbs by 20 to 420, then jumps to -400, keeping the pointer's x between 560
        // and 1380.
        offset = offset > 400 ? -400 : offset + 20;
        input.pointerMove({960 + offset, 540});
        world.step(1.0f / 60.0f);
    }
}
BENCHMARK(FrameWithADragStep)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
