#include "platform/motion/TriggerSystem.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/GameObject.h"

namespace platform {

namespace {

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// A box ready for many tests against others: its bounds and its shadows on its own two edges.
struct Box {
    std::array<Vec2, 4> corners;
    float minX, maxX, minY, maxY;
    Vec2 axes[2];
    float low[2], high[2];
    int axisCount = 0;

    explicit Box(const std::array<Vec2, 4>& points) : corners(points) {
        minX = maxX = points[0].x;
        minY = maxY = points[0].y;
        for (Vec2 p : points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        for (Vec2 edge : {points[1] - points[0], points[3] - points[0]}) {
            if (edge.x == 0 && edge.y == 0) continue;  // a zero-size side: the bounds test covers it
            axes[axisCount] = edge;
            shadow(edge, low[axisCount], high[axisCount]);
            ++axisCount;
        }
    }
    void shadow(Vec2 axis, float& from, float& to) const {
        from = std::numeric_limits<float>::max(), to = std::numeric_limits<float>::lowest();
        for (Vec2 p : corners) {
            float along = dot(axis, p);
            from = std::min(from, along), to = std::max(to, along);
        }
    }
    // No edge of this box separates the other from it.
    bool noEdgeSeparates(const Box& other) const {
        for (int k = 0; k < axisCount; ++k) {
            float from, to;
            other.shadow(axes[k], from, to);
            if (to < low[k] || high[k] < from) return false;
        }
        return true;
    }
};

// Separating axes: the screen axes (the bounds), then each box's own edges. Extra axes never hide a
// real overlap, and the screen axes keep zero-size boxes (points) honest.
bool meet(const Box& first, const Box& second) {
    if (first.maxX < second.minX || second.maxX < first.minX || first.maxY < second.minY ||
        second.maxY < first.minY)
        return false;
    return first.noEdgeSeparates(second) && second.noEdgeSeparates(first);
}

}  // namespace

bool TriggerSystem::boxesOverlap(const std::array<Vec2, 4>& first, const std::array<Vec2, 4>& second) {
    return meet(Box(first), Box(second));
}

TriggerSystem::PairKey TriggerSystem::keyOf(const TriggerArea* first, const TriggerArea* second) {
    return std::less<const TriggerArea*>()(first, second) ? PairKey{first, second} : PairKey{second, first};
}

void TriggerSystem::addArea(TriggerArea* area) {
    if (std::find(mAreas.begin(), mAreas.end(), area) == mAreas.end()) {
        mAreas.emplace_back(area);
        mChangedSinceCheck = true;
    }
}

void TriggerSystem::removeArea(TriggerArea* area) {
    std::erase_if(mAreas, [area](const Ref<TriggerArea>& known) { return !known || known == area; });
    mChangedSinceCheck = true;
    endOverlaps(
        [area](const PairKey& key, const Overlap&) { return key.first == area || key.second == area; });
}

void TriggerSystem::onObjectDeactivated(GameObject* object) {
    if (mOverlaps.empty()) return;
    endOverlaps([object](const PairKey&, const Overlap& overlap) {
        return overlap.firstObject == object || overlap.secondObject == object;
    });
}

template <class Predicate>
void TriggerSystem::endOverlaps(Predicate picks) {
    std::vector<Overlap> ended;
    for (auto it = mOverlaps.begin(); it != mOverlaps.end();) {
        if (picks(it->first, it->second)) {
            ended.push_back(std::move(it->second));
            it = mOverlaps.erase(it);
        } else {
            ++it;
        }
    }
    if (ended.empty()) return;
    mChangedSinceCheck = true;
    // Removed before anyone hears of it, so a handler that ends more overlaps cannot end these twice.
    std::sort(ended.begin(), ended.end(),
              [](const Overlap& a, const Overlap& b) { return a.serial < b.serial; });
    for (const Overlap& overlap : ended) {
        if (overlap.firstKnows) notify(overlap.firstObject.get(), overlap.secondObject.get(), false);
        if (overlap.secondKnows) notify(overlap.secondObject.get(), overlap.firstObject.get(), false);
    }
}

void TriggerSystem::afterFixedStep(World&) {
    // The live areas and their corners as they stand at this step.
    std::vector<TriggerArea*>& live = mLive;
    std::vector<std::array<Vec2, 4>>& corners = mCorners;
    live.clear();
    corners.clear();
    for (const Ref<TriggerArea>& area : mAreas) {
        if (!area || !area->isActiveAndEnabled()) continue;
        live.push_back(area.get());
        corners.push_back(area->worldCorners());
    }
    const size_t count = live.size();
    // Two areas that have not moved since the last check meet as they met then (most cards lie still).
    const bool sameAreas = live == mLastLive;
    std::vector<std::uint32_t>& moved = mMoved;
    moved.clear();
    std::vector<std::uint8_t>& still = mStill;
    still.assign(count, 0);
    if (sameAreas)
        for (size_t i = 0; i < count; ++i) {
            still[i] = std::memcmp(&corners[i], &mLastCorners[i], sizeof(corners[i])) == 0;
            if (!still[i]) moved.push_back(static_cast<std::uint32_t>(i));
        }

    ++mCheckCount;
    // The meeting pairs, in the order the areas became live.
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs = mPairs;
    if (sameAreas && moved.empty()) {
        pairs = mLastPairs;
    } else {
        std::vector<Box> boxes;
        boxes.reserve(count);
        for (const auto& points : corners)
            boxes.emplace_back(points);
        auto meets = [&](size_t i, size_t j) {
            return live[i]->gameObject() != live[j]->gameObject() && meet(boxes[i], boxes[j]);
        };
        std::vector<std::uint8_t>& met = mMeets;
        met.assign(count * count, 0);
        for (size_t i = 0; i < count; ++i) {
            std::uint8_t* row = met.data() + i * count;
            if (!still[i]) {
                for (size_t j = i + 1; j < count; ++j)
                    row[j] = meets(i, j);
                continue;
            }
            std::memcpy(row + i + 1, mLastMeets.data() + i * count + i + 1, count - i - 1);
            for (std::uint32_t j : moved)
                if (j > i) row[j] = meets(i, j);
        }
        pairs.clear();
        for (size_t i = 0; i < count; ++i)
            for (size_t j = i + 1; j < count; ++j)
                if (met[i * count + j])
                    pairs.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
        mLastCorners.swap(corners);
        mLastMeets.swap(met);
    }
    // Most steps nothing moves in or out of an overlap: the same areas meeting in the same pairs as at
    // the last check, with no overlap ended since, begin and end nothing.
    if (!mChangedSinceCheck && sameAreas && pairs == mLastPairs) return;
    mChangedSinceCheck = false;
    mLastLive = live;
    mLastPairs = pairs;

    std::vector<PairKey> begun;  // in the order the areas became live
    for (auto [i, j] : pairs) {
        PairKey key = keyOf(live[i], live[j]);
        auto [it, added] = mOverlaps.try_emplace(key);
        it->second.seenAt = mCheckCount;
        if (!added) continue;
        it->second.first = live[i];
        it->second.second = live[j];
        it->second.firstObject = live[i]->gameObject();
        it->second.secondObject = live[j]->gameObject();
        it->second.serial = ++mLastSerial;
        begun.push_back(key);
    }

    endOverlaps([this](const PairKey&, const Overlap& overlap) { return overlap.seenAt != mCheckCount; });
    // The overlaps now are exactly this check's pairs; a handler below that ends one marks the change.
    mChangedSinceCheck = false;

    // Handlers may deactivate or destroy areas as they hear of a begin; look each overlap up again.
    for (const PairKey& key : begun) {
        auto it = mOverlaps.find(key);
        if (it == mOverlaps.end()) continue;
        it->second.firstKnows = true;
        Ref<GameObject> first = it->second.firstObject, second = it->second.secondObject;
        notify(first.get(), second.get(), true);
        it = mOverlaps.find(key);
        if (it == mOverlaps.end()) continue;
        it->second.secondKnows = true;
        notify(second.get(), first.get(), true);
    }
}

void TriggerSystem::notify(GameObject* receiver, GameObject* other, bool begin) {
    if (!receiver || !other) return;
    std::vector<Ref<Component>> components;
    for (const auto& component : receiver->components())
        components.emplace_back(component.get());
    Ref<GameObject> otherGuard = other;
    for (const Ref<Component>& component : components) {
        if (!component || !otherGuard || !GameObject::isUsable(component.get()) || !component->enabled())
            continue;
        auto* handler = dynamic_cast<TriggerHandler*>(component.get());
        if (!handler) continue;
        if (begin)
            handler->onTriggerEnter(other);
        else
            handler->onTriggerExit(other);
    }
}

std::vector<GameObject*> TriggerSystem::overlapping(const GameObject* object) const {
    std::vector<const Overlap*> found;
    for (const auto& [key, overlap] : mOverlaps)
        if (overlap.firstObject == object || overlap.secondObject == object) found.push_back(&overlap);
    std::sort(found.begin(), found.end(),
              [](const Overlap* a, const Overlap* b) { return a->serial < b->serial; });
    std::vector<GameObject*> others;
    for (const Overlap* overlap : found) {
        GameObject* other =
            overlap->firstObject == object ? overlap->secondObject.get() : overlap->firstObject.get();
        if (other) others.push_back(other);
    }
    return others;
}

bool TriggerSystem::isOverlapping(const GameObject* first, const GameObject* second) const {
    auto others = overlapping(first);
    return std::find(others.begin(), others.end(), second) != others.end();
}

}  // namespace platform
