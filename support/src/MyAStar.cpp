/*
 * Finds a shortest path on a grid of ints with A*, moving one cell at a time in four directions at
 * a cost of 1 per step. Search repeatedly takes the best node from OpenSet, closes its cell and
 * adds or improves the neighbours, then follows Parent links back from the target. SetSearchOrder
 * fixes the order in which neighbours are tried, which together with OpenSet's slot order decides
 * which of several equally short paths comes back.
 */
#include "support/MyAStar.h"

#include <cstdlib>
#include <deque>
#include <map>
#include <set>

#include "platform/Log.h"

namespace {

// X is the grid's outer index and Y the inner one, so left and right change the row index while up
// and down move within a row.
constexpr std::pair<int, int> kLeft{-1, 0};
constexpr std::pair<int, int> kRight{1, 0};
constexpr std::pair<int, int> kUp{0, -1};
constexpr std::pair<int, int> kDown{0, 1};

using Cell = std::pair<int, int>;
using Node = MyAStar::Node;

// The open set: nodes by cell, iterated in slot order. A removed node frees its slot; the next insertion
// takes the most recently freed slot, and only with none free goes after all others. Ties between
// equally good nodes are settled by this order, so it is kept exactly.
class OpenSet {
  public:
    bool empty() const { return mByCell.empty(); }
    // The node may be changed through this pointer while it is in the set: the map is keyed by
    // cell alone, and best() reads F and H afresh.
    Node* find(Cell cell) const {
        auto it = mByCell.find(cell);
        return it == mByCell.end() ? nullptr : mSlots[it->second];
    }
    // The cell must not be in the set yet, or its old slot would stay filled with no map entry to
    // remove it by. Search calls find first.
    void add(Node* node) {
        size_t slot;
        if (!mFreeSlots.empty()) {
            slot = mFreeSlots.back();
            mFreeSlots.pop_back();
            mSlots[slot] = node;
        } else {
            slot = mSlots.size();
            mSlots.push_back(node);
        }
        mByCell[{node->X, node->Y}] = slot;
    }
    // The slot is emptied, not erased, so the indices held in mByCell stay valid. After removing
    // slots 1 and then 0, the next two additions go to 0 and then 1.
    void remove(const Node* node) {
        auto it = mByCell.find({node->X, node->Y});
        if (it == mByCell.end()) return;
        mSlots[it->second] = nullptr;
        mFreeSlots.push_back(it->second);
        mByCell.erase(it);
    }
    // The first node in slot order with the smallest F, and among those the smallest H.
    Node* best() const {
        // A linear scan over all slots, free ones included; null when the set is empty.
        Node* chosen = nullptr;
        for (Node* node : mSlots) {
            if (!node) continue;
            if (!chosen || node->F < chosen->F || (node->F == chosen->F && node->H < chosen->H))
                chosen = node;
        }
        return chosen;
    }

  private:
    std::vector<Node*> mSlots;
    std::vector<size_t> mFreeSlots;
    std::map<Cell, size_t> mByCell;
};

}  // namespace

MyAStar::MyAStar(ESearchOrder searchOrder) : mSearchOder(searchOrder) {
    SetSearchOrder(searchOrder);
}

void MyAStar::SetSearchOrder(ESearchOrder order) {
    mSearchOder = order;
    switch (order) {
        case ESearchOrder::LeftRightUpDown:
            mMoveDirections = {kLeft, kRight, kUp, kDown};
            break;
        case ESearchOrder::LeftRightDownUp:
            mMoveDirections = {kLeft, kRight, kDown, kUp};
            break;
        case ESearchOrder::RightLeftUpDown:
            mMoveDirections = {kRight, kLeft, kUp, kDown};
            break;
        case ESearchOrder::RightLeftDownUp:
            mMoveDirections = {kRight, kLeft, kDown, kUp};
            break;
        case ESearchOrder::UpDownLeftRight:
            mMoveDirections = {kUp, kDown, kLeft, kRight};
            break;
        case ESearchOrder::UpDownRightLeft:
            mMoveDirections = {kUp, kDown, kRight, kLeft};
            break;
        case ESearchOrder::DownUpLeftRight:
            mMoveDirections = {kDown, kUp, kLeft, kRight};
            break;
        case ESearchOrder::DownUpRightLeft:
            mMoveDirections = {kDown, kUp, kRight, kLeft};
            break;
    }
}

std::optional<std::vector<platform::Vec2>> MyAStar::Search(const Grid* grid, int fromX, int fromY, int toX,
                                                           int toY) const {
    if (!grid || grid->empty() || grid->front().empty()) return std::nullopt;
    const int rows = static_cast<int>(grid->size());
    const int columns = static_cast<int>(grid->front().size());
    for (const std::vector<int>& row : *grid) {
        // Bounds are tested against the first row's length, so a shorter row would be read past
        // its end. Longer rows pass, but their extra cells are never visited.
        if (static_cast<int>(row.size()) < columns) {
            platform::log::warning(
                platform::log::message("MyAStar", "Search", "Every row must be as long as the first."));
            return std::nullopt;
        }
    }
    // A path must begin on the grid.
    if (fromX < 0 || fromX >= rows || fromY < 0 || fromY >= columns) return std::nullopt;

    std::deque<Node> nodes;  // owns every node; addresses stay put as it grows
    OpenSet open;
    std::set<Cell> closed;
    nodes.push_back(Node{fromX, fromY, 0, 0, 0, nullptr});
    open.add(&nodes.back());

    while (!open.empty()) {
        Node* current = open.best();
        if (current->X == toX && current->Y == toY) {
            std::deque<platform::Vec2> path;
            // The loop stops before the start cell, which is added afterwards, so a search from a
            // cell to itself gives a path of one point.
            for (const Node* node = current; node && !(node->X == fromX && node->Y == fromY);
                 node = node->Parent)
                path.push_front({static_cast<float>(node->X), static_cast<float>(node->Y)});
            path.push_front({static_cast<float>(fromX), static_cast<float>(fromY)});
            return std::vector<platform::Vec2>(path.begin(), path.end());
        }
        // Removing before the neighbours are added frees this slot for the first new one, which
        // affects later ties.
        open.remove(current);
        closed.insert({current->X, current->Y});

        for (const auto& [dx, dy] : mMoveDirections) {
            const int x = current->X + dx;
            const int y = current->Y + dy;
            // Cells of 0 or less are blocked. The start cell's own value is never tested.
            if (x < 0 || x >= rows || y < 0 || y >= columns || (*grid)[x][y] <= 0 || closed.contains({x, y}))
                continue;
            const int cost = current->G + 1;
            if (Node* known = open.find({x, y})) {
                // Only a strictly cheaper route replaces the parent; at equal cost the first one
                // found stays.
                if (cost < known->G) {
                    known->G = cost;
                    known->F = known->H + known->G;
                    known->Parent = current;
                }
                continue;
            }
            // The Manhattan distance never exceeds the steps left, so closed cells need no second
            // visit. Stepping from (0,0) to (0,1) with target (2,3) gives G 1, H 4, F 5.
            const int estimate = std::abs(x - toX) + std::abs(y - toY);
            nodes.push_back(Node{x, y, cost, estimate, cost + estimate, current});
            open.add(&nodes.back());
        }
    }
    // Every reachable cell was tried: the target is blocked, cut off or outside the grid.
    return std::nullopt;
}
