// The frame loop's own cost: a tree of active objects, each with one component that updates.
#include <benchmark/benchmark.h>

#include "platform/World.h"

namespace {
class Spinner : public platform::Component {
  public:
    float angle = 0;

  protected:
    void update(float deltaTime) override {
        angle += 90 * deltaTime;
        gameObject()->setLocalEulerAngles({0, 0, angle});
    }
};

void FrameOfActiveObjects(benchmark::State& state) {
    platform::World world;
    const int count = static_cast<int>(state.range(0));
    // A realistic shape: screens holding panels holding widgets.
    platform::GameObject* canvas = world.createObject("Canvas");
    for (int i = 0; i < count; ++i) {
        platform::GameObject* parent = i < 10 ? canvas : canvas->child(i % 10);
        world.createObject("object" + std::to_string(i), parent)->addComponent<Spinner>();
    }
    world.step(1.0f / 60.0f);  // starts
    for (auto _ : state)
        world.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameOfActiveObjects)->Arg(500)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
