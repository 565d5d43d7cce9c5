// The renderer draws tiny scenes offscreen; the tests read back pixels a player would see.
#include <functional>

#include "SceneFixture.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using namespace platform;
using platform::sdl::Rgba;

namespace {
const Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255};
const Vec2 kCentre{SceneFixture::kWidth / 2.0f, SceneFixture::kHeight / 2.0f};
}  // namespace

using SceneDrawing = SceneFixture;

TEST_F(SceneDrawing, ColourAlphaGroupsAndEffectsShadeThePicture) {
    struct Case {
        const char* name;
        Rgba picture;
        Color color;
        DrawEffect effect;
        float groupAlpha;  // of a canvas group above the image; 1 for none
        Rgba expected;     // over a blue backdrop
    };
    const Case cases[] = {
        {"plain", kWhite, Color::white(), DrawEffect::None, 1, kWhite},
        {"tinted", kWhite, {1, 0.5f, 0, 1}, DrawEffect::None, 1, {255, 128, 0, 255}},
        {"half transparent", kWhite, {1, 0, 0, 0.5f}, DrawEffect::None, 1, {128, 0, 128, 255}},
        {"in a faded group", kWhite, Color::white(), DrawEffect::None, 0.5f, {128, 128, 255, 255}},
        {"darkened", kWhite, Color::white(), DrawEffect::Darken, 1, {140, 140, 140, 255}},
        {"greyscale", kRed, Color::white(), DrawEffect::Grayscale, 1, {76, 76, 76, 255}},
        {"greyscale, tinted", kWhite, {1, 0, 0, 1}, DrawEffect::Grayscale, 1, {76, 76, 76, 255}},
        {"transparent picture", {255, 255, 255, 0}, Color::white(), DrawEffect::None, 1, kBlue},
        // A colour above 1 lights the picture up (a button under the mouse), up to white.
        {"lit", {100, 100, 200, 255}, {1.5f, 1.5f, 1.5f, 1}, DrawEffect::None, 1, {150, 150, 255, 255}},
        {"lit, a transparent part adds nothing",
         {100, 100, 100, 0},
         {1.5f, 1.5f, 1.5f, 1},
         DrawEffect::None,
         1,
         kBlue},
    };
    backdrop({0, 0, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* group = widget("Group", kCentre, {kWidth, kHeight});
        if (c.groupAlpha != 1) group->addComponent<CanvasGroup>()->alpha = c.groupAlpha;
        std::string sprite = plainPicture(std::string("p") + std::to_string(&c - cases), c.picture);
        Image* shown = image("Shown", kCentre, {20, 20}, sprite, group);
        shown->color = c.color;
        shown->effect = c.effect;
        EXPECT_TRUE(near(c.expected, frame(kCentre)));
        world.destroy(group);
    }
}

TEST_F(SceneDrawing, AnImageWithoutAPictureIsItsColourAndAMissingPictureShowsNothing) {
    backdrop({0, 0, 0, 1});
    image("Plain", {16, 24}, {10, 10})->color = {0, 1, 0, 1};
    image("Missing", {48, 24}, {10, 10}, "Sprites/not_there")->color = {0, 1, 0, 1};
    EXPECT_TRUE(near(kGreen, frame({16, 24})));
    EXPECT_TRUE(near(kBlack, at({48, 24})));
}

TEST_F(SceneDrawing, CanvasesBySortingOrderThenSiblingsInOrderAndOnlyActiveObjects) {
    // The canvas made first sorts on top.
    GameObject* top = world.createObject("Top");
    top->addComponent<Canvas>()->setSortingOrder(5);
    canvas->getComponent<Canvas>()->setSortingOrder(-5);
    backdrop({0, 0, 1, 1});
    image("Covering", {16, 24}, {20, 20}, "", top)->color = {1, 0, 0, 1};
    // Later siblings over earlier ones, children over their parent.
    image("Under", {48, 24}, {20, 20})->color = {1, 0, 0, 1};
    Image* over = image("Over", {48, 24}, {12, 12});
    over->color = {0, 1, 0, 1};
    image("Child", {48, 24}, {4, 4}, "", over->gameObject())->color = {1, 1, 1, 1};
    EXPECT_TRUE(near(kRed, frame({16, 24})));
    EXPECT_TRUE(near(kRed, at({48 + 8, 24})));
    EXPECT_TRUE(near(kGreen, at({48 + 4, 24})));
    EXPECT_TRUE(near(kWhite, at({48, 24})));

    over->gameObject()->setActive(false);  // takes its child along
    EXPECT_TRUE(near(kRed, frame({48, 24})));
    over->gameObject()->setActive(true);
    over->setEnabled(false);  // a disabled graphic draws nothing, its children still do
    EXPECT_TRUE(near(kWhite, frame({48, 24})));
    EXPECT_TRUE(near(kRed, at({48 + 4, 24})));
    top->setActive(false);
    EXPECT_TRUE(near(kBlue, frame({16, 24 + 12})));
}

TEST_F(SceneDrawing, ATurnedPictureTurnsAboutItsPivot) {
    // 8x4 pixels: red on the left half, green on the right.
    sdl::Bitmap halves(8, 4, kRed);
    halves.fillRect(4, 0, 4, 4, kGreen);
    std::string sprite = picture("halves", halves);
    backdrop({0, 0, 0, 1});
    Image* turned = image("Turned", kCentre, {20, 10}, sprite);
    turned->gameObject()->setLocalEulerAngles({0, 0, 90});  // counter-clockwise: the left half goes down
    EXPECT_TRUE(near(kRed, frame(kCentre - Vec2{0, 5})));
    EXPECT_TRUE(near(kGreen, at(kCentre + Vec2{0, 5})));
    EXPECT_TRUE(near(kGreen, at(kCentre + Vec2{0, 9})));  // 20 long now upright
    EXPECT_TRUE(near(kBlack, at(kCentre + Vec2{7, 0})));  // and only 10 wide

    // About its lower-left corner, the picture swings up and to the left of the pivot.
    turned->gameObject()->setPivot({0, 0});
    turned->gameObject()->setPosition({40, 10, 0});
    EXPECT_TRUE(near(kRed, frame({35, 13})));
    EXPECT_TRUE(near(kGreen, at({35, 27})));
    EXPECT_TRUE(near(kBlack, at({45, 13})));

    // Upside down: the green half on the left.
    turned->gameObject()->setPivot({0.5f, 0.5f});
    turned->gameObject()->setPosition({kCentre.x, kCentre.y, 0});
    turned->gameObject()->setLocalEulerAngles({0, 0, 180});
    EXPECT_TRUE(near(kGreen, frame(kCentre - Vec2{5, 0})));
    EXPECT_TRUE(near(kRed, at(kCentre + Vec2{5, 0})));
}

TEST_F(SceneDrawing, ScaleAndATurnAboutTheVerticalAxisNarrowThePicture) {
    std::string sprite = plainPicture("white", kWhite);
    backdrop({0, 0, 0, 1});
    Image* logo = image("Logo", kCentre, {20, 10}, sprite);
    EXPECT_TRUE(near(kWhite, frame(kCentre + Vec2{8, 0})));
    logo->gameObject()->setLocalEulerAngles({0, 60, 0});  // half as wide, as high as before
    EXPECT_TRUE(near(kBlack, frame(kCentre + Vec2{8, 0})));
    EXPECT_TRUE(near(kWhite, at(kCentre + Vec2{4, 0})));
    EXPECT_TRUE(near(kWhite, at(kCentre + Vec2{0, 4})));
    // A parent's turn narrows its children too.
    logo->gameObject()->setLocalEulerAngles({});
    GameObject* holder = widget("Holder", kCentre, {0, 0});
    logo->gameObject()->setParent(holder);
    holder->setLocalEulerAngles({0, 60, 0});
    EXPECT_TRUE(near(kBlack, frame(kCentre + Vec2{8, 0})));
    holder->setLocalEulerAngles({});
    holder->setLocalScale({1, 2, 1});
    EXPECT_TRUE(near(kWhite, frame(kCentre + Vec2{0, 9})));
    EXPECT_TRUE(near(kBlack, at(kCentre + Vec2{0, 11})));
}

TEST_F(SceneDrawing, FilledImagesShowOnlyTheirPart) {
    std::string sprite = plainPicture("white", kWhite);
    backdrop({0, 0, 0, 1});
    Image* ring = image("Ring", kCentre, {20, 20}, sprite);
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = Image::kOriginTop;
    ring->fillClockwise = true;
    ring->setFillAmount(0.25f);  // from twelve o'clock to three
    const Vec2 upperRight{5, 5}, upperLeft{-5, 5}, lowerLeft{-5, -5}, lowerRight{5, -5};
    EXPECT_TRUE(near(kWhite, frame(kCentre + upperRight)));
    EXPECT_TRUE(near(kBlack, at(kCentre + upperLeft)));
    EXPECT_TRUE(near(kBlack, at(kCentre + lowerLeft)));
    EXPECT_TRUE(near(kBlack, at(kCentre + lowerRight)));
    // Near the edges of the slice: just right of twelve and just above three.
    EXPECT_TRUE(near(kWhite, at(kCentre + Vec2{1, 9})));
    EXPECT_TRUE(near(kWhite, at(kCentre + Vec2{9, 1})));

    ring->setFillAmount(0.75f);
    EXPECT_TRUE(near(kWhite, frame(kCentre + lowerLeft)));
    EXPECT_TRUE(near(kBlack, at(kCentre + upperLeft)));
    ring->fillClockwise = false;  // from twelve the other way: three quarters leave the upper right out
    EXPECT_TRUE(near(kBlack, frame(kCentre + upperRight)));
    EXPECT_TRUE(near(kWhite, at(kCentre + upperLeft)));
    ring->setFillAmount(0);
    EXPECT_TRUE(near(kBlack, frame(kCentre + upperLeft)));

    ring->fillMethod = FillMethod::Horizontal;
    ring->fillOrigin = 0;
    ring->setFillAmount(0.5f);
    EXPECT_TRUE(near(kWhite, frame(kCentre - Vec2{5, 0})));
    EXPECT_TRUE(near(kBlack, at(kCentre + Vec2{5, 0})));
    ring->fillMethod = FillMethod::Vertical;
    ring->fillOrigin = 1;  // from the top
    EXPECT_TRUE(near(kWhite, frame(kCentre + Vec2{0, 5})));
    EXPECT_TRUE(near(kBlack, at(kCentre - Vec2{0, 5})));
}

TEST_F(SceneDrawing, PreserveAspectKeepsThePictureProportions) {
    std::string sprite = plainPicture("wide", kWhite, 20, 10);
    backdrop({0, 0, 0, 1});
    Image* wide = image("Wide", kCentre, {20, 20}, sprite);
    EXPECT_TRUE(near(kWhite, frame(kCentre + Vec2{0, 8})));
    wide->preserveAspect = true;
    EXPECT_TRUE(near(kBlack, frame(kCentre + Vec2{0, 8})));
    EXPECT_TRUE(near(kWhite, at(kCentre + Vec2{9, 4})));
}

TEST_F(SceneDrawing, RectMasksClipWhatIsBelowThem) {
    std::string sprite = plainPicture("white", kWhite);
    backdrop({0, 0, 0, 1});
    GameObject* viewport = widget("Viewport", kCentre, {10, 10});
    viewport->addComponent<RectMask>();
    image("Content", kCentre, {30, 30}, sprite, viewport);
    image("Outside", {8, 8}, {6, 6}, sprite);
    EXPECT_TRUE(near(kWhite, frame(kCentre + Vec2{4, 4})));
    EXPECT_TRUE(near(kBlack, at(kCentre + Vec2{8, 0})));
    EXPECT_TRUE(near(kBlack, at(kCentre - Vec2{0, 8})));
    EXPECT_TRUE(near(kWhite, at({8, 8})));  // the mask only clips its own subtree

    // Nested masks clip to their overlap; masks that do not overlap leave nothing.
    GameObject* inner = widget("Inner", kCentre + Vec2{5, 0}, {10, 10}, viewport);
    inner->addComponent<RectMask>();
    image("Deep", kCentre, {30, 30}, sprite, inner)->color = {1, 0, 0, 1};
    EXPECT_TRUE(near(kRed, frame(kCentre + Vec2{2, 0})));
    EXPECT_TRUE(near(kWhite, at(kCentre - Vec2{3, 0})));
    inner->setPosition({kCentre.x + 20, kCentre.y, 0});
    EXPECT_TRUE(near(kWhite, frame(kCentre + Vec2{2, 0})));
}

TEST_F(SceneDrawing, PicturesDrawnSmallerAverageTheirPixels) {
    // One-pixel black and white stripes, drawn at half size: a player sees grey, not stripes.
    sdl::Bitmap stripes(32, 32, kBlack);
    for (int x = 0; x < 32; x += 2)
        stripes.fillRect(x, 0, 1, 32, kWhite);
    std::string sprite = picture("stripes", stripes);
    image("Small", kCentre, {16, 16}, sprite);
    world.step(1.0f / 60.0f);
    for (float x : {-5.0f, -2.0f, 1.0f, 4.0f})
        EXPECT_TRUE(near({128, 128, 128, 255}, at(kCentre + Vec2{x, 0}), 8)) << x;
}

TEST_F(SceneDrawing, TextsAreDrawnWhereTheirAlignmentAndMeasurePutThem) {
    backdrop({0, 0, 0, 1});
    Text* label = widget("Label", kCentre, {60, 30})->addComponent<Text>();
    label->text = "WWW";
    label->fontSize = 16;
    label->color = {1, 1, 0, 1};
    // The layout measures with the font that draws.
    float width = label->preferredWidth();
    EXPECT_NE(width, EstimatedTextMeasurer().lineWidth("WWW", "", 16));
    EXPECT_GT(width, 20);

    auto inkSpan = [&]() {
        world.step(1.0f / 60.0f);
        sdl::Bitmap shot = view->capture();
        int left = kWidth, right = -1, yellow = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Rgba p = shot.pixel(x, y); p.r > 128 && p.g > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    if (p.b < 60) ++yellow;
                }
        EXPECT_GT(yellow, 20);  // drawn in its colour
        return std::pair{left, right};
    };
    float rectLeft = kCentre.x - 30, rectRight = kCentre.x + 30;
    label->alignment = Alignment::MiddleLeft;
    auto [leftStart, leftEnd] = inkSpan();
    EXPECT_NEAR(leftStart, rectLeft, 2);
    EXPECT_NEAR(leftEnd - leftStart + 1, width, 3);
    label->alignment = Alignment::MiddleRight;
    auto [rightStart, rightEnd] = inkSpan();
    EXPECT_NEAR(rightEnd + 1, rectRight, 2);
    label->alignment = Alignment::MiddleCenter;
    auto [centreStart, centreEnd] = inkSpan();
    EXPECT_NEAR((centreStart + centreEnd + 1) / 2.0f, kCentre.x, 2);

    // Wrapped lines stack downwards from the top.
    label->alignment = Alignment::UpperLeft;
    label->text = "W W";
    label->gameObject()->setSizeDelta({14, 40});
    ASSERT_EQ(label->lines().size(), 2u);
    world.step(1.0f / 60.0f);
    sdl::Bitmap shot = view->capture();
    auto rowHasInk = [&](float worldY) {
        int y = kHeight - 1 - static_cast<int>(worldY);
        for (int x = 0; x < kWidth; ++x)
            if (shot.pixel(x, y).r > 128) return true;
        return false;
    };
    float top = kCentre.y + 20;
    EXPECT_TRUE(rowHasInk(top - label->lineHeight() / 2));
    EXPECT_TRUE(rowHasInk(top - label->lineHeight() * 1.5f));
    EXPECT_FALSE(rowHasInk(top - label->lineHeight() * 2.5f));
}

