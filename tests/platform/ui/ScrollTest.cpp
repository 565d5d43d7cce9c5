/*
 * Checks a free-scrolling list and a paged view by calling their handlers directly with pointer
 * events, without going through input routing. Positions change inside those calls, while gliding,
 * snapping and the list's change reports happen as frames run. Each fixture builds a viewport in
 * the middle of the screen, whose centre is (960, 540), and a content object larger than it.
 * Vertical content positions count upwards from the resting place at the top, so a larger y means
 * further down the list.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/ScrollRect.h"

using namespace platform;

namespace {
// A 400x300 viewport in the middle of the screen over a list that hangs from its top edge.
struct Scrolls : WidgetFixture {
    // Members are initialised in the order they are declared: the content and the scroll component
    // both need the view.
    GameObject* view = widget("scrollHistory", nullptr, {400, 300});
    GameObject* content = world.createObject("Content", view);
    ScrollRect* scroll = view->addComponent<ScrollRect>();

    Scrolls() {
        view->addComponent<RectMask>();
        // The anchors span the view's top edge, so the width follows the view and the height is
        // 1000. Less the 300 of the view, that leaves 700 px of travel, the upper limit in the
        // tests below.
        content->setRectLayout({{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000}});
        scroll->setContent(content);
        scroll->horizontal = false;
    }
    void drag(Vec2 from, Vec2 to, int steps) {
        auto event = pointerAt(from);
        scroll->onBeginDrag(event);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in floating point; with integers each step but the last
            // would give 0.
            event.position = from + (to - from) * (static_cast<float>(i) / steps);
            scroll->onDrag(event);
            // Time has to pass between the steps for the movement to have a speed.
            frames(1);
        }
        scroll->onEndDrag(event);
    }
};
}  // namespace

TEST_F(Scrolls, TheNormalisedPositionRunsFromTheBottomEndToTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the list starts at its top
    scroll->setNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700);  // its bottom now meets the viewport's bottom
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 350);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(Scrolls, ScrollingToTheEndRightAfterAddingRowsShowsTheLastRow) {
    content->setSizeDelta({0, 0});
    auto* rows = content->addComponent<VerticalLayoutGroup>();
    rows->childForceExpandHeight = false;
    content->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    // Settles the empty list first, so the rows added below are news that no frame has laid out
    // yet.
    frames(1);
    GameObject* last = nullptr;
    for (int i = 0; i < 6; ++i) {
        last = world.createObject("ItemScore", content);
        last->setRectLayout({});
        last->addComponent<LayoutElement>()->preferredHeight = 100;
    }
    scroll->setNormalizedPosition({0, 0});  // same frame: the list lays itself out first
    EXPECT_FLOAT_EQ(content->size().y, 600);
    // The last row's lower edge meets the view's, 150 below the screen's centre. With the old
    // height of 0 there would have been nothing to scroll.
    EXPECT_NEAR(screenBounds(*last).yMin(), 540 - 150, 1e-3);
}

TEST_F(Scrolls, DraggingMovesTheContentAndStopsAtItsEnds) {
    auto event = pointerAt({960, 540});
    scroll->onBeginDrag(event);
    event.position = {1000, 740};  // sideways motion is ignored: the list only scrolls vertically
    scroll->onDrag(event);
    EXPECT_EQ(content->anchoredPosition(), Vec2(0, 200));
    // The finger is now 1460 px above its start, twice the travel there is, so the content stops
    // at 700.
    event.position = {960, 2000};
    scroll->onDrag(event);
    EXPECT_EQ(content->anchoredPosition(), Vec2(0, 700));
    event.position = {960, -500};
    scroll->onDrag(event);
    EXPECT_EQ(content->anchoredPosition(), Vec2(0, 0));
    scroll->onEndDrag(event);
}

TEST_F(Scrolls, AReleasedFlickGlidesOnUntilStoppedOrSlowedDown) {
    drag({960, 400}, {960, 520}, 6);  // 20 px a frame: 1200 px a second
    // Taken right after the release, so that any further movement can only come from the glide.
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 600);
    frames(3);
    float gliding = content->anchoredPosition().y;
    EXPECT_GT(gliding, released + 20);

    scroll->stopMovement();
    frames(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, gliding);

    drag({960, 400}, {960, 520}, 6);
    frames(600);  // ten seconds: long stopped by now
    // Exactly zero: the slowing glide is cut off in the end instead of creeping on for ever.
    EXPECT_EQ(scroll->velocity(), Vec2());
    EXPECT_LE(content->anchoredPosition().y, 700);
}

TEST_F(Scrolls, ListenersHearOncePerFrameInWhichTheContentMoved) {
    std::vector<Vec2> heard;
    scroll->onValueChanged.add([&](Vec2 position) { heard.push_back(position); });
    frames(3);
    EXPECT_TRUE(heard.empty());
    // Two changes before the next frame lead to one call with the final value; the second frame,
    // without movement, adds none.
    scroll->setVerticalNormalizedPosition(0.25f);
    scroll->setVerticalNormalizedPosition(0.5f);
    frames(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].y, 0.5f);
}

TEST_F(Scrolls, AContentShorterThanTheViewStaysPinnedToItsTop) {
    content->setSizeDelta({0, 200});
    auto event = pointerAt({960, 540});
    scroll->onBeginDrag(event);
    event.position = {960, 600};
    scroll->onDrag(event);
    scroll->onEndDrag(event);
    EXPECT_EQ(content->anchoredPosition(), Vec2(0, 0));
    // With 200 px in a 300 px view there is no travel, and the position reads 0 here, not the 1 of
    // a long list at its top.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(Scrolls, TheWheelScrollsWithinTheEnds) {
    scroll->scrollSensitivity = 10;
    PointerEventData event = pointerAt({960, 540});
    scroll->onScroll(event, {0, -3});  // towards you: further down the list
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30);
    // Would move the content 500 px back, but it is only 30 px from the top and stops at 0.
    scroll->onScroll(event, {0, 50});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

namespace {
// Ten avatar pages of 600x400 side by side behind a 600x400 viewport.
struct Pages : WidgetFixture {
    GameObject* view = widget("scrollAvatar", nullptr, {600, 400});
    GameObject* content = world.createObject("Content", view);
    PagedScrollView* pager = view->addComponent<PagedScrollView>();
    std::vector<int> told;

    Pages() {
        view->addComponent<RectMask>();
        // Anchor and pivot sit on the view's left edge, so page 0 fills the view at the start. The
        // width of 0 is replaced by the fitter: 10 x 600 = 6000.
        content->setRectLayout({{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {0, 400}});
        auto* row = content->addComponent<HorizontalLayoutGroup>();
        row->childForceExpandWidth = false;
        content->addComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            GameObject* page = world.createObject("img_avatar_" + std::to_string(i + 1), content);
            page->setRectLayout({});
            page->addComponent<LayoutElement>()->preferredWidth = 600;
        }
        pager->setContent(content);
        pager->onPageChanged.add([this](int page) { told.push_back(page); });
        // The pages get their sizes in this frame; without it the tests would start from a strip
        // not yet laid out.
        frames(1);
    }
    // A negative distance drags to the left, towards higher pages. No frame passes between press
    // and release, so the glide is still to come when this returns.
    void swipe(float distance) {
        auto event = pointerAt({960, 540});
        pager->onBeginDrag(event);
        event.position = {960 + distance / 2, 540};
        pager->onDrag(event);
        event.position = {960 + distance, 540};
        pager->onDrag(event);
        pager->onEndDrag(event);
    }
    float pageCentreX(int page) { return screenBounds(*content->child(page)).center().x; }
};
}  // namespace

TEST_F(Pages, SettingAPageCentresItAndReportsOnlyAChange) {
    EXPECT_EQ(pager->pageCount(), 10);
    pager->setPage(3, false);
    EXPECT_NEAR(pageCentreX(3), 960, 1e-3);
    // Already on page 3, so the listener is not told again: four entries would otherwise be
    // possible from repeated or clamped calls, but only real changes count.
    pager->setPage(3, false);
    pager->setPage(42, false);  // clamped to the last page
    EXPECT_EQ(pager->currentPage(), 9);
    EXPECT_NEAR(pageCentreX(9), 960, 1e-3);
    EXPECT_EQ(told, (std::vector<int>{3, 9}));
}

TEST_F(Pages, ASwipeTurnsOnePageAndGlidesThereOverAFewFrames) {
    swipe(-100);  // a sixth of the page, to the left: the next page
    // The page changes at the release, before the glide has moved anything; `currentPage` names
    // the goal, not what is in the middle of the view.
    EXPECT_EQ(told, (std::vector<int>{1}));
    EXPECT_EQ(pager->currentPage(), 1);
    frames(1);
    EXPECT_TRUE(pager->isSnapping());
    // After one frame page 1 is still on its way in from the right.
    EXPECT_GT(pageCentreX(1), 960 + 1);
    frames(20);
    EXPECT_FALSE(pager->isSnapping());
    EXPECT_NEAR(pageCentreX(1), 960, 1e-3);

    swipe(100);
    frames(20);
    EXPECT_EQ(told, (std::vector<int>{1, 0}));
    EXPECT_NEAR(pageCentreX(0), 960, 1e-3);
}

TEST_F(Pages, AShortDragSnapsBackAndALongOneLandsOnTheNearestPage) {
    // A twentieth of the page is too little to turn it, where the 100 px of the test before were
    // enough.
    swipe(-30);
    frames(20);
    EXPECT_TRUE(told.empty());
    EXPECT_NEAR(pageCentreX(0), 960, 1e-3);

    // 1300 / 600 is about 2.2 pages, so the nearest is page 2. Page 1, passed on the way, is not
    // reported.
    swipe(-1300);  // a little past two pages
    frames(20);
    EXPECT_EQ(told, (std::vector<int>{2}));
    EXPECT_NEAR(pageCentreX(2), 960, 1e-3);
}

TEST_F(Pages, SwipingToTheLastPageReportsEachPageAndStopsThere) {
    std::string avatarPath;
    pager->onPageChanged.add(
        [&](int page) { avatarPath = "Sprites/Avatar/img_avatar_" + std::to_string(page + 1); });
    // Twelve swipes for nine possible turns: the last three push against the end and must report
    // nothing. The 20 frames let each glide finish before the next swipe.
    for (int i = 0; i < 12; ++i) {
        swipe(-200);
        frames(20);
    }
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(avatarPath, "Sprites/Avatar/img_avatar_10");
    EXPECT_NEAR(pageCentreX(9), 960, 1e-3);
}

TEST_F(Pages, DeactivatingDuringAGlideLeavesTheViewOnItsPage) {
    pager->setPage(4);
    // Two frames leave the glide unfinished. No frame runs after the view is switched off and on,
    // so the page must be centred by the switch itself.
    frames(2);
    view->setActive(false);
    view->setActive(true);
    EXPECT_NEAR(pageCentreX(4), 960, 1e-3);
}
