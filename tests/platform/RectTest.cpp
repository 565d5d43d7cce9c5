#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/World.h"

using namespace platform;

namespace {
struct Rects : ::testing::Test {
    World world;
    GameObject* canvas = world.createObject("Canvas");
    void SetUp() override {
        canvas->setRootSize({1920, 1080});
        canvas->setLocalPosition({960, 540, 0});  // screen pixels, origin bottom left
    }
};
}  // namespace

TEST_F(Rects, AnchorsPivotAndSizeDecideWhereAWidgetSits) {
    GameObject* stretched = world.createObject("pnlGame", canvas);
    stretched->stretchToParent();
    EXPECT_EQ(stretched->rect(), (Rect{-960, -540, 1920, 1080}));
    EXPECT_EQ(stretched->position(), Vec3(960, 540, 0));

    // A 200x100 button anchored to the lower-left corner, pivot at its own lower-left, 20 px in.
    GameObject* button = world.createObject("btnBack", canvas);
    button->setRectLayout({{0, 0}, {0, 0}, {0, 0}, {20, 20}, {200, 100}});
    EXPECT_EQ(button->position(), Vec3(20, 20, 0));
    EXPECT_TRUE(button->containsWorldPoint({25, 25}));
    EXPECT_TRUE(button->containsWorldPoint({220, 120}));
    EXPECT_FALSE(button->containsWorldPoint({221, 60}));

    // The canvas grows: the anchors keep the button in its corner and the panel fills the new size.
    canvas->setRootSize({2280, 1080});
    canvas->setLocalPosition({1140, 540, 0});
    EXPECT_EQ(button->position(), Vec3(20, 20, 0));
    EXPECT_FLOAT_EQ(stretched->size().x, 2280);
}

TEST_F(Rects, SettingTheLocalPositionMovesTheAnchoredPosition) {
    GameObject* widget = world.createObject("w", canvas);
    widget->setRectLayout({{1, 1}, {1, 1}, {0.5f, 0.5f}, {}, {100, 100}});
    EXPECT_EQ(widget->localPosition(), Vec3(960, 540, 0));  // the canvas's upper-right corner
    widget->setLocalPosition({0, 1500, 0});
    EXPECT_EQ(widget->anchoredPosition(), Vec2(-960, 960));
    EXPECT_EQ(widget->localPosition(), Vec3(0, 1500, 0));
}

TEST_F(Rects, CornerOffsetsMoveOneCornerAndLeaveTheOther) {
    // A running-text bar stretched along the top edge, 80 high, inset 10 on each side.
    GameObject* bar = world.createObject("RunningText", canvas);
    bar->setRectLayout({{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}});
    bar->setOffsetMin({10, -80});
    bar->setOffsetMax({-10, 0});
    EXPECT_EQ(bar->offsetMin(), Vec2(10, -80));
    EXPECT_EQ(bar->offsetMax(), Vec2(-10, 0));
    EXPECT_EQ(bar->size(), Vec2(1900, 80));
    EXPECT_EQ(bar->worldCorners()[0], Vec3(10, 1000, 0));    // lower left
    EXPECT_EQ(bar->worldCorners()[2], Vec3(1910, 1080, 0));  // upper right

    // With an off-centre pivot the layout stores it otherwise; the corners go to the same places.
    GameObject* other = world.createObject("Toast", canvas);
    other->setRectLayout({{0, 1}, {1, 1}, {0.2f, 0.7f}, {5, 5}, {3, 3}});
    other->setOffsetMin({10, -80});
    other->setOffsetMax({-10, 0});
    other->setOffsetMin({40, -100});
    auto near = [](Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
    EXPECT_TRUE(near(other->worldCorners()[0], {40, 980, 0}));
    EXPECT_TRUE(near(other->worldCorners()[2], {1910, 1080, 0}));
    EXPECT_NEAR(other->offsetMax().x, -10, 1e-3);
    EXPECT_NEAR(other->offsetMax().y, 0, 1e-3);

    // Zero offsets on full anchors fill the parent, as a stretched panel does.
    GameObject* panel = world.createObject("pnl", canvas);
    panel->setRectLayout({{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 30}, {-60, -60}});
    panel->setOffsetMin({});
    panel->setOffsetMax({});
    EXPECT_EQ(panel->rectLayout(), (RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}));
}

TEST_F(Rects, HitTestsHonourRotationScaleAndPivot) {
    // A card of 150x210 turned by 22.5 degrees about a pivot at its bottom centre, as in a fan.
    GameObject* card = world.createObject("card", canvas);
    card->setRectLayout({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {}, {150, 210}});
    card->setLocalEulerAngles({0, 0, 22.5f});
    card->setLocalScale({0.7f, 0.7f, 1});
    Vec2 pivot = card->position().xy();
    float angle = 22.5f * kDegToRad;
    auto along = [&](float x, float y) {  // a point in the card's own space, in screen pixels
        return Vec2{pivot.x + 0.7f * (x * std::cos(angle) - y * std::sin(angle)),
                    pivot.y + 0.7f * (x * std::sin(angle) + y * std::cos(angle))};
    };
    EXPECT_TRUE(card->containsWorldPoint(along(0, 200)));
    EXPECT_TRUE(card->containsWorldPoint(along(-70, 5)));
    EXPECT_FALSE(card->containsWorldPoint(along(0, 215)));
    EXPECT_FALSE(card->containsWorldPoint(along(80, 100)));
    EXPECT_FALSE(card->containsWorldPoint(pivot + Vec2{0, 200}));  // upright, the tip would be here

    auto corners = card->worldCorners();
    Vec2 lowerLeft = along(-75, 0);
    EXPECT_NEAR(corners[0].x, lowerLeft.x, 1e-3);
    EXPECT_NEAR(corners[0].y, lowerLeft.y, 1e-3);
}

TEST_F(Rects, TemplatesCarryRectanglesAndClonesKeepThem) {
    auto tree = nlohmann::json::parse(R"({"name": "imgCardShadowRecycle",
        "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [150, 210]},
        "position": [40, -30, 0]})");
    GameObject* marker = world.instantiateTree(tree, canvas);
    EXPECT_EQ(marker->sizeDelta(), Vec2(150, 210));
    EXPECT_EQ(marker->anchoredPosition(), Vec2(40, -30));
    EXPECT_EQ(marker->position(), Vec3(40, 1050, 0));
    GameObject* copy = world.clone(marker, canvas);
    EXPECT_EQ(copy->rectLayout(), marker->rectLayout());
    EXPECT_EQ(copy->position(), marker->position());
}
