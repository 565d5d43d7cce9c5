/*
 * Checks how a canvas turns screen pixels into its own units, and how widgets, hit tests and
 * templates follow from that. A table of screen and reference sizes runs through one parameterised
 * test; the others cover resizing, nested canvases, refused input and components built from JSON.
 * A scaler in its default mode uses the smaller of the two ratios of screen to reference, so the
 * reference always fits and the canvas grows along the other axis. Positions stay in screen pixels
 * with the origin in the lower left, whatever the scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <nlohmann/json.hpp>

#include "UiScene.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

// The expected scale is the smaller of screen width over reference width and screen height over
// reference height. For 2340x1080 on 2280x1080 the ratios are about 1.03 and 1, so the scale is 1.
struct ScalerCase {
    Vec2 screen;
    Vec2 reference;
    float scale;
};

// The test library finds this function by the type of its argument, so it has to stay in the same
// namespace as the struct. Failures then name the sizes instead of dumping bytes.
void PrintTo(const ScalerCase& c, std::ostream* out) {
    *out << c.screen.x << "x" << c.screen.y << " on " << c.reference.x << "x" << c.reference.y;
}

// The game picks 1920x1080, 2280x1080 or 2048x1536 by the screen's aspect; the scaler honours whichever
// it is given, on screens of that aspect and on others.
const ScalerCase kScalerCases[] = {
    {{1920, 1080}, {1920, 1080}, 1.0f},     // 16:9 on its own reference
    {{1280, 720}, {1920, 1080}, 2.0f / 3},  // smaller 16:9 screen
    {{2340, 1080}, {2280, 1080}, 1.0f},     // 19.5:9: the height decides, the canvas gets wider
    {{2436, 1125}, {2280, 1080}, 1125.0f / 1080},
    {{2048, 1536}, {2048, 1536}, 1.0f},  // 4:3 on its own reference
    {{1024, 768}, {2048, 1536}, 0.5f},
    {{1440, 1080}, {1920, 1080}, 0.75f},  // 4:3 screen on the 16:9 reference: the width decides
};

// Combines the parameter with the shared scene helpers, so one body runs for each row of the
// table.
struct CanvasScaling : ::testing::TestWithParam<ScalerCase>, UiScene {};

TEST_P(CanvasScaling, CanvasCoversTheScreenAndHoldsTheReference) {
    const ScalerCase& c = GetParam();
    driver.setScreenSize(c.screen.x, c.screen.y);
    GameObject* object = makeCanvas("Canvas", -1000);
    auto* scaler = object->addComponent<CanvasScaler>();
    scaler->setReferenceResolution(c.reference);
    auto* canvas = object->getComponent<Canvas>();

    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    // The size is in canvas units, so multiplying by the scale has to give the screen back. A
    // 1440x1080 screen on 1920x1080 has scale 0.75 and a canvas of 1920x1440.
    Vec2 size = object->size();
    EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2);
    EXPECT_NEAR(size.y * c.scale, c.screen.y, 1e-2);
    // "Expand": the reference fits whole, and it fills the canvas along one side.
    EXPECT_GE(size.x, c.reference.x - 1e-2);
    EXPECT_GE(size.y, c.reference.y - 1e-2);
    // The smaller surplus has to be zero, or the scale could have been larger. In the 1920x1440
    // example the surplus is 0 across and 360 up.
    EXPECT_NEAR(std::min(size.x - c.reference.x, size.y - c.reference.y), 0, 1e-2);

    // World units stay screen pixels: corner widgets sit in the screen's corners.
    GameObject* topRight = world.createObject("topRight", object);
    // Anchors and pivot at (1, 1) hold the widget's upper right corner to that of the canvas, and
    // the empty pair means no offset.
    topRight->setRectLayout({{1, 1}, {1, 1}, {1, 1}, {}, {100, 100}});
    auto corners = topRight->worldCorners();
    // Corner 2 is the upper right and corner 0 the lower left. The widget is 100 canvas units
    // wide, so on screen it spans 100 times the scale: 75 pixels at 0.75.
    EXPECT_NEAR(corners[2].x, c.screen.x, 1e-2);
    EXPECT_NEAR(corners[2].y, c.screen.y, 1e-2);
    EXPECT_NEAR(corners[0].x, c.screen.x - 100 * c.scale, 1e-2);
    GameObject* lowerLeft = world.createObject("lowerLeft", object);
    lowerLeft->setRectLayout({{0, 0}, {0, 0}, {0, 0}, {}, {100, 100}});
    EXPECT_NEAR(lowerLeft->worldCorners()[0].x, 0, 1e-3);
    EXPECT_NEAR(lowerLeft->worldCorners()[0].y, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CanvasScaling, ::testing::ValuesIn(kScalerCases));

// Plain scenes without a parameter, for the cases that need their own set-up.
struct Canvases : ::testing::Test, UiScene {};

TEST_F(Canvases, FollowTheScreenWhenItResizes) {
    GameObject* object = makeCanvas("Canvas", 0);
    // No reference is set, so the scaler works with its default of 1920x1080.
    object->addComponent<CanvasScaler>();
    GameObject* button = makeWidget("btnPlay", object, {});
    button->setRectLayout({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}});
    EXPECT_EQ(driver.hitAt({960, 540}), button);

    // The scale becomes 1280 / 1920, or 2/3. The canvas keeps its 1920x1080 units while the
    // centred button moves to the middle of the new screen, with no call on the canvas.
    driver.setScreenSize(1280, 720);
    EXPECT_EQ(object->size(), Vec2(1920, 1080));
    EXPECT_EQ(button->position(), Vec3(640, 360, 0));
    EXPECT_EQ(driver.hitAt({640 + 66, 360}), button);  // 100 px wide on a 2/3 scale: 66.7 on screen
    // Two pixels further right is past the button's edge at 66.7, and nothing else there takes the
    // hit.
    EXPECT_EQ(driver.hitAt({640 + 68, 360}), nullptr);
}

TEST_F(Canvases, WithoutScalerARootCanvasIsTheScreenAtScaleOne) {
    driver.setScreenSize(2280, 1080);
    GameObject* object = makeCanvas("Canvas", 0);
    EXPECT_EQ(object->size(), Vec2(2280, 1080));
    // The position is the middle of the canvas: half of 2280 and half of 1080.
    EXPECT_EQ(object->position(), Vec3(1140, 540, 0));
    EXPECT_EQ(object->lossyScale(), Vec3(1, 1, 1));
}

TEST_F(Canvases, ANestedCanvasIsLaidOutLikeAWidget) {
    GameObject* root = makeCanvas("CanvasOnTop", 1000);
    root->addComponent<CanvasScaler>();
    // The four numbers are the lower left corner and then the size, as the checks below confirm.
    GameObject* nested = makeWidget("RunningText", root, {100, 100, 400, 50});
    nested->addComponent<Canvas>();
    nested->addComponent<CanvasScaler>()->setReferenceResolution({800, 600});  // ignored below a root
    EXPECT_EQ(nested->size(), Vec2(400, 50));
    EXPECT_EQ(nested->worldCorners()[0], Vec3(100, 100, 0));
    EXPECT_FALSE(nested->getComponent<Canvas>()->isRootCanvas());
}

TEST_F(Canvases, ScalerRefusesAResolutionWithoutArea) {
    LogCapture capture;
    GameObject* object = makeCanvas("Canvas", 0);
    auto* scaler = object->addComponent<CanvasScaler>();
    // A width of zero would leave the ratio of screen to reference without a meaning, so the value
    // is refused and the earlier one stays in force.
    scaler->setReferenceResolution({0, 1080});
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Refused the reference resolution"));
    EXPECT_EQ(scaler->referenceResolution(), CanvasScaler::kDefaultReferenceResolution);
    EXPECT_EQ(object->size(), Vec2(1920, 1080));
}

TEST_F(Canvases, ConstantPixelSizeUsesItsFactor) {
    GameObject* object = makeCanvas("Canvas", 0);
    auto* scaler = object->addComponent<CanvasScaler>();
    scaler->setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->setConstantScaleFactor(2);
    // At a fixed factor of 2 each canvas unit covers two pixels, so 1920x1080 pixels hold 960x540
    // units.
    EXPECT_EQ(object->size(), Vec2(960, 540));
    // A disabled scaler lets go of the canvas at once, which returns to one unit per pixel.
    scaler->setEnabled(false);
    EXPECT_EQ(object->size(), Vec2(1920, 1080));
}

TEST_F(Canvases, TemplatesDescribeCanvasScalerAndRaycaster) {
    // Comes before the tree is built, so that the type names in the JSON can be turned into
    // components.
    registerPlatformComponents();
    // This screen is half of 2048x1536 on both axes, so the canvas matches the template's
    // reference exactly. With the default reference its size would differ, and the check below
    // would notice.
    driver.setScreenSize(1024, 768);
    auto tree = nlohmann::json::parse(R"({"name": "CanvasSceneFading", "components": [
        {"type": "Canvas", "sortingOrder": 10000},
        {"type": "CanvasScaler", "referenceResolution": [2048, 1536]},
        {"type": "GraphicRaycaster"}],
      "children": [{"name": "SceneFading", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                    "components": [{"type": "Graphic"}]}]})");
    GameObject* object = world.instantiateTree(tree);
    EXPECT_EQ(object->getComponent<Canvas>()->sortingOrder(), 10000);
    EXPECT_EQ(object->size(), Vec2(2048, 1536));
    // The child has anchors at opposite corners and no extra size, so it stretches over the whole
    // canvas. A point near the lower right corner therefore still hits it.
    EXPECT_EQ(driver.hitAt({1000, 10}), object->findChild("SceneFading"));
}

TEST_F(Canvases, TheInterfaceCameraComesFromDataAndDrawsOnlyItsLayers) {
    registerPlatformComponents();
    GameObject* object = world.instantiateTree(nlohmann::json::parse(R"({"name": "UICamera",
        "position": [0, 1, -10],
        "components": [{"type": "Camera", "clearFlags": 0, "cullingMask": ["UI"], "depth": 2}]})"));
    auto* camera = object->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // The number 0 in the data has to arrive as this enumerator.
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::Nothing);
    EXPECT_FLOAT_EQ(camera->depth, 2);
    // The mask is given as layer names, and naming just one has to shut out the layers that a new
    // camera would draw.
    EXPECT_TRUE(camera->drawsLayer("UI"));
    EXPECT_FALSE(camera->drawsLayer("Default"));
    EXPECT_EQ(object->localPosition(), Vec3(0, 1, -10));
    EXPECT_TRUE(Camera().drawsLayer("Default"));  // a new camera draws the usual layers
}

}  // namespace
