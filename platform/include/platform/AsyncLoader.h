#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/AsyncOperation.h"
#include "platform/World.h"

namespace platform {

// The result of an asynchronous load. Once the operation is done, `asset` holds what was found, or
// nullptr when the path holds nothing of that kind (not logged here: callers log in their own words).
template <class Asset>
struct AsyncLoad : AsyncOperation {
    std::string path;
    std::shared_ptr<const Asset> asset;
};

// Resource loads that finish in a later frame, as reading from a device's storage would: a request
// made in frame N is read and completed at the start of frame N + framesPerLoad() (the next frame by
// default), before that frame's updates and sequences, so a sequence waiting on it goes on in that
// frame. Requests finish in the order they were made.
class AsyncLoader : public WorldSystem {
  public:
    explicit AsyncLoader(World& world) : mWorld(world) {}

    // The world's loader, installed on first use.
    static AsyncLoader& of(World& world);

    // A template or other JSON data: ".json" files only; nullptr for other kinds and malformed text.
    std::shared_ptr<AsyncLoad<nlohmann::json>> loadJson(std::string path);
    std::shared_ptr<AsyncLoad<Texture>> loadTexture(std::string path);
    std::shared_ptr<AsyncLoad<Sprite>> loadSprite(std::string path);
    std::shared_ptr<AsyncLoad<Material>> loadMaterial(std::string path);

    // Runs other platform work (bundle downloads) on the same schedule.
    void defer(std::function<void(World&)> work);

    int framesPerLoad() const { return mFramesPerLoad; }
    // Slower storage for tests; values below 1 count as 1.
    void setFramesPerLoad(int frames) { mFramesPerLoad = frames < 1 ? 1 : frames; }
    size_t pendingCount() const { return mJobs.size(); }

    void dispatchInput(World& world) override;

  private:
    template <class Asset, class Load>
    std::shared_ptr<AsyncLoad<Asset>> request(std::string path, Load load);

    struct Job {
        std::uint64_t dueFrame;
        std::function<void(World&)> work;
    };

    World& mWorld;
    std::deque<Job> mJobs;
    int mFramesPerLoad = 1;
};

}  // namespace platform
