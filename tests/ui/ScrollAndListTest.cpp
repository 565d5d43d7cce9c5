// The smooth scroll view and the reusable list on a scroll area, scrolled as a person would (dragging the
// content through the headless driver) and jumped by code; after every step the rows must show exactly
// the data rows the view needs, each at its own cell.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "MyTrellisReusableListView.h"
#include "MyTrellisScrollView.h"
#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineSystems.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/ui/ScrollRect.h"
#include "support/SupportComponents.h"

using platform::Vec2;

namespace {

// Counts its own OnReload() calls, so a test can tell a row that was refreshed from one that was
// left alone. The prefab JSON asks for it by the string "NumberRow", which works only once SetUp()
// has registered that name.
class NumberRow : public MyTrellisReusableListItem {
  public:
    void OnReload() override { ++reloads; }
    int reloads = 0;
};

// What build() turns into a scene. The default view is 460 high, so 4.6 rows of 100 fit. The first
// three fields must keep their order, because one table test fills them by position; the other
// tests set fields by name.
struct ListShape {
    Vec2 viewSize{400, 460};
    bool horizontal = false;
    bool vertical = true;
    std::string prefab = "Prefabs/Test/NumberRow";
    int existingRows = 0;
};

class ScrollAndListTest : public ::testing::Test {
  protected:
    // The component types are registered before any tree is built, since the JSON names them as
    // strings. The registry is shared and outlives a world, but the prefab override belongs to one
    // world's resources: a test that replaces the world has to set the override again and needs no
    // new registration.
    void SetUp() override {
        platform::registerPlatformComponents();
        registerSupportComponents();
        registerUIClasses();
        platform::ComponentRegistry::instance().add<NumberRow>("NumberRow");
        world = std::make_unique<platform::World>(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        platform::installEngineSystems(*world);
        driver = std::make_unique<platform::headless::Driver>(*world);
        driver->setScreenSize(1920, 1080);
        world->resources().setOverride(
            "Prefabs/Test/NumberRow",
            R"({"name": "NumberRow", "rect": {}, "components": [{"type": "Image"}, {"type": "NumberRow"}]})");
    }
    // A scroll area "List" in the middle of the screen with its content "Content" right under it.
    MyTrellisReusableListView* build(const ListShape& shape) {
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < shape.existingRows; ++i)
            rows.push_back({{"name", "Old"},
                            {"rect", nlohmann::json::object()},
                            {"components", {{{"type", "NumberRow"}}}}});
        // Inertia is off, so the content stops where a drag leaves it and a few frames are enough
        // before the rows are compared. The image is a raycast target so that a drag on "List" has
        // something to hit.
        nlohmann::json list = {
            {"name", "List"},
            {"rect", {{"size", {shape.viewSize.x, shape.viewSize.y}}}},
            {"components",
             {{{"type", "Image"}, {"raycastTarget", true}},
              {{"type", "RectMask"}},
              {{"type", "ScrollRect"},
               {"content", "List/Content"},
               {"horizontal", shape.horizontal},
               {"vertical", shape.vertical},
               {"inertia", false}},
              {{"type", "MyTrellisReusableListView"}, {"mItemPrefab", shape.prefab}},
              {{"type", "MyTrellisScrollView"}}}},
            {"children", {{{"name", "Content"}, {"rect", nlohmann::json::object()}, {"children", rows}}}}};
        nlohmann::json canvas = {{"name", "Canvas"},
                                 {"rect", nlohmann::json::object()},
                                 {"components", {{{"type", "Canvas"}}, {{"type", "GraphicRaycaster"}}}},
                                 {"children", {list}}};
        world->instantiateTree(canvas);
        // Gives the new objects one frame before the caller runs Initialize() on the list.
        driver->step();
        return driver->find("List")->getComponent<MyTrellisReusableListView>();
    }
    // Looked up on each call, so it also finds the right object after a test has replaced the
    // world.
    platform::ScrollRect* scroll() const {
        return driver->find("List")->getComponent<platform::ScrollRect>();
    }

