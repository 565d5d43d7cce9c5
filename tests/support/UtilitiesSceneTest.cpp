/*
 * Checks the MyUtilities and MyExtension helpers that work on scene objects, threads and files,
 * along with swapping, sorting and plane geometry. Lookup and anchoring tests build a small object
 * tree in a World and compare the objects found or the corners computed. The sorting and thread
 * tests look at stack depth and at which thread runs what. The screenshot tests point the world's
 * preferences at a temporary data folder and put a fake capture in place of the screen, so they
 * can see which names are refused and what a failed write leaves behind. Several tests depend on
 * fixture order: world first, then objects, then their state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include <pthread.h>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/ScreenCapture.h"
#include "platform/World.h"
#include "support/MyExtension.h"
#include "support/MyUtilities.h"

using namespace platform;
namespace fs = std::filesystem;
using Preset = MyUtilities::EAnchorPreset;
using Pivot = MyUtilities::EAnchorPivot;

namespace {
// Canvas
//   Panel            (A)
//     Missing-less B (Panel/B)
//     Row
//       B            (deeper B, after the first)
//   Hidden (inactive)
//     Deep
struct Lookup : ::testing::Test {
    // Declared first because the initializers below call it. They run in declaration order, which
    // also fixes the order of siblings: directB is made before row.
    World world;
    GameObject* canvas = world.createObject("Canvas");
    GameObject* panel = world.createObject("Panel", canvas);
    GameObject* directB = world.createObject("B", panel);
    GameObject* row = world.createObject("Row", panel);
    GameObject* rowB = world.createObject("B", row);
    GameObject* hidden = world.createObject("Hidden", canvas);
    GameObject* deep = world.createObject("Deep", hidden);
    // Only Hidden itself is switched off; Deep is left as created and sits under an inactive
    // parent.
    void SetUp() override { hidden->setActive(false); }
};
}  // namespace

TEST_F(Lookup, RootsDirectChildrenAndDepthFirst) {
    world.createObject("Canvas");  // a second root of the same name: the first wins
    EXPECT_EQ(MyUtilities::FindObjectInRoot("Canvas"), canvas);
    // Panel exists, but as a child, so a search of the roots must not return it.
    EXPECT_EQ(MyUtilities::FindObjectInRoot("Panel"), nullptr);
    EXPECT_EQ(MyUtilities::FindObjectInFirstLayer(canvas, "Panel"), panel);
    // Both objects named B lie deeper than the canvas's own children.
    EXPECT_EQ(MyUtilities::FindObjectInFirstLayer(canvas, "B"), nullptr);
    EXPECT_EQ(MyUtilities::FindObjectInFirstLayer(nullptr, "B"), nullptr);
    EXPECT_EQ(MyUtilities::FindObjectInAllLayers(canvas, "B"), directB);  // before the deeper one
    EXPECT_EQ(MyUtilities::FindObjectInAllLayers(canvas, "Deep"), deep);  // inactive objects count
    EXPECT_EQ(MyUtilities::FindObjectInAllLayers(canvas, "b"), nullptr);  // names are exact
}

// A part that is not found leaves the search where it stands. "Panel/Missing/B" goes to Panel,
// stays there for Missing, and then finds the B directly under Panel. The last part is different:
// when it is not found, the result is null.
TEST_F(Lookup, PathsSkipMissingPartsAndALeadingSlash) {
    struct Case {
        const char* path;
        // A pointer to a fixture member lets the table name the expected object; the loop resolves
        // it on the running fixture with this->*.
        GameObject* Lookup::*expected;
    };
    const Case cases[] = {
        {"Panel/Row/B", &Lookup::rowB},        {"/Panel/Row/B", &Lookup::rowB},
        {"Panel/Missing/B", &Lookup::directB},  // the missing part leaves the search at Panel
        {"Panel/B", &Lookup::directB},         {"Missing/Panel", &Lookup::panel},
        {"Hidden/Deep", &Lookup::deep},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::FindObject(canvas, c.path), this->*c.expected) << c.path;
    EXPECT_EQ(MyUtilities::FindObject(canvas, "Panel/Row/Nothing"), nullptr);
    EXPECT_EQ(MyUtilities::FindObject(nullptr, "Panel"), nullptr);
}

TEST_F(Lookup, ActiveChildrenFirstAndLastChild) {
    EXPECT_EQ(MyUtilities::FindActiveChildObjects(canvas), (std::vector<GameObject*>{panel}));
    EXPECT_TRUE(MyUtilities::FindActiveChildObjects(nullptr).empty());
    // The two states are swapped, so the result must come from the current flags and not from the
    // order of the children.
    panel->setActive(false);
    hidden->setActive(true);
    EXPECT_EQ(MyUtilities::FindActiveChildObjects(canvas), (std::vector<GameObject*>{hidden}));
    // Panel is inactive by now, and its first and last child are still found.
    EXPECT_EQ(MyExtension::GetFirstChild(panel), directB);
    EXPECT_EQ(MyExtension::GetLastChild(panel), row);
    EXPECT_EQ(MyExtension::GetFirstChild(deep), nullptr);
    EXPECT_EQ(MyExtension::GetLastChild(nullptr), nullptr);
}

TEST_F(Lookup, GetOrAddComponentAddsOnlyWhenMissing) {
    // A type local to this test, so the row cannot already carry such a component.
    struct Marker : Component {};
    Marker* added = MyExtension::GetOrAddComponent<Marker>(row);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(MyExtension::GetOrAddComponent<Marker>(row), added);
    // Equal pointers alone would not show a second component added on the side, so the count is
    // checked as well.
    EXPECT_EQ(row->getComponents<Marker>().size(), 1u);
    EXPECT_EQ(MyExtension::GetOrAddComponent<Marker>(nullptr), nullptr);
}

// In these fractions x runs from 0 at the left to 1 at the right, and y from 0 at the bottom to 1
// at the top. Where min and max are equal the preset is a single point; where they differ the
// rectangle stretches along that axis.
TEST(Anchoring, PresetsAndPivotsAsFractionsOfTheParent) {
    struct Case {
        Preset preset;
        Vec2 min, max;
    };
    const Case cases[] = {
        {Preset::TopLeft, {0, 1}, {0, 1}},
        {Preset::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {Preset::TopRight, {1, 1}, {1, 1}},
        {Preset::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {Preset::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {Preset::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {Preset::BottomLeft, {0, 0}, {0, 0}},
        {Preset::BottomCenter, {0.5f, 0}, {0.5f, 0}},
        {Preset::BottomRight, {1, 0}, {1, 0}},
        {Preset::VerticalStretchLeft, {0, 0}, {0, 1}},
        {Preset::VerticalStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {Preset::VerticalStretchRight, {1, 0}, {1, 1}},
        {Preset::HorizontalStretchTop, {0, 1}, {1, 1}},
        {Preset::HorizontalStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {Preset::HorizontalStretchBottom, {0, 0}, {1, 0}},
        {Preset::DualStretch, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyUtilities::AnchorMin(c.preset), c.min) << static_cast<int>(c.preset);
        EXPECT_EQ(MyUtilities::AnchorMax(c.preset), c.max) << static_cast<int>(c.preset);
    }
    // The nine pivots sit where the first nine presets anchor.
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(MyUtilities::Pivot(static_cast<Pivot>(i)), MyUtilities::AnchorMin(static_cast<Preset>(i)))
            << i;
}

namespace {
// A 400x200 canvas whose lower-left corner is the screen origin, and one widget on it.
struct AnchorForms : ::testing::Test {
    World world;
    GameObject* canvas = world.createObject("Canvas");
    GameObject* widget = world.createObject("pnlWidget", canvas);
    // The position is the canvas's centre: 200 - 400 / 2 and 100 - 200 / 2 are both 0, which puts
    // the lower-left corner at the origin. Screen coordinates and canvas coordinates are then the
    // same numbers in the tests below.
    void SetUp() override {
        canvas->setRootSize({400, 200});
        canvas->setLocalPosition({200, 100, 0});
        widget->setSizeDelta({100, 100});
    }
    // The widget's lower-left and upper-right corners on the screen.
    std::pair<Vec2, Vec2> corners(const GameObject* object) const {
        // Corners 0 and 2 are opposite each other, which is enough to describe a rectangle that is
        // not turned.
        auto all = object->worldCorners();
        return {all[0].xy(), all[2].xy()};
    }
};
}  // namespace

// Offsets are measured from the anchor to the pivot. For the upper-right form the anchor is (400,
// 200), so the offset of -5 puts the upper-right corner at (395, 195), and a size of 50 by 30 puts
// the lower-left one at (345, 165).
TEST_F(AnchorForms, EachFormPlacesTheRectangleInItsParent) {
    struct Case {
        const char* form;
        // The forms differ in their parameters, so a lambda wraps each call to give the rows one
        // common type.
        std::function<void(GameObject&)> anchor;
        Vec2 lowerLeft, upperRight;
    };
    const Case cases[] = {
        {"offset from the lower-left corner",
         [](GameObject& w) { MyUtilities::Anchor(w, Preset::BottomLeft, Pivot::BottomLeft, 10, 20); },
         {10, 20},
         {110, 120}},
        {"size and offset from the upper-right corner",
         [](GameObject& w) { MyUtilities::Anchor(w, Preset::TopRight, Pivot::TopRight, -5, -5, 50, 30); },
         {345, 165},
         {395, 195}},
        {"a stretched preset still gets the size asked for",
         [](GameObject& w) {
             // The top centre is (200, 200), so the pivot lands at (200, 190). A width of 300 then
             // reaches from 50 to 350 and a height of 40 down to 150. The 300 is the final width,
             // although the anchors span the whole 400 of the parent.
             MyUtilities::Anchor(w, Preset::HorizontalStretchTop, Pivot::TopCenter, 0, -10, 300, 40);
         },
         {50, 150},
         {350, 190}},
        {"edges inside the parent",
         [](GameObject& w) {
             // The two pairs are offsets of the lower-left and upper-right corners from their own
             // anchors: (0 + 10, 0 + 20) and (400 - 30, 200 - 40).
             MyUtilities::Anchor(w, Preset::DualStretch, Pivot::MiddleCenter, {10, 20}, {-30, -40});
         },
         {10, 20},
         {370, 160}},
        {"edges do not depend on the pivot",
         [](GameObject& w) {
             // The same edges as in the row before with another pivot. The position has to make up
             // for the pivot, or the rectangle would shift.
             MyUtilities::Anchor(w, Preset::DualStretch, Pivot::TopRight, {10, 20}, {-30, -40});
         },
         {10, 20},
         {370, 160}},
        {"edges around a point anchor",
         [](GameObject& w) {
             // Both corners are measured from the middle, (200, 100), which gives (180, 90) and
             // (220, 130). This row also goes through the pointer form.
             MyUtilities::Anchor(&w, Preset::MiddleCenter, Pivot::BottomLeft, {-20, -10}, {20, 30});
         },
         {180, 90},
         {220, 130}},
    };
    for (const Case& c : cases) {
        // The same widget goes through all rows without a reset, so a form must set anchors,
        // pivot, position and size itself; a value left over from the row before would show in the
        // corners.
        c.anchor(*widget);
        auto [lowerLeft, upperRight] = corners(widget);
        EXPECT_NEAR(lowerLeft.x, c.lowerLeft.x, 1e-3f) << c.form;
        EXPECT_NEAR(lowerLeft.y, c.lowerLeft.y, 1e-3f) << c.form;
        EXPECT_NEAR(upperRight.x, c.upperRight.x, 1e-3f) << c.form;
        EXPECT_NEAR(upperRight.y, c.upperRight.y, 1e-3f) << c.form;
    }
    // The anchors stay: the stretched widget follows a wider canvas with the same edges.
    MyUtilities::Anchor(*widget, Preset::DualStretch, Pivot::MiddleCenter, {10, 20}, {-30, -40});
    canvas->setRootSize({600, 200});
    // The centre moves to 300 so that the wider canvas still starts at the origin. The right edge
    // then follows to 600 - 30 = 570.
    canvas->setLocalPosition({300, 100, 0});
    EXPECT_NEAR(corners(widget).second.x, 570, 1e-3f);
}

// Setting only anchors must leave the pivot alone and the other way round. The stored position and
// size stay as numbers, so the widget may move on the screen when its anchors change.
TEST_F(AnchorForms, PresetOrPivotAloneKeepsPositionAndSize) {
    widget->setAnchoredPosition({15, 25});
    MyUtilities::Anchor(*widget, Preset::VerticalStretchRight);
    EXPECT_EQ(widget->rectLayout().anchorMin, Vec2(1, 0));
    EXPECT_EQ(widget->rectLayout().anchorMax, Vec2(1, 1));
    EXPECT_EQ(widget->rectLayout().pivot, Vec2(0.5f, 0.5f));
    MyUtilities::Anchor(*widget, Pivot::BottomRight);
    EXPECT_EQ(widget->rectLayout().pivot, Vec2(1, 0));
    EXPECT_EQ(widget->rectLayout().anchorMin, Vec2(1, 0));
    MyUtilities::Anchor(*widget, Preset::TopLeft, Pivot::TopLeft);
    EXPECT_EQ(widget->anchoredPosition(), Vec2(15, 25));
    EXPECT_EQ(widget->sizeDelta(), Vec2(100, 100));
    // The top-left anchor is (0, 200), so the pivot corner goes to (15, 225). The widget is 100
    // high, which puts its lower edge at 125.
    EXPECT_EQ(corners(widget).first, Vec2(15, 125));  // top-left corner 15 right of and 25 above the top
}

TEST_F(AnchorForms, TheObjectFormLeavesObjectsWithoutARectangleAlone) {
    GameObject* plain = world.createObject("Table");
    // The pointer form checks for a rectangle first and does nothing to an object that has none.
    MyUtilities::Anchor(plain, Preset::DualStretch, Pivot::MiddleCenter, {1, 1}, {-1, -1});
    EXPECT_FALSE(plain->hasRect());
    // A null pointer of the object type takes the same route and must be ignored.
    MyUtilities::Anchor(static_cast<GameObject*>(nullptr), Preset::DualStretch, Pivot::MiddleCenter, {}, {});
    MyUtilities::Anchor(*plain, Preset::BottomLeft, Pivot::BottomLeft);  // the rectangle forms give it one
    EXPECT_TRUE(plain->hasRect());
}

TEST(Swaps, ValuesListEntriesAndWorldPositions) {
    int a = 1, b = 2;
    MyUtilities::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    std::vector<std::string> list = {"x", "y", "z"};
    MyUtilities::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"z", "y", "x"}));
    // Index 9 is past the three entries, and the list has to stay as it was.
    MyUtilities::Swap(list, 0, 9);  // out of range: nothing
    EXPECT_EQ(list.front(), "z");
    std::string first = "left", second = "right";
    MyUtilities::Swap(first, second);
    EXPECT_EQ(first, "right");

    World world;
    GameObject* parent = world.createObject("parent");
    // A parent away from the origin makes local and world positions differ, so a swap of local
    // positions would be noticed.
    parent->setLocalPosition({100, 0, 0});
    GameObject* one = world.createObject("one", parent);
    GameObject* two = world.createObject("two");
    one->setLocalPosition({10, 20, 0});
    two->setLocalPosition({-5, 5, 0});
    MyUtilities::Swap(one, two);
    EXPECT_EQ(one->position(), Vec3(-5, 5, 0));
    // One stood at 100 + 10 = 110 in the world, and that is where two must end up.
    EXPECT_EQ(two->position(), Vec3(110, 20, 0));
    // The new world x of -5 under a parent at 100 is -105 locally. This also tells moved objects
    // from exchanged pointers: if only the pointers had changed places, one would be the root
    // object, with a local x of -5.
    EXPECT_EQ(one->localPosition(), Vec3(-105, 5, 0));
}

TEST(Quicksort, SortsAscending) {
    // The inputs cover empty and single lists, repeated and all-equal values, and the two int
    // limits, where comparing by subtraction would overflow.
    const std::vector<std::vector<int>> inputs = {
        {},
        {1},
        {2, 1},
        {5, 3, 9, 3, 1, 0, -4, 9},
        std::vector<int>(50, 7),
        {3, 2, 1, 0, -1},
        {INT32_MAX, INT32_MIN, 0},
    };
    // Taken by value because the sort works in place and the inputs are const.
    for (auto numbers : inputs) {
        auto expected = numbers;
        std::sort(expected.begin(), expected.end());
        MyUtilities::Quicksort(numbers);
        EXPECT_EQ(numbers, expected);
    }
}

namespace {
// Has the signature that pthread_create asks for. The answer travels through the void pointer to a
// bool in the caller's frame, which must stay alive until the thread is joined.
void* sortOrderedInputs(void* result) {
    // The elements of both vectors live on the heap, so what fills the small stack is the depth of
    // the calls.
    std::vector<int> rising(20000), falling(20000);
    for (int i = 0; i < 20000; ++i) {
        rising[i] = i;
        falling[i] = 20000 - i;
    }
    MyUtilities::Quicksort(rising);
    MyUtilities::Quicksort(falling);
    *static_cast<bool*>(result) =
        std::is_sorted(rising.begin(), rising.end()) && std::is_sorted(falling.begin(), falling.end());
    return nullptr;
}
}  // namespace

TEST(Quicksort, OrderedInputFitsASmallStack) {
    // Ordered input is the worst case of a first-element pivot: recursing into both sides would go
    // thousands of calls deep, past this 256 KiB stack.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // std::thread offers no way to choose a stack size, which is why this test uses pthreads
    // directly.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    bool sorted = false;
    pthread_t thread;
    // An assertion and not an expectation, because joining a thread that was never created is
    // undefined.
    ASSERT_EQ(pthread_create(&thread, &attributes, sortOrderedInputs, &sorted), 0);
    // The join makes the thread's write to sorted visible here and has to come before the read.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(sorted);
}

TEST(Geometry, TrianglesAndQuadrilateralsIncludeTheirEdges) {
    // Clockwise with y up: left, top, right.
    const Vec2 left{0, 0}, mid{5, 10}, right{10, 0};
    EXPECT_TRUE(MyUtilities::CheckTriangleContainsPoint(left, mid, right, {5, 5}));
    EXPECT_TRUE(MyUtilities::CheckTriangleContainsPoint(left, mid, right, {5, 0}));  // on an edge
    EXPECT_TRUE(MyUtilities::CheckTriangleContainsPoint(left, mid, right, {0, 0}));  // a corner
    // Just a tenth below the lower edge, so a point on the edge counts but there is no wide
    // tolerance around it.
    EXPECT_FALSE(MyUtilities::CheckTriangleContainsPoint(left, mid, right, {5, -0.1f}));
    // Inside the triangle's bounding box but outside the triangle: at height 9 the right side is
    // at x = 5.5.
    EXPECT_FALSE(MyUtilities::CheckTriangleContainsPoint(left, mid, right, {9, 9}));

    // The corners are passed clockwise from the upper left, the same winding as the triangle
    // above.
    const Vec2 ul{0, 10}, ur{10, 10}, lr{10, 0}, ll{0, 0};
    EXPECT_TRUE(MyUtilities::CheckQuadrilateralContainsPoint(ul, ur, lr, ll, {5, 5}));
    EXPECT_TRUE(MyUtilities::CheckQuadrilateralContainsPoint(ul, ur, lr, ll, {10, 5}));
    EXPECT_FALSE(MyUtilities::CheckQuadrilateralContainsPoint(ul, ur, lr, ll, {10.5f, 5}));
    EXPECT_FALSE(MyUtilities::CheckQuadrilateralContainsPoint(ul, ur, lr, ll, {5, -1}));
}

TEST(Geometry, RotatesPointsAboutAPivot) {
    // Compares by distance, since the sines and cosines behind a quarter turn are not exact in
    // floating point.
    auto near = [](Vec3 a, Vec3 b) { return (a - b).length() < 1e-4f; };
    // Angles are in degrees. The point lies (1, 0) from the pivot, a quarter turn about z makes
    // that (0, 1), and adding the pivot (1, 1) gives (1, 2).
    EXPECT_TRUE(near(MyUtilities::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 90}), {1, 2, 0}));
    EXPECT_TRUE(near(MyUtilities::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 180}), {0, 1, 0}));
    // The turn about x carries y to z, and the one about y below carries z to x. Together they fix
    // the direction of rotation for these axes.
    EXPECT_TRUE(near(MyUtilities::RotatePointAroundPivot({0, 1, 0}, {0, 0, 0}, {90, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(near(MyUtilities::RotatePointAroundPivot({0, 0, 1}, {0, 0, 0}, {0, 90, 0}), {1, 0, 0}));

    World world;
    GameObject* card = world.createObject("card");
    card->setLocalPosition({3, 0, 0});
    MyExtension::RotateAroundPivot(card, {0, 0, 0}, {0, 0, 90});
    EXPECT_TRUE(near(card->position(), {0, 3, 0}));
    EXPECT_NEAR(card->localEulerAngles().z, 0, 1e-4);  // only the position turns
}

TEST(StartThread, RunsTheJobThenTheCallbackOnTheNewThread) {
    // Both functions take a number from this counter, so the values they store show which ran
    // first.
    std::atomic<int> order{0};
    // These ids and the two positions are plain variables written by the worker; reading them is
    // only sound after the thread has been joined.
    std::thread::id jobThread, callbackThread;
    int jobAt = 0, callbackAt = 0;
    {
        // The inner block ends the worker's life before the checks. The lambdas capture locals by
        // reference, so the thread must not outlive them.
        auto worker = MyUtilities::StartThread(
            [&] {
                jobThread = std::this_thread::get_id();
                jobAt = ++order;
            },
            [&] {
                callbackThread = std::this_thread::get_id();
                callbackAt = ++order;
            });
    }  // joined here
    EXPECT_EQ(jobAt, 1);
    EXPECT_EQ(callbackAt, 2);
    EXPECT_EQ(jobThread, callbackThread);
    EXPECT_NE(jobThread, std::this_thread::get_id());
    // The callback may be left out. The counter then rises by one only, from 2 to 3.
    auto alone = MyUtilities::StartThread([&] { ++order; });
    alone.join();
    EXPECT_EQ(order, 3);
}

namespace {
// Writes its picture by path, following links as a file library does; or writes half of it and fails.
struct FakeCapture : ScreenCapture {
    // Read at each save, so a test can switch from failing to working between two captures.
    bool fails = false;
    bool savePng(const fs::path& file, std::string* error) const override {
        // Opening a stream by path goes through a symbolic link, and that is what the link test
        // needs to catch a capture aimed straight at the final name. On failure two bytes are
        // already written, which leaves a partial file for the caller to deal with.
        std::ofstream(file, std::ios::binary) << (fails ? "\x89P" : "\x89PNG picture");
        // The error pointer is optional and is checked before use.
        if (fails && error) *error = "No space left on device";
        return !fails;
    }
};

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Screenshots : ::testing::Test {
    // The data folder sits inside a folder of its own, so a name that escapes it can be seen to escape.
    fs::path folder = fs::temp_directory_path() / ("support_shots_" + std::to_string(::getpid())) / "data";
    World world;
    LogCapture logs;
    void SetUp() override {
        // The folder has to exist before the preferences are opened on a file inside it.
        fs::create_directories(folder);
        // This is the only place where the fixture hands its folder to the world, so the data
        // folder that MyUtilities reports follows from the preferences' path.
        world.setPreferences(std::make_unique<Preferences>(folder / Preferences::kFileName));
    }
    void TearDown() override {
        // The preferences are released before their files are deleted.
        world.setPreferences(nullptr);
        // Removes the parent too, because some tests leave files beside the data folder.
        fs::remove_all(folder.parent_path());
    }
    // Puts one name through all three entry points: the path, the capture and the loading of a
    // saved picture must all refuse it.
    void expectRefused(const char* name) {
        EXPECT_EQ(MyUtilities::ScreenshotPath(name), std::nullopt) << name;
        // Clears the messages so far, so that the one found below must come from this capture and
        // not from the path call or an earlier name.
        logs.clear();
        EXPECT_FALSE(MyUtilities::CaptureScreenshot(name)) << name;
        EXPECT_TRUE(
            logs.contains(LogLevel::Error, "[MyUtilities] CaptureScreenshot(): Refused the file name"))
            << name;
        EXPECT_EQ(MyUtilities::GetScreenshot(name), std::nullopt) << name;
    }
};
}  // namespace

TEST_F(Screenshots, LiveInTheDataFolderUnderABareName) {
    EXPECT_EQ(MyUtilities::PersistentDataPath(), folder);
    EXPECT_EQ(MyUtilities::ScreenshotPath("shot.png"), folder / "shot.png");
    // A dot inside the name is allowed; the next test shows that two in a row are not.
    EXPECT_EQ(MyUtilities::ScreenshotPath("my.shot.png"), folder / "my.shot.png");
}

TEST_F(Screenshots, NamesThatLeaveTheFolderAreRefused) {
    // The rule is stricter than staying inside the folder: "x..png" would stay there and is
    // refused too, and so is a backslash, which is an ordinary character in POSIX file names.
    for (const char* name : {"../shot.png", "..", "a/b.png", "/etc/passwd", "sub\\shot.png", "x..png", ""}) {
        expectRefused(name);
    }
    // This is where "../shot.png" would have ended up if it had been joined to the folder
    // unchecked.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "shot.png"));
}

TEST_F(Screenshots, WithoutARenderedScreenNothingIsWrittenAndSavedOnesLoad) {
    // The name is fine here; the capture fails because the world has no screen capture set.
    EXPECT_FALSE(MyUtilities::CaptureScreenshot("shot.png"));
    EXPECT_TRUE(logs.contains(LogLevel::Error, "There is no rendered screen to capture"));
    EXPECT_FALSE(fs::exists(folder / "shot.png"));
    EXPECT_EQ(MyUtilities::GetScreenshot("shot.png"), std::nullopt);

    std::ofstream(folder / "saved.png", std::ios::binary) << "\x89PNG";
    auto bytes = MyUtilities::GetScreenshot("saved.png");
    // Stops the test before the optional is dereferenced.
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 4u);
    // The bytes come back unsigned. As a signed char the first one would be -119 and not equal
    // 0x89.
    EXPECT_EQ((*bytes)[0], 0x89);
}

TEST_F(Screenshots, TheDataFolderOwnFilesAreNeverOverwritten) {
    FakeCapture capture;
    // With a working capture in place, a refusal can only come from the name and not from the lack
    // of a screen.
    world.setScreenCapture(&capture);
    for (const char* name : {"preferences.sqlite", "preferences.sqlite-wal", "preferences.sqlite-shm",
                             "preferences.sqlite-journal", "ads.json", "remote_config.json",
                             "preferences.sqlite.unreadable-1766000000", "old.unreadable-1766000000-2"}) {
        // The open preference store may already have made some of these files, and writing over
        // them would damage it. Only the ones not there yet are filled in.
        if (!fs::exists(folder / name)) std::ofstream(folder / name) << "the player's data";
        // Taken after the file is known to exist, so the comparison below covers the store's own
        // bytes as well as the placeholder text.
        const std::string before = contents(folder / name);
        expectRefused(name);
        EXPECT_EQ(contents(folder / name), before) << name;
    }
    EXPECT_TRUE(MyUtilities::CaptureScreenshot("ads.json.png"));  // a name that only starts alike is fine
    // The capture is a local and the world outlives it, so the world must let go of the pointer
    // before the test ends.
    world.setScreenCapture(nullptr);
}

TEST_F(Screenshots, ALinkInTheFolderIsReplacedNotWrittenThrough) {
    FakeCapture capture;
    world.setScreenCapture(&capture);
    const fs::path outside = folder.parent_path() / "outside.txt";
    std::ofstream(outside) << "not the game's";
    fs::create_symlink(outside, folder / "shot.png");
    // The target of this link does not exist, so writing through the link would create it outside
    // the data folder.
    fs::create_symlink(folder.parent_path() / "created.png", folder / "dangling.png");

    EXPECT_TRUE(MyUtilities::CaptureScreenshot("shot.png"));
    EXPECT_TRUE(MyUtilities::CaptureScreenshot("dangling.png"));
    // The file behind the first link keeps its text, and below, the target of the second is still
    // not there.
    EXPECT_EQ(contents(outside), "not the game's");
    EXPECT_FALSE(fs::exists(folder.parent_path() / "created.png"));
    for (const char* name : {"shot.png", "dangling.png"}) {
        // symlink_status looks at the entry itself. Plain status would follow a link and report a
        // regular file even if the link had survived.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / name))) << name;
        EXPECT_EQ(contents(folder / name), "\x89PNG picture") << name;
    }
    world.setScreenCapture(nullptr);
}

TEST_F(Screenshots, AFailedWriteKeepsThePictureBeforeAndLeavesNoSpareFile) {
    FakeCapture capture;
    capture.fails = true;
    world.setScreenCapture(&capture);
    // An older picture under the same name, which a failed capture has to leave whole.
    std::ofstream(folder / "shot.png") << "yesterday's picture";

    EXPECT_FALSE(MyUtilities::CaptureScreenshot("shot.png"));
    // The message joins the final path, not that of any spare file, with the reason that the
    // capture reported.
    EXPECT_TRUE(logs.contains(LogLevel::Error, "Could not write \"" + (folder / "shot.png").string() +
                                                   "\": No space left on device"));
    EXPECT_EQ(contents(folder / "shot.png"), "yesterday's picture");
    // Leaves out every name that starts like the preference store's file, since the store may add
    // files of its own. The names are sorted because a directory is listed in no particular order.
    auto pictures = [&] {  // the folder's files but the preference store's
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (!entry.path().filename().string().starts_with(Preferences::kFileName))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The two bytes written before the failure must not remain under any other name.
    EXPECT_EQ(pictures(), std::vector<std::string>{"shot.png"});

    fs::create_directory(folder / "folder.png");  // a name the picture cannot replace
    // Now the picture itself can be written, so the failure has to come from putting it in the
    // place of a directory.
    capture.fails = false;
    EXPECT_FALSE(MyUtilities::CaptureScreenshot("folder.png"));
    // Only the start of the message is compared, because the reason after it comes from the
    // system.
    EXPECT_TRUE(logs.contains(LogLevel::Error, "Could not write \"" + (folder / "folder.png").string()));
    EXPECT_TRUE(fs::is_directory(folder / "folder.png"));
    // The finished picture that found no place has been cleaned up as well.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"folder.png", "shot.png"}));
    world.setScreenCapture(nullptr);
}
