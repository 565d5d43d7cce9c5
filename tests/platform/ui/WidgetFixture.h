/*
 * Gives widget tests a world with a root canvas matched to the screen, helpers that place widgets
 * and build pointer events, and tolerant comparisons for colours and rectangles. A derived fixture
 * can call widget() from its own member initialisers, because the world, canvas and systems are
 * complete by then. Layout figures in such tests can be read directly as screen pixels.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/PointerEvents.h"

// A 1920x1080 canvas with its lower-left corner at the screen origin, and the widget systems installed.
struct WidgetFixture : ::testing::Test {
    platform::World world;
    // Needs the world, so it must stay declared after it.
    platform::GameObject* canvas = world.createObject("Canvas");

    WidgetFixture() {
        canvas->setRootSize({1920, 1080});
        // Half the root size, which brings the lower-left corner of the centred canvas to (0, 0).
        canvas->setLocalPosition({960, 540, 0});
        platform::installWidgetSystems(world);
    }

    // A widget of a fixed size whose pivot sits `position` from the parent's centre.
    platform::GameObject* widget(const char* name, platform::GameObject* parent, platform::Vec2 size,
                                 platform::Vec2 position = {}) {
        // A null parent puts the widget directly under the canvas.
        platform::GameObject* object = world.createObject(name, parent ? parent : canvas);
        // Both anchors and the pivot are at the centre, so the size is fixed and does not follow
        // the parent's.
        object->setRectLayout({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size});
        return object;
    }

    static platform::PointerEventData pointerAt(platform::Vec2 position, platform::Vec2 pressedAt) {
        platform::PointerEventData event;
        event.position = position;
        event.pressPosition = pressedAt;
        return event;
    }
    // Builds the event of a fresh press, with both positions the same. Tests that go on to drag
    // change position alone, which leaves the place of the press as it was.
    static platform::PointerEventData pointerAt(platform::Vec2 position) {
        return pointerAt(position, position);
    }

    void frames(int count, float deltaTime = 1.0f / 60.0f) { world.stepFrames(count, deltaTime); }
};

// Colours compared channel by channel with a tolerance, with a readable failure.
inline ::testing::AssertionResult sameColor(platform::Color expected, platform::Color actual) {
    // The tolerance is absolute, 0.001, which absorbs float rounding such as 0.8 x 0.5.
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (near(expected.r, actual.r) && near(expected.g, actual.g) && near(expected.b, actual.b) &&
        near(expected.a, actual.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a
           << ") but got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ")";
}

inline ::testing::AssertionResult sameRect(platform::Rect expected, platform::Rect actual) {
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (near(expected.x, actual.x) && near(expected.y, actual.y) && near(expected.width, actual.width) &&
        near(expected.height, actual.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected {" << expected.x << ", " << expected.y << ", " << expected.width << ", "
           << expected.height << "} but got {" << actual.x << ", " << actual.y << ", " << actual.width << ", "
           << actual.height << "}";
}
