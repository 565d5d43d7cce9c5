// The cost of motion in a frame: a table's worth of widgets with tweens and a popup animating, and the
// overlap checks of a full deck at one fixed step. Target: a frame of 300 widgets with 50 running tweens
// stays under 100 microseconds.
#include <benchmark/benchmark.h>

#include "platform/World.h"
#include "platform/motion/Animator.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/TriggerArea.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenSystem.h"
#include "platform/ui/Graphic.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// Screens holding panels holding widgets, as the game's layouts do.
std::vector<GameObject*> buildWidgets(World& world, int count) {
    GameObject* canvas = world.createObject("Canvas");
    canvas->setRootSize({1920, 1080});
    std::vector<GameObject*> widgets;
    for (int i = 0; i < count; ++i) {
        GameObject* parent = i < 10 ? canvas : widgets[i % 10];
        GameObject* widget = world.createObject("widget" + std::to_string(i), parent);
        widget->setRectLayout(
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {float(i % 40), float(i / 40)}, {150, 210}});
        widget->addComponent<Graphic>();
        widgets.push_back(widget);
    }
    return widgets;
}

void FrameOfWidgetsWithTweens(benchmark::State& state) {
    World world;
    installMotionSystems(world);
    auto widgets = buildWidgets(world, 300);
    const int tweenCount = static_cast<int>(state.range(0));
    auto* tweens = world.system<TweenSystem>();
    world.step(kFrame);
    int round = 0;
    for (auto _ : state) {
        // Keep the running count steady: a card layout re-tweens the hand as cards come and go.
        for (int i = 0; static_cast<int>(tweens->runningCount()) < tweenCount; ++i) {
            GameObject* card = widgets[(round * 7 + i) % widgets.size()];
            tween::moveLocal(card, {float(round % 100), -81, 0}, 0.4f);
            tween::rotateLocal(card, {0, 0, -22.5f}, 0.4f);
            ++round;
        }
        world.step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * tweenCount);
}
BENCHMARK(FrameOfWidgetsWithTweens)->Arg(50)->Unit(benchmark::kMicrosecond);

void FixedStepOfADeckOverlapping(benchmark::State& state) {
    World world;
    installMotionSystems(world);
    auto cards = buildWidgets(world, 52);
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->addComponent<TriggerArea>();
        cards[i]->setLocalEulerAngles({0, 0, -5.0f * float(i % 10)});
    }
    GameObject* recycle = world.createObject("dummyCardRecycle", cards[0]->parent());
    recycle->setTag("dummyCardRecycle");
    recycle->setRectLayout({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
    recycle->addComponent<TriggerArea>();
    world.step(0.02f);
    int frame = 0;
    for (auto _ : state) {
        GameObject* dragged = cards[frame % cards.size()];  // one card dragged about
        dragged->setAnchoredPosition({float(frame % 400), 0});
        ++frame;
        world.step(0.02f);  // exactly one fixed step
    }
}
BENCHMARK(FixedStepOfADeckOverlapping)->Unit(benchmark::kMicrosecond);

void FrameOfAnAnimatedPopup(benchmark::State& state) {
    World world;
    installMotionSystems(world);
    auto widgets = buildWidgets(world, 300);
    auto* animator = widgets[0]->addComponent<Animator>();
    AnimationClip idle;
    idle.length = 1;
    idle.loop = true;
    idle.scale.keys = {{0, Vec3::one()}, {0.5f, {1.1f, 1.1f, 1.1f}}, {1, Vec3::one()}};
    idle.alpha.keys = {{0, 1}, {0.5f, 0.5f}, {1, 1}};
    animator->setState("Idle", idle);
    animator->play("Idle");
    for (auto _ : state)
        world.step(kFrame);
}
BENCHMARK(FrameOfAnAnimatedPopup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
