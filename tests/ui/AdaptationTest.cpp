// The aspect-ratio anchor and scaler over a table of screens, the mask values a widget's graphic gets,
// and the touch zone that draws nothing and still catches a tap.
#include <gtest/gtest.h>

#include <memory>

#include "MyTrellisAspectRatioAnchor.h"
#include "MyTrellisAspectRatioScaler.h"
#include "MyTrellisMask.h"
#include "MyTrellisTouchZone.h"
#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineSystems.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "support/SupportComponents.h"

using platform::Vec2;
using Level = MyTrellisAspectRatio::ELevel;
using Rounding = MyTrellisAspectRatio::ERoundingRatio;
using ScaleType = MyTrellisAspectRatioScaler::EScaleType;

namespace {

// Each test starts with a new world at 1920x1080, which is 16:9, holding one canvas. A test that
// needs another shape changes the screen before the component under test applies itself.
class AdaptationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetUp runs before each test, so these three registrations are repeated within one
        // process and must tolerate that.
        platform::registerPlatformComponents();
        registerSupportComponents();
        registerUIClasses();
        world = std::make_unique<platform::World>(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        platform::installEngineSystems(*world);
        driver = std::make_unique<platform::headless::Driver>(*world);
        driver->setScreenSize(1920, 1080);
        canvas = world->createObject("Canvas");
        canvas->setRectLayout({});
        canvas->addComponent<platform::Canvas>();
        canvas->addComponent<platform::GraphicRaycaster>();
    }
    // Builds a named widget of the given size, directly under the canvas unless a parent is
    // passed. The world creates the object and destroys it, so the returned pointer is only
    // borrowed.
    platform::GameObject* widget(const char* name, Vec2 size, platform::GameObject* parent = nullptr) {
        platform::GameObject* object = world->createObject(name);
        object->setRectLayout({});
        object->setSizeDelta(size);
        object->setParent(parent ? parent : canvas, false);
        return object;
    }

    // Members are destroyed in reverse order, so the driver, which was built on the world, goes
    // before it. Keep the world declared first.
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
    platform::GameObject* canvas = nullptr;
};

// Each layout is told apart by its pivot's x.
enum Picked { Highest, High, Default, Low, Lowest, Kept };
// Indexed by Picked. The last value, 0.1, belongs to no layout: a panel still showing it was never
// touched by the anchor.
constexpr float kPivotX[] = {0, 0.25f, 0.5f, 0.75f, 1, 0.1f};

}  // namespace

// Each screen is tried with three and with five levels, and the pivot and offsets found on the
// panel tell which layout was applied. With three levels only Highest, Default and Lowest are
// expected; High and Low need five.
TEST_F(AdaptationTest, TheAnchorPicksTheLayoutOfTheScreensClass) {
    struct Case {
        Vec2 screen;
        Rounding rounding;
        // The layout expected from the same screen with three levels and with five.
        Picked three, five;
        const char* why;
    };
    // The ratio is rounded before it is compared. 1850x1000 shows the effect: with one digit it
    // becomes 1.8, which is not above 1.8, so Default; with two it stays 1.85, above 1.81, so
    // Highest or High.
    const Case cases[] = {
        {{1920, 1080}, Rounding::OneDigit, Default, Default, "16:9 is 1.8, not above 1.8"},
        {{2160, 1080}, Rounding::OneDigit, Highest, High, "2.0 is above 1.8 but not above 2.0"},
        {{2340, 1080}, Rounding::OneDigit, Highest, Highest, "2.2"},
        {{1024, 768}, Rounding::OneDigit, Lowest, Lowest, "4:3 is 1.3"},
        {{1600, 1000}, Rounding::OneDigit, Lowest, Low, "1.6 is below 1.7 but not below 1.6"},
        {{1650, 1000}, Rounding::OneDigit, Lowest, Low, "1.65 rounds to even: 1.6, not 1.7"},
        {{1850, 1000}, Rounding::OneDigit, Default, Default, "1.85 rounds to even: 1.8"},
        {{1850, 1000}, Rounding::TwoDigits, Highest, High, "1.85 is above 1.81"},
        {{1920, 1080}, Rounding::TwoDigits, Default, Default, "1.78 lies between 1.74 and 1.81"},
    };
    for (const Case& c : cases) {
        for (Level level : {Level::Three, Level::Five}) {
            SCOPED_TRACE(std::string(c.why) + (level == Level::Three ? ", three levels" : ", five levels"));
            driver->setScreenSize(c.screen.x, c.screen.y);
            platform::GameObject* panel = widget("Panel", {100, 100});
            panel->setPivot({kPivotX[Kept], 0.5f});
            // The panel stays inactive until the level, the rounding and all five layouts are set,
            // because the anchor applies them on waking.
            panel->setActive(false);
            auto* anchor = panel->addComponent<MyTrellisAspectRatioAnchor>();
            anchor->mAnchorLevel = level;
            anchor->RoundingRatio(c.rounding);
            // The order must match Picked, since the index chooses both the pivot and the offsets
            // that are compared below.
            MyTrellisAspectRatioAnchor::Layout* layouts[] = {
                &anchor->mHighest, &anchor->mHigh, &anchor->mDefault, &anchor->mLow, &anchor->mLowest};
            for (int i = 0; i < 5; ++i) {
                layouts[i]->pivot = {kPivotX[i], 0.5f};
                layouts[i]->anchorMin = {0, 0};
                layouts[i]->anchorMax = {1, 1};
                // The offsets differ by layout too: Low has index 3, so its panel must end with 30
                // on the left and -30 on the right. This shows that the rectangle is taken over
                // along with the pivot.
                layouts[i]->offsetMin = {10.0f * i, 0};
                layouts[i]->offsetMax = {-10.0f * i, 0};
            }
            panel->setActive(true);  // it applies as it wakes
            const Picked expected = level == Level::Three ? c.three : c.five;
            EXPECT_FLOAT_EQ(panel->rectLayout().pivot.x, kPivotX[expected]);
            EXPECT_EQ(panel->rectLayout().anchorMax, (Vec2{1, 1}));
            EXPECT_FLOAT_EQ(panel->offsetMin().x, 10.0f * static_cast<int>(expected));
            EXPECT_FLOAT_EQ(panel->offsetMax().x, -10.0f * static_cast<int>(expected));
            world->destroy(panel);
            driver->step();
        }
    }
}

