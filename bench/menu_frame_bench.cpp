// The cost of a whole frame with every widget service at work together: a scaled menu of 300 widgets
// (buttons with labels, a scroll list of rows sized by its layout, a paged strip, a slider), 50 running
// tweens, and a finger dragging the list, served through the input system's hit test. Target: under
// 100 microseconds a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// With anchors and pivot all at zero, the area's x and y are an offset from the parent's corner.
// The sprite path follows the object's name, so "btn3" asks for Sprites/UI/btn3.
GameObject* widget(World& world, const std::string& name, GameObject* parent, Rect area) {
    GameObject* object = world.createObject(name, parent);
    object->setRectLayout({{0, 0}, {0, 0}, {0, 0}, {area.x, area.y}, {area.width, area.height}});
    object->addComponent<Image>()->setSprite("Sprites/UI/" + name, {area.width, area.height});
    return object;
}

GameObject* label(World& world, GameObject* parent, const std::string& text) {
    GameObject* object = world.createObject("Text", parent);
    object->stretchToParent();
    auto* caption = object->addComponent<Text>();
    caption->text = text;
    caption->fontSize = 36;
    // Text takes no part in the hit test, so a press on a caption reaches the button or row behind
    // it.
    caption->raycastTarget = false;
    return object;
}

// 300 widgets in all; returns the objects the tweens move (the buttons and the loose pictures).
std::vector<GameObject*> buildMenu(World& world) {
    // The layout below uses coordinates up to x = 1860, wider than this screen, so the canvas
    // scaler has real scaling to do.
    Screen::of(world).setSize(1280, 720);
    GameObject* canvas = world.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<CanvasScaler>();
    canvas->addComponent<GraphicRaycaster>();
    GameObject* panel = world.createObject("pnlMain", canvas);
    panel->stretchToParent();
    panel->addComponent<Image>();
    std::vector<GameObject*> moving;
    // Four columns by five rows, with i / 4 an integer division: button 6 sits in column 2, row 1,
    // at x 1440 and y 250.
    for (int i = 0; i < 20; ++i) {  // 40 widgets
        GameObject* button = widget(
            world, "btn" + std::to_string(i), panel,
            {1000 + 220.0f * static_cast<float>(i % 4), 100 + 150.0f * static_cast<float>(i / 4), 200, 120});
        button->addComponent<Button>();
        label(world, button, "Play " + std::to_string(i));
        moving.push_back(button);
    }
    GameObject* list = widget(world, "scrollHistory", panel, {50, 100, 500, 800});
    list->addComponent<RectMask>();
    GameObject* content = world.createObject("Content", list);
    // Pinned to the list's top edge at full width with no height of its own; the fitter supplies
    // that from the rows, 60 times 90 or 5400 units before any spacing, far more than the 800
    // visible, so there is something to scroll.
    content->setRectLayout({{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}});
    content->addComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    content->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto* scroll = list->addComponent<ScrollRect>();
    scroll->setContent(content);
    scroll->horizontal = false;
    for (int r = 0; r < 60; ++r) {  // 180 widgets
        GameObject* row = world.createObject("ItemScore", content);
        // Left empty because the layout group places and sizes the rows; preferredHeight gives the
        // 90.
        row->setRectLayout({});
        row->addComponent<Image>();
        row->addComponent<LayoutElement>()->preferredHeight = 90;
        GameObject* icon = widget(world, "imgCrown", row, {10, 10, 64, 64});
        icon->getComponent<Image>()->raycastTarget = false;
        label(world, row, std::to_string(r + 1) + ". 120 points");
    }
    GameObject* strip = widget(world, "scrollAvatar", panel, {600, 600, 300, 300});
    strip->addComponent<RectMask>();
    GameObject* pages = world.createObject("Content", strip);
    // The sideways counterpart of the list's content: pinned to the left edge at full height, its
    // width coming from the pages. Each page prefers 300, the strip's own width, so one page fills
    // the view.
    pages->setRectLayout({{0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0}});
    pages->addComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    pages->addComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    strip->addComponent<PagedScrollView>()->setContent(pages);
    for (int p = 0; p < 10; ++p)  // 10 widgets
        widget(world, "img_avatar_" + std::to_string(p + 1), pages, {0, 0, 300, 300})
            ->addComponent<LayoutElement>()
            ->preferredWidth = 300;
    GameObject* slider = widget(world, "sliderBetCoin", panel, {600, 200, 600, 40});
    GameObject* area = world.createObject("Handle Slide Area", slider);
    area->stretchToParent();
    GameObject* handle = widget(world, "Handle", area, {0, 0, 40, 40});
    slider->addComponent<Slider>()->setHandleRect(handle);
    // So far 238 objects with rectangles (panel 1, buttons 40, list 182, strip 12, slider 3); the rest are
    // loose pictures.
    for (int d = 0; d < 62; ++d)
        moving.push_back(
            widget(world, "imgDeco" + std::to_string(d), panel, {static_cast<float>(d * 29), 950, 60, 60}));
    // Holds 82 objects: 20 buttons and 62 loose pictures.
    return moving;
}

// Only the body of the state loop is timed, which includes starting replacement tweens; building
// the menu and the first two frames are not.
void FrameOfAMenuInUse(benchmark::State& state) {
    World world;
    // The systems go in before anything looks them up: the tween system's pointer is used below
    // without a null check.
    installWidgetSystems(world);
    installMotionSystems(world);
    auto& input = InputSystem::of(world);
    auto moving = buildMenu(world);
    auto* tweens = world.system<TweenSystem>();
    // This frame lets the layouts settle before the press, and the next one takes in the press, so
    // the timed loop begins with the finger already down. It is never lifted.
    world.step(kFrame);
    // In layout units the list's centre is (50 + 250, 100 + 400) = (300, 500); at a scale of 2/3,
    // 1280 over 1920, that is about (200, 333) on screen.
    const Vec2 listCentre{200, 333};
    input.pointerDown(listCentre);
    world.step(kFrame);
    float offset = 0;
    int round = 0;
    for (auto _ : state) {
        // A tween lasts 0.4 s, or 24 frames, so about two end per frame and are replaced to hold
        // the count at 50. Stepping by 7 through 82 objects visits each one before any repeats, as
        // 7 and 82 share no factor.
        while (tweens->runningCount() < 50) {
            GameObject* target = moving[static_cast<size_t>(round * 7) % moving.size()];
            tween::scale(target, round % 2 ? 1.0f : 1.1f, 0.4f);
            ++round;
        }
        // Moves 15 a frame up to the first value above 200, then jumps back to -200. The pointer's
        // y thus stays between 133 and 543, inside the list, which covers about 67 to 600 on
        // screen.
        offset = offset > 200 ? -200 : offset + 15;
        input.pointerMove({listCentre.x, listCentre.y + offset});
        world.step(kFrame);
    }
}
BENCHMARK(FrameOfAMenuInUse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
