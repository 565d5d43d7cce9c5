#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/motion/TriggerArea.h"

namespace platform {

// Finds which trigger areas overlap at every fixed step and tells the handlers of both objects when an
// overlap begins or ends: first the ends, then the begins, each once. Deactivating, disabling or
// destroying an area ends its overlaps at once and reports the end, so a card put back in the pool does
// not stay "in". Touching edges count as overlapping. Areas on the same object never overlap each other.
class TriggerSystem : public WorldSystem {
  public:
    void afterFixedStep(World& world) override;
    void onObjectDeactivated(GameObject* object) override;

    // Called by the areas themselves as they become live and stop being live.
    void addArea(TriggerArea* area);
    void removeArea(TriggerArea* area);

    // The objects whose areas overlap an area on `object`, in the order the overlaps began.
    std::vector<GameObject*> overlapping(const GameObject* object) const;
    bool isOverlapping(const GameObject* first, const GameObject* second) const;
    size_t areaCount() const { return mAreas.size(); }

    // Separating-axis test of two convex quadrilaterals given by their corners in order.
    static bool boxesOverlap(const std::array<Vec2, 4>& first, const std::array<Vec2, 4>& second);

  private:
    using PairKey = std::pair<const TriggerArea*, const TriggerArea*>;
    struct Overlap {
        Ref<TriggerArea> first;  // the area that became live first
        Ref<TriggerArea> second;
        Ref<GameObject> firstObject;
        Ref<GameObject> secondObject;
        std::uint64_t serial = 0;  // the order overlaps began in
        std::uint64_t seenAt = 0;  // the last check that found it
        // Each side hears the end only if it heard the begin (a handler may end an overlap between the two).
        bool firstKnows = false;
        bool secondKnows = false;
    };

    struct PairHash {
        size_t operator()(const PairKey& key) const {
            size_t first = std::hash<const void*>()(key.first);
            return first ^ (std::hash<const void*>()(key.second) + 0x9e3779b97f4a7c15ull + (first << 6) +
                            (first >> 2));
        }
    };

    static PairKey keyOf(const TriggerArea* first, const TriggerArea* second);
    // Removes the overlaps the predicate picks and reports the end of those already announced.
    template <class Predicate>
    void endOverlaps(Predicate picks);
    static void notify(GameObject* receiver, GameObject* other, bool begin);

    std::vector<Ref<TriggerArea>> mAreas;  // in the order they became live
    std::unordered_map<PairKey, Overlap, PairHash> mOverlaps;
    std::uint64_t mLastSerial = 0;
    std::uint64_t mCheckCount = 0;
    // The last check's live areas and meeting pairs (indices into them), and whether an area or an
    // overlap came or went since: with neither changed, a check has nothing to tell.
    std::vector<TriggerArea*> mLastLive;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mLastPairs;
    bool mChangedSinceCheck = true;
    // The last check's corners of each live area, and whether areas i < j met (at i * count + j).
    std::vector<std::array<Vec2, 4>> mLastCorners;
    std::vector<std::uint8_t> mLastMeets;
    // Kept between checks so a check allocates nothing.
    std::vector<TriggerArea*> mLive;
    std::vector<std::array<Vec2, 4>> mCorners;
    std::vector<std::uint8_t> mStill;
    std::vector<std::uint32_t> mMoved;
    std::vector<std::uint8_t> mMeets;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mPairs;
};

}  // namespace platform