    // Every active row shows a data row at that row's cell, no two the same, and every data row whose cell
    // reaches into the view has a row.
    void expectRowsMatchTheView(MyTrellisReusableListView* list) {
        std::set<int> shown;
        platform::GameObject* content = driver->find("Content");
        for (MyTrellisReusableListItem* row : list->Items()) {
            // Inactive rows are spares and may hold any index, so they are left out of both
            // checks.
            if (!row->gameObject()->activeSelf()) continue;
            const int index = row->Index();
            // A failed ASSERT leaves only this helper, not the test that called it. A caller that
            // goes on in a loop has to ask HasFatalFailure() itself.
            ASSERT_GE(index, 0);
            ASSERT_LT(index, list->ItemQuantity());
            EXPECT_TRUE(shown.insert(index).second) << "twice: " << index;
            EXPECT_EQ(row->gameObject()->anchoredPosition(), list->CellOffset(index)) << index;
            EXPECT_EQ(row->gameObject()->parent(), content);
        }
        // The content moves up as the list scrolls down, so its y is the distance scrolled and the
        // view covers offset to offset + view.
        const float offset = content->anchoredPosition().y;
        const float view = driver->find("List")->size().y;
        for (int index = 0; index < list->ItemQuantity(); ++index) {
            const float top = -list->CellOffset(index).y;
            // Cell offsets run downwards as negative y, hence the sign change for top. With offset
            // 250 and view 460, rows 2 (200 to 300) to 7 (700 to 800) are needed; row 1 ends at
            // 200 and row 8 starts at 800, beyond 710. The comparisons are strict, so a row that
            // only touches an edge may be absent. The 100 is the row height, so this helper fits
            // only lists with rows of that height.
            if (top < offset + view && top + 100 > offset) {
                EXPECT_TRUE(shown.contains(index)) << "missing in view: " << index << " at offset " << offset;
            }
        }
    }

    // The driver is built on a reference to the world, so it is declared second and destroyed
    // first.
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
};

}  // namespace

