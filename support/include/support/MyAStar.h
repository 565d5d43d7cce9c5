#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Math.h"

// Shortest paths of single steps (left, right, up, down) on a grid of integer cells, by A* with the
// Manhattan distance as estimate. The grid is indexed grid[x][y]; a cell above 0 is walkable. The order
// in which the four steps are tried decides which of several equally short paths comes back, together
// with the open set's order: it iterates in slot order, a removed node freeing its slot for the next
// insertion (the most recently freed first), so the same grid and order always give the same path.
class MyAStar {
  public:
    enum class ESearchOrder {
        LeftRightUpDown = 0,
        LeftRightDownUp = 1,
        RightLeftUpDown = 2,
        RightLeftDownUp = 3,
        UpDownLeftRight = 4,
        UpDownRightLeft = 5,
        DownUpLeftRight = 6,
        DownUpRightLeft = 7,
    };

    struct Node {
        int X = 0;
        int Y = 0;
        int G = 0;  // steps from the start
        int H = 0;  // Manhattan distance to the target
        int F = 0;  // G + H
        const Node* Parent = nullptr;
    };

    using Grid = std::vector<std::vector<int>>;

    explicit MyAStar(ESearchOrder searchOrder = ESearchOrder::LeftRightUpDown);

    ESearchOrder SearchOrder() const { return mSearchOder; }
    // A value outside the eight is stored and leaves the step order as it was.
    void SetSearchOrder(ESearchOrder order);
    const std::array<std::pair<int, int>, 4>& MoveDirections() const { return mMoveDirections; }

    // The path from start to target, both included; none when there is none, for an empty grid, a start
    // off the grid, or rows shorter than the first (with a warning).
    std::optional<std::vector<platform::Vec2>> Search(const Grid* grid, int fromX, int fromY, int toX,
                                                      int toY) const;
    std::optional<std::vector<platform::Vec2>> Search(const Grid& grid, int fromX, int fromY, int toX,
                                                      int toY) const {
        return Search(&grid, fromX, fromY, toX, toY);
    }

  private:
    ESearchOrder mSearchOder;  // spelled so by the design
    std::array<std::pair<int, int>, 4> mMoveDirections{};
};
