/*
 * Pins down which of several equally short paths the grid search returns, not merely that it finds
 * one. A table of grids, endpoints and step orders is run through Search(), and the points are
 * converted to integer cells for exact comparison. Separate tests cover the step table behind each
 * order and the grids that are rejected before any search can succeed. Expected paths include both
 * the start and the target cell.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "support/MyAStar.h"

using ESearchOrder = MyAStar::ESearchOrder;
using Path = std::vector<std::pair<int, int>>;

namespace {

// Keeps "no path" apart from a path with no cells by passing nullopt through. The casts drop
// fractions, which loses nothing for whole cell coordinates.
std::optional<Path> cells(const std::optional<std::vector<platform::Vec2>>& points) {
    if (!points) return std::nullopt;
    Path path;
    for (const platform::Vec2& point : *points)
        path.emplace_back(static_cast<int>(point.x), static_cast<int>(point.y));
    return path;
}

// In these grids 1 is open and 0 is blocked, and the first index is x: cell (x, y) is grid[x][y],
// so each inner list is one x with y running along it. The tie grid below shows it, having five
// values of x but only four of y.
const MyAStar::Grid kOpen3 = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
const MyAStar::Grid kOpen5 = {
    {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
// Two equally short ways round the wall at the end; only the open set's slot order picks (3, 2): a
// set that appends every new node would pick (4, 3).
const MyAStar::Grid kSlotTie = {{1, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
// The whole of x = 1 is blocked, which cuts x = 0 off from x = 2 because steps go only along one
// axis at a time.
const MyAStar::Grid kWalled = {{1, 1, 1}, {0, 0, 0}, {1, 1, 1}};
const MyAStar::Grid kBlockedTarget = {{1, 1}, {1, 0}};

// A nullopt path means the search must find none. The grid is held by pointer, so several cases
// share one constant.
struct PathCase {
    const char* what;
    const MyAStar::Grid* grid;
    int fromX, fromY, toX, toY;
    ESearchOrder order;
    std::optional<Path> path;
};

// From (0, 0) to (2, 2) on the open 3 by 3 grid there are six shortest paths of four steps, so the
// expected one depends on the order alone: trying x steps first runs to (2, 0) before turning. In
// the backwards cases the first named direction may leave the grid, as down does from y = 2, and
// its opposite on the same axis is taken instead.
const PathCase kPaths[] = {
    {"x steps first go along x", &kOpen3, 0, 0, 2, 2, ESearchOrder::LeftRightUpDown,
     Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
    {"right before left changes nothing here", &kOpen3, 0, 0, 2, 2, ESearchOrder::RightLeftDownUp,
     Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
    {"y steps first go along y", &kOpen3, 0, 0, 2, 2, ESearchOrder::UpDownLeftRight,
     Path{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
    {"down first, backwards", &kOpen3, 2, 2, 0, 0, ESearchOrder::DownUpRightLeft,
     Path{{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
    {"left first, backwards", &kOpen3, 2, 2, 0, 0, ESearchOrder::LeftRightDownUp,
     Path{{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}},
    {"a straight run whatever the order", &kOpen5, 0, 2, 4, 2, ESearchOrder::DownUpLeftRight,
     Path{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    {"ties settled by slot order", &kSlotTie, 0, 1, 4, 2, ESearchOrder::LeftRightUpDown,
     Path{{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {4, 2}}},
    {"start equal to target, on a blocked cell", &kWalled, 1, 1, 1, 1, ESearchOrder::LeftRightUpDown,
     Path{{1, 1}}},
    {"a walled-off target", &kWalled, 0, 0, 2, 2, ESearchOrder::LeftRightUpDown, std::nullopt},
    {"a blocked target", &kBlockedTarget, 0, 0, 1, 1, ESearchOrder::UpDownLeftRight, std::nullopt},
    {"a target off the grid", &kOpen3, 0, 0, 3, 0, ESearchOrder::LeftRightUpDown, std::nullopt},
    {"a start off the grid gives no path", &kOpen3, -1, 0, 2, 0, ESearchOrder::LeftRightUpDown, std::nullopt},
    {"a start past the last column", &kOpen3, 0, 3, 0, 0, ESearchOrder::LeftRightUpDown, std::nullopt},
};

}  // namespace

TEST(MyAStarTest, PathsFollowTheStepOrderAndTheTieRules) {
    for (const PathCase& test : kPaths) {
        SCOPED_TRACE(test.what);
        MyAStar search(test.order);
        EXPECT_EQ(cells(search.Search(*test.grid, test.fromX, test.fromY, test.toX, test.toY)), test.path);
    }
}

// Goes through the eight named orders directly, since a path shows only the steps that happened to
// matter. Up is a smaller y and down a larger one.
TEST(MyAStarTest, EverySearchOrderHasItsStepOrder) {
    const std::pair<int, int> left{-1, 0}, right{1, 0}, up{0, -1}, down{0, 1};
    using Steps = std::array<std::pair<int, int>, 4>;
    const std::pair<ESearchOrder, Steps> cases[] = {
        {ESearchOrder::LeftRightUpDown, {left, right, up, down}},
        {ESearchOrder::LeftRightDownUp, {left, right, down, up}},
        {ESearchOrder::RightLeftUpDown, {right, left, up, down}},
        {ESearchOrder::RightLeftDownUp, {right, left, down, up}},
        {ESearchOrder::UpDownLeftRight, {up, down, left, right}},
        {ESearchOrder::UpDownRightLeft, {up, down, right, left}},
        {ESearchOrder::DownUpLeftRight, {down, up, left, right}},
        {ESearchOrder::DownUpRightLeft, {down, up, right, left}},
    };
    // One object is reused on purpose, so each call must replace the steps left by the previous
    // order.
    MyAStar search;
    for (const auto& [order, steps] : cases) {
        SCOPED_TRACE(static_cast<int>(order));
        search.SetSearchOrder(order);
        EXPECT_EQ(search.SearchOrder(), order);
        EXPECT_EQ(search.MoveDirections(), steps);
    }
    // An unknown order is kept but the steps stay as they were.
    search.SetSearchOrder(static_cast<ESearchOrder>(9));
    EXPECT_EQ(static_cast<int>(search.SearchOrder()), 9);
    // Index 7 is the last order applied in the loop, so its down, up, right, left steps must still
    // be in place.
    EXPECT_EQ(search.MoveDirections(), cases[7].second);
    // A newly constructed search has no earlier steps to keep, so an unknown order leaves four (0,
    // 0) pairs.
    EXPECT_EQ(MyAStar(static_cast<ESearchOrder>(9)).MoveDirections(), Steps{});
}

TEST(MyAStarTest, EmptyAndRaggedGridsGiveNoPath) {
    platform::LogCapture capture;
    MyAStar search;
    const MyAStar::Grid noRows;
    // The second row does hold an open cell; an empty first row is enough to give no path.
    const MyAStar::Grid emptyFirstRow = {{}, {1}};
    EXPECT_EQ(search.Search(nullptr, 0, 0, 0, 0), std::nullopt);
    EXPECT_EQ(search.Search(noRows, 0, 0, 0, 0), std::nullopt);
    EXPECT_EQ(search.Search(emptyFirstRow, 0, 0, 0, 0), std::nullopt);
    // Has to come before the ragged search: the capture accumulates, and that search is expected
    // to add a warning, while null and empty grids are turned down silently.
    EXPECT_TRUE(capture.lines(platform::LogLevel::Warning).empty());

    // The middle row has one cell where its neighbours have three, so an index valid in the first
    // row would run past its end.
    const MyAStar::Grid ragged = {{1, 1, 1}, {1}, {1, 1, 1}};
    EXPECT_EQ(search.Search(ragged, 0, 0, 2, 2), std::nullopt);
    EXPECT_TRUE(capture.contains(platform::LogLevel::Warning, "[MyAStar] Search():"));
}