// Fixed jumps to the scale of the screen's class, while Dynamic blends linearly between the scales
// of the two neighbouring points and stays at the end scale beyond the outermost ones.
TEST_F(AdaptationTest, TheScalerStepsOrInterpolatesByTheScreensRatio) {
    struct Case {
        Vec2 screen;
        Level level;
        ScaleType type;
        float expected;
        const char* why;
    };
    // For 2.0 with three levels the blend runs from 1 at 1.8111 to 2 at 2.0556: 1 + 0.1889 /
    // 0.2444 = 1.7727. For 1.5 with five levels it runs from 0.5 at 1.3333 to 0.8 at 1.6: 0.5 +
    // 0.3 * 0.625 = 0.6875.
    const Case cases[] = {
        {{1920, 1080}, Level::Three, ScaleType::Dynamic, 1, "16:9: the default"},
        {{2160, 1080}, Level::Three, ScaleType::Fixed, 2, "2.0, three levels, fixed: highest"},
        {{2160, 1080}, Level::Three, ScaleType::Dynamic, 1.7727f, "2.0 between 1.811 and 2.056"},
        {{2340, 1080}, Level::Three, ScaleType::Dynamic, 2, "2.2 is past the highest point"},
        {{1024, 768}, Level::Three, ScaleType::Dynamic, 0.5f, "1.3 is past the lowest point"},
        {{1600, 1000}, Level::Three, ScaleType::Dynamic, 0.8243f, "1.6 between 1.744 and 1.333"},
        {{1600, 1000}, Level::Three, ScaleType::Fixed, 0.5f, "1.6, three levels, fixed: lowest"},
        {{2160, 1080}, Level::Five, ScaleType::Fixed, 1.5f, "2.0, five levels, fixed: high"},
        {{2160, 1080}, Level::Five, ScaleType::Dynamic, 1.5f, "2.0 is the high point itself"},
        {{2340, 1080}, Level::Five, ScaleType::Dynamic, 2, "2.2 is at least 2.1"},
        {{1600, 1000}, Level::Five, ScaleType::Fixed, 0.8f, "1.6, five levels, fixed: low"},
        {{1500, 1000}, Level::Five, ScaleType::Dynamic, 0.6875f, "1.5 between 1.6 and 1.333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        driver->setScreenSize(c.screen.x, c.screen.y);
        platform::GameObject* panel = widget("Panel", {100, 100});
        // No case expects 3, so a scaler that did nothing would fail even where the result is 1.
        panel->setLocalScale({3, 3, 1});
        panel->setActive(false);
        auto* scaler = panel->addComponent<MyTrellisAspectRatioScaler>();
        scaler->mScaleLevel = c.level;
        scaler->mScaleType = c.type;
        scaler->mHighestScale = {2, 2};
        scaler->mHighScale = {1.5f, 1.5f};
        scaler->mLowScale = {0.8f, 0.8f};
        scaler->mLowestScale = {0.5f, 0.5f};
        panel->setActive(true);
        // The tolerance covers expected values written to four decimals.
        EXPECT_NEAR(panel->localScale().x, c.expected, 1e-3);
        EXPECT_NEAR(panel->localScale().y, c.expected, 1e-3);
        world->destroy(panel);
        driver->step();
    }
}

TEST_F(AdaptationTest, EveryTimeActiveAppliesAgainOnEachShowingAndOneTimeOnlyDoesNot) {
    platform::GameObject* once = widget("Once", {100, 100});
    platform::GameObject* always = widget("Always", {100, 100});
    for (platform::GameObject* object : {once, always})
        object->setActive(false);
    auto* first = once->addComponent<MyTrellisAspectRatioScaler>();
    auto* second = always->addComponent<MyTrellisAspectRatioScaler>();
    second->mScaleFrequency = MyTrellisAspectRatioScaler::EScaleFrequency::EverytimeActive;
    for (auto* scaler : {first, second}) {
        scaler->mScaleType = ScaleType::Fixed;
        scaler->mHighestScale = {2, 2};
    }
    // The first showing happens at 16:9, so both scalers apply the default scale of 1.
    for (platform::GameObject* object : {once, always})
        object->setActive(true);
    // The screen widens while both are shown; hiding and showing them again is what separates the
    // two frequencies.
    driver->setScreenSize(2340, 1080);
    for (platform::GameObject* object : {once, always}) {
        object->setActive(false);
        object->setActive(true);
    }
    EXPECT_FLOAT_EQ(once->localScale().x, 1);
    EXPECT_FLOAT_EQ(always->localScale().x, 2);
    // A size without height (a minimised window) has no ratio; the screen itself never reports one.
    EXPECT_EQ(first->GetRatio({1280, 0}), 0);
    // 2340 / 1080 is 2.167, rounded to 2.2. The one-time scaler reports the new ratio although its
    // scale stayed at 1.
    EXPECT_FLOAT_EQ(first->GetCurrentRatio(), 2.2f);
}

TEST_F(AdaptationTest, EachMaskedGraphicIsCutByItsOwnMaskWhileTheSharedValuesAreTheLastWritten) {
    platform::GameObject* picture = widget("Picture", {200, 100});
    picture->addComponent<platform::Image>();
    platform::GameObject* window = widget("Window", {100, 50}, picture);
    // The picture spans -100 to 100 across and the window, moved right by 50, spans 0 to 100,
    // hence 0.5 to 1 of the width. Vertically -25 to 25 within -50 to 50 gives 0.25 to 0.75.
    window->setAnchoredPosition({50, 0});
    auto* mask = picture->addComponent<MyTrellisMask>();
    mask->MaskRect(window);
    mask->IsFlipAlpha(true);
    // This mask gets no window, so it must cover its whole graphic, 0 to 1 on both axes.
    platform::GameObject* other = widget("Other", {300, 300});
    other->addComponent<platform::Image>();
    other->addComponent<MyTrellisMask>();
    driver->step();

    // A reference into the image, not a copy, so the last check of this test reads the values as
    // they are after the resize.
    const auto& cut = picture->getComponent<platform::Image>()->alphaMask;
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(picture->getComponent<platform::Image>()->effect, platform::DrawEffect::AlphaMask);
    EXPECT_EQ(cut->min, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(cut->max, (Vec2{1, 0.75f}));
    // The window's size as a share of the picture's: 100 / 200 and 50 / 100.
    EXPECT_EQ(cut->alphaUV, (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(cut->flip);
    const auto& whole = other->getComponent<platform::Image>()->alphaMask;
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->min, (Vec2{0, 0}));
    EXPECT_EQ(whole->max, (Vec2{1, 1}));
    ASSERT_NE(MyTrellisMask::SharedValues(), nullptr);
    EXPECT_EQ(*MyTrellisMask::SharedValues(), *whole);  // "Other" was updated after "Picture"

    // A widget squashed to nothing keeps its last values instead of dividing by zero.
    picture->setSizeDelta({0, 100});
    driver->step();
    EXPECT_EQ(cut->min, (Vec2{0.5f, 0.25f}));
}

TEST_F(AdaptationTest, ATouchZoneCatchesATapThoughItDrawsNothing) {
    platform::GameObject* zone = widget("Zone", {300, 200});
    zone->addComponent<MyTrellisTouchZone>();
    driver->step();
    // The zone has no Image, and the point is the middle of the 1920x1080 screen, where the widget
    // is centred.
    EXPECT_EQ(driver->hitAt({960, 540}), zone);
    EXPECT_EQ(driver->catchesTouches("Zone"), true);
}