TEST_F(SceneDrawing, TheFingerprintChangesExactlyWhenThePictureDoes) {
    // A window draws only frames whose fingerprint differs from the one on screen: a change it missed would
    // freeze the window, and a fingerprint that always changed would spin the loop.
    std::string sprite = plainPicture("white", kWhite);
    Image* card = image("Card", kCentre, {20, 28}, sprite);
    Text* label = widget("Label", {kCentre.x, 8}, {60, 14})->addComponent<Text>();
    label->text = "31";
    label->fontSize = 12;
    world.step(1.0f / 60.0f);
    std::uint64_t still = view->fingerprint();
    world.stepFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(view->fingerprint(), still);

    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Change changes[] = {
        {"moved a pixel",
         [&] {
             card->gameObject()->setPosition({kCentre.x + 1, kCentre.y, 0});
         },
         [&] {
             card->gameObject()->setPosition({kCentre.x, kCentre.y, 0});
         }},
        {"turned",
         [&] {
             card->gameObject()->setLocalEulerAngles({0, 0, 5});
         },
         [&] { card->gameObject()->setLocalEulerAngles({}); }},
        {"faded", [&] { card->color.a = 0.9f; }, [&] { card->color.a = 1; }},
        {"filled",
         [&] {
             card->type = ImageType::Filled;
             card->setFillAmount(0.5f);
         },
         [&] { card->type = ImageType::Simple; }},
        {"other text", [&] { label->text = "30"; }, [&] { label->text = "31"; }},
        {"hidden", [&] { label->gameObject()->setActive(false); },
         [&] { label->gameObject()->setActive(true); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        world.step(1.0f / 60.0f);
        EXPECT_NE(view->fingerprint(), still);
        change.undo();
        world.step(1.0f / 60.0f);
        EXPECT_EQ(view->fingerprint(), still);
    }
}

TEST_F(SceneDrawing, WorldSpaceCanvasesAreSeenFromTheMainCamera) {
    backdrop({0, 0, 0, 1});
    GameObject* worldCanvas = world.createObject("WorldCanvas");
    worldCanvas->addComponent<Canvas>()->setRenderMode(Canvas::RenderMode::WorldSpace);
    image("Marker", {40, 24}, {8, 8}, "", worldCanvas)->color = {1, 0, 0, 1};
    image("Badge", {56, 40}, {8, 8})->color = {0, 1, 0, 1};  // on the screen canvas
    GameObject* camera = world.createObject("Main Camera");
    camera->addComponent<Camera>();
    camera->setPosition({24, 8, -10});
    // Not yet the main camera: the world is drawn as it stands.
    EXPECT_TRUE(near(kRed, frame({40, 24})));
    camera->setTag("MainCamera");
    EXPECT_TRUE(near(kRed, frame({40 - 24, 24 - 8})));
    EXPECT_TRUE(near(kBlack, at({40, 24})));
    EXPECT_TRUE(near(kGreen, at({56, 40})));  // the screen's own canvas stays put
    // The camera moves on: the picture follows it.
    camera->setPosition({30, 8, -10});
    EXPECT_TRUE(near(kRed, frame({40 - 30, 24 - 8})));
    EXPECT_TRUE(near(kBlack, at({40 - 24, 24 - 8})));
    camera->setActive(false);  // no main camera left: back where it stands
    EXPECT_TRUE(near(kRed, frame({40, 24})));
}
