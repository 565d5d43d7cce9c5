#pragma once

// What the advertising client shares with its slots. Slots hold it weakly, so one that outlives its world
// finds it gone and does nothing.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Object.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/AdTypes.h"
#include "platform/services/WorkerQueue.h"

namespace platform {

class GameObject;
class World;

struct AdClientCore {
    struct PendingLoad {
        std::weak_ptr<AdPlacement> placement;
        double deadline;  // frame clock; NaN until the main thread sees the request
    };

    AdClientCore(World& world, AdSettings initial)
        : world(world), mainThread(std::this_thread::get_id()), settings(std::move(initial)) {}

    AdSettings currentSettings() const {
        std::lock_guard lock(mutex);
        return settings;
    }

    // Any thread (handlers reload from the worker).
    void requestLoad(const std::shared_ptr<AdPlacement>& placement);
    // Any thread: applies the event's effect on the slot, then hands it to the delivery thread.
    void deliver(const std::shared_ptr<AdPlacement>& placement, AdEvent event);
    // Main thread, once a frame.
    void finishDueLoads();
    // Main thread: puts up the house ad for the slot; nullptr when the template cannot be built.
    GameObject* presentHouseAd(const std::shared_ptr<AdPlacement>& placement, const AdSettings& current);

    World& world;  // main thread only
    const std::thread::id mainThread;
    mutable std::mutex mutex;
    AdSettings settings;                    // under mutex
    std::vector<PendingLoad> pendingLoads;  // under mutex
    WorkerQueue worker;
    Ref<GameObject> canvas;  // main thread only
};

}  // namespace platform