TEST_F(ScrollAndListTest, TheViewDecidesHowManyCellsShowAndHowManyRowObjectsExist) {
    struct Case {
        Vec2 view;
        Vec2 size;
        Vec2 spacing;
        int line;
        bool horizontal;
        int display, rows;
        const char* why;
    };
    // Lines shown are the view length divided by item length plus spacing, rounded to the nearest
    // whole; two spare lines are added for the row objects, and both are multiplied by the items
    // per line. For example 440 / (90 + 10) = 4.4 gives 4 lines, so 4 x 2 = 8 shown and 6 x 2 = 12
    // rows. Sideways, 730 / (100 + 20) is just over 6, so 6 shown and 8 rows.
    const Case cases[] = {
        {{400, 460}, {400, 100}, {0, 0}, 1, false, 5, 7, "4.6 lines round to 5, two spare"},
        {{400, 460}, {100, 100}, {0, 0}, 3, false, 15, 21, "three cells a line"},
        {{400, 440}, {100, 90}, {0, 10}, 2, false, 8, 12, "4.4 lines with the spacing: 4"},
        {{730, 200}, {100, 200}, {20, 0}, 1, true, 6, 8, "horizontal: the width counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets its own world, so "List" and "Content" name one object each and no rows
        // remain from the case before.
        world = std::make_unique<platform::World>(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        platform::installEngineSystems(*world);
        driver = std::make_unique<platform::headless::Driver>(*world);
        world->resources().setOverride(
            "Prefabs/Test/NumberRow",
            R"({"name": "NumberRow", "rect": {}, "components": [{"type": "NumberRow"}]})");
        // The scroll direction is one axis or the other, never both, as both together are reported
        // as an error by Initialize().
        auto* list = build({c.view, c.horizontal, !c.horizontal});
        list->Initialize(c.size, c.spacing, c.line);
        ASSERT_TRUE(list->IsInitialized());
        EXPECT_EQ(list->DisplayQuantity(), c.display);
        EXPECT_EQ(list->RowQuantity(), c.rows);
        EXPECT_EQ(driver->find("Content")->childCount(), c.rows);
        EXPECT_EQ(list->Items().front()->gameObject()->name(), "NumberRow (0)");
    }
}

TEST_F(ScrollAndListTest, AShortListShowsExactlyItsRowsAndAnEmptyOneNothingEvenWhenScrolled) {
    auto* list = build({});
    list->Initialize({400, 100}, {0, 0}, 1);
    list->Reload(3, false);
    int active = 0;
    for (MyTrellisReusableListItem* row : list->Items())
        active += row->gameObject()->activeSelf();
    // Three rows of 100 fit into 460, so all three are on and the other four of the seven row
    // objects are off.
    EXPECT_EQ(active, 3);
    expectRowsMatchTheView(list);

    list->Reload(0, false);
    list->Reload(-4, false);  // counts as none
    for (MyTrellisReusableListItem* row : list->Items())
        EXPECT_FALSE(row->gameObject()->activeSelf());
    // Scrolling is what makes rows change their data, so an empty list has to keep them off
    // through a drag too.
    driver->dragScroll("List", {0, 300});
    driver->step(2);
    for (MyTrellisReusableListItem* row : list->Items())
        EXPECT_FALSE(row->gameObject()->activeSelf());
}

TEST_F(ScrollAndListTest, ReloadingTheSameCountWhileKeepingOnlyRefreshesTheShownRows) {
    auto* list = build({});
    list->Initialize({400, 100}, {0, 0}, 1);
    list->Reload(50, false);
    // The state before the second reload, by position in Items(). The cast to NumberRow holds
    // because the rows are clones of the test prefab.
    std::vector<int> indices, reloads;
    for (MyTrellisReusableListItem* row : list->Items()) {
        indices.push_back(row->Index());
        reloads.push_back(static_cast<NumberRow*>(row)->reloads);
    }
    list->Reload(50, true);
    // Same index at the same position means no row was moved or reassigned, and exactly one more
    // reload means each was refreshed once, not twice.
    for (size_t i = 0; i < list->Items().size(); ++i) {
        EXPECT_EQ(list->Items()[i]->Index(), indices[i]);
        EXPECT_EQ(static_cast<NumberRow*>(list->Items()[i])->reloads, reloads[i] + 1);
    }
}

TEST_F(ScrollAndListTest, RowsFollowRandomDragsJumpsAndReloads) {
    auto* list = build({});
    list->Initialize({400, 100}, {0, 0}, 1);
    list->Reload(200, false);
    // The fixed seed repeats the same moves in the same build, so the move number in a failure
    // message can be replayed.
    std::mt19937 random(17);
    for (int move = 0; move < 60; ++move) {
        switch (random() % 4) {
            case 0:
                // Drags of -450 to 449, nearly a full view either way. The inner cast to int has
                // to come before the subtraction: the generator's numbers are unsigned, and 100 -
                // 450 would wrap to a huge value instead of -350.
                driver->dragScroll("List", {0, static_cast<float>(static_cast<int>(random() % 900) - 450)});
                break;
            case 1:
                // Any place from 0 to 1 in thousandths, so a jump can pass over far more rows than
                // there are row objects.
                scroll()->setVerticalNormalizedPosition(static_cast<float>(random() % 1001) / 1000.0f);
                break;
            case 2:
                // Counts from 0 to 299, so the list also becomes empty now and then, and later
                // moves act on an empty list.
                list->Reload(static_cast<int>(random() % 300), random() % 2 == 0);
                break;
            default:
                driver->find("List")->getComponent<MyTrellisScrollView>()->MoveY(
                    static_cast<float>(random() % 101) / 100.0f, 0.2f);
                // Longer than the 0.2 s glide, so the check sees the end of the movement.
                driver->advance(0.3);
                break;
        }
        driver->step(2);
        SCOPED_TRACE("move " + std::to_string(move));
        expectRowsMatchTheView(list);
        // Stops at the first broken move; later moves would only repeat failures that follow from
        // it.
        if (HasFatalFailure()) return;
    }
}

TEST_F(ScrollAndListTest, AJumpToTheEndOfAMillionRowsShowsTheLastRows) {
    auto* list = build({});
    list->Initialize({400, 100}, {0, 0}, 1);
    // The content is 100 million high. Neighbouring floats are 8 apart there, so rows near the end
    // cannot sit exactly 100 apart, and the helper compares them with CellOffset() instead of with
    // a computed position.
    list->Reload(1000000, false);
    scroll()->setVerticalNormalizedPosition(0);  // the scroll area's 0 is the bottom
    driver->step(2);
    EXPECT_EQ(list->TailIndex(), 999999);
    expectRowsMatchTheView(list);
    // Keeping the place with a longer list stays at the same rows.
    const int head = list->HeadIndex();
    list->Reload(1000005, true);
    EXPECT_EQ(list->HeadIndex(), head);
    expectRowsMatchTheView(list);
    // A count that ends before the last shown row goes back to the top.
    list->Reload(900000, true);
    EXPECT_EQ(list->HeadIndex(), 0);
    expectRowsMatchTheView(list);
}

TEST_F(ScrollAndListTest, AContentWithMoreChildrenKeepsTheFirstAsRowsAndLosesTheRest) {
    auto* list = build({.existingRows = 9});
    // Taken before Initialize(), so the pointer comparison further down proves that the old object
    // was reused and not replaced by a clone of the same name.
    platform::GameObject* first = driver->find("Content")->child(0);
    list->Initialize({400, 100}, {0, 0}, 1);
    // The view needs seven rows, so two of the nine children go; the count is taken after a frame
    // in which their removal can take effect.
    driver->step();
    EXPECT_EQ(driver->find("Content")->childCount(), 7);
    EXPECT_EQ(list->Items().front()->gameObject(), first);
    EXPECT_EQ(first->name(), "NumberRow (0)");
}

TEST_F(ScrollAndListTest, ASetUpThatCannotWorkIsReportedAndTheListStaysUnset) {
    struct Case {
        ListShape shape;
        Vec2 size;
        int line;
        const char* message;
        // Not the same as "no error": scrolling in both directions is reported, yet the list is
        // still set up.
        bool initialised;
    };
    // The messages begin at the closing bracket, so the text in front of it is not checked. The
    // twin scroll case sets only horizontal, as vertical is already on by default.
    const Case cases[] = {
        {{.prefab = ""}, {400, 100}, 1, "] Initialize(): Please set the value for \"Item Prefab\".", false},
        {{}, {400, 0}, 1, "] Initialize(): The item size with its spacing must be above 0", false},
        {{}, {400, 100}, 0, "a line must hold at least one item", false},
        {{.horizontal = true},
         {100, 100},
         1,
         "] Initialize(): This version does not support twin scroll mode.",
         true},
        {{.prefab = "Prefabs/Test/Plain"},
         {400, 100},
         1,
         "] Initialize(): Could not find component \"MyTrellisReusableListItem\" in \"Item Prefab\".",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        world = std::make_unique<platform::World>(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        platform::installEngineSystems(*world);
        driver = std::make_unique<platform::headless::Driver>(*world);
        world->resources().setOverride(
            "Prefabs/Test/NumberRow",
            R"({"name": "NumberRow", "rect": {}, "components": [{"type": "NumberRow"}]})");
        world->resources().setOverride("Prefabs/Test/Plain", R"({"name": "Plain", "rect": {}})");
        auto* list = build(c.shape);
        // Starts after build(), so only what Initialize() logs can satisfy the check.
        platform::LogCapture logs;
        list->Initialize(c.size, {0, 0}, c.line);
        EXPECT_TRUE(logs.contains(platform::LogLevel::Error, c.message));
        EXPECT_EQ(list->IsInitialized(), c.initialised);
        list->Reload(10, false);  // harmless either way
    }
    // A content whose second row lacks the row component is refused as well.
    auto* list = build({.existingRows = 1});
    driver->find("Content")->child(0)->setName("Kept");
    // The first child does carry the row component, so the refusal has to come from the second
    // one. This shows that the check goes past the first child.
    platform::GameObject* bare = world->createObject("Bare");
    bare->setRectLayout({});
    bare->setParent(driver->find("Content"), false);
    platform::LogCapture logs;
    list->Initialize({400, 100}, {0, 0}, 1);
    EXPECT_FALSE(list->IsInitialized());
    EXPECT_TRUE(logs.contains(platform::LogLevel::Error, "Could not find component"));
    // No content at all.
    scroll()->setContent(nullptr);
    // The list was refused before and is still unset, so Initialize() runs its checks again and
    // now stops at the content.
    list->Initialize();
    EXPECT_TRUE(logs.contains(platform::LogLevel::Error,
                              "] Initialize(): Could not find the reference of the content."));
}

TEST_F(ScrollAndListTest, TheScrollViewGlidesCountingFromTheTopAndAtOnceWithoutTime) {
    auto* list = build({});
    list->Initialize({400, 100}, {0, 0}, 1);
    list->Reload(40, false);
    auto* view = driver->find("List")->getComponent<MyTrellisScrollView>();
    // MoveY() counts from the top, while the scroll area counts from the bottom, so a target of 1
    // here ends at 0 there.
    view->MoveY(1, 0.5f);  // to the bottom
    driver->advance(0.25);
    // Half of the time gives half of the way. A frame of 1/60 s moves the glide by about 0.033,
    // which the tolerance has to cover.
    EXPECT_NEAR(scroll()->verticalNormalizedPosition(), 0.5f, 0.05f);
    driver->advance(0.3);
    EXPECT_FLOAT_EQ(scroll()->verticalNormalizedPosition(), 0);
    expectRowsMatchTheView(list);
    view->MoveToStart(0);
    // Read without a frame in between: a time of 0, and a negative one below, must take effect
    // inside the call.
    EXPECT_FLOAT_EQ(scroll()->verticalNormalizedPosition(), 1);
    view->MoveToMiddle(-1);
    EXPECT_FLOAT_EQ(scroll()->verticalNormalizedPosition(), 0.5f);
    // A frame that takes no time ends the glide at its target.
    view->MoveToEnd(2.0f);
    // With no time passing, a glide that only adds up frame times would stay at 0.5 for good, so
    // one step has to be enough to finish it.
    driver->setFrameDelta(0);
    driver->step();
    EXPECT_FLOAT_EQ(scroll()->verticalNormalizedPosition(), 0);
}
