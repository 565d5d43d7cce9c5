#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/World.h"
#include "platform/services/ConfigTask.h"
#include "platform/services/DeliveryThread.h"
#include "platform/services/WorkerQueue.h"

namespace platform {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

// What the last fetch came to. Times are Unix milliseconds of the world's wall clock; fetchTime is the
// moment of the last successful fetch (0 before any).
struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason reason = FetchFailureReason::Invalid;
    std::int64_t throttledEndTime = 0;
    std::int64_t fetchTime = 0;
};

struct RemoteConfigSettings {
    // The service's answer: a JSON object of key → value in a local file. Missing or malformed, the fetch
    // faults, as it would without a network.
    std::filesystem::path serverFile;
    std::optional<std::string> serverText{};  // tests: the answer itself, in place of the file
    int dependencyStatus = 0;                 // what the dependency check reports (0 = available)
    DeliveryThread delivery = DeliveryThread::Worker;
    bool syncWithFrames = true;  // as for the advertising client: answers arrive before the next frame
    double latency = 0;          // frame-clock seconds before the service answers (so tests can cancel)
};

// The remote configuration client. Offline on the desktop: a fetch reads the local answer file. Its
// continuations run on a worker thread and may call the client again (it is safe from any thread);
// they should only store values for the main thread. When the world ends, tasks still open end as
// cancelled without running their continuations. Reach it with world.system<RemoteConfigClient>().
class RemoteConfigClient : public WorldSystem {
  public:
    using Continuation = std::function<void(RemoteConfigClient&, const ConfigTask&)>;

    explicit RemoteConfigClient(World& world, RemoteConfigSettings settings = {});
    ~RemoteConfigClient() override;

    std::shared_ptr<ConfigTask> checkAndFixDependencies(Continuation then = {});
    // Values used for keys the activated answer lacks: a JSON object of key → value.
    void setDefaults(const nlohmann::json& values);
    // Asks the service for its values. With a positive cache expiry, a successful fetch that recent is
    // reused. Started at once on the main thread; from other threads at the end of the frame.
    std::shared_ptr<ConfigTask> fetch(double cacheExpirationSeconds, Continuation then = {});
    // Makes the last fetched values the ones read; false when there was nothing new.
    bool activateFetched();
    // The activated value, else the default, else 0. Numbers, numeric text and booleans convert.
    std::int64_t getInt64(std::string_view key) const;
    FetchInfo lastFetchInfo() const;

    // Fetches that have not reached the service end as cancelled.
    void cancelPendingFetches();
    // Fetches before that moment (Unix milliseconds) fail as throttled.
    void setThrottledUntil(std::int64_t unixMilliseconds);
    RemoteConfigSettings settings() const;
    void setSettings(RemoteConfigSettings settings);
    // Blocks until every continuation started so far has run.
    void waitForCallbacks();

    void dispatchInput(World&) override;
    void endFrame(World&) override;

  private:
    struct PendingFetch {
        std::shared_ptr<ConfigTask> task;
        Continuation then;
        double cacheExpiration;
        double deadline;  // frame clock; NaN until the main thread sees the request
    };

    void start(PendingFetch fetch);
    void answer(PendingFetch fetch, std::int64_t now);
    void run(std::function<void()> job);
    void finish(const std::shared_ptr<ConfigTask>& task, const Continuation& then, TaskStatus status,
                int result = 0, std::string error = {});
    std::int64_t wallClockMilliseconds() const;

    World& mWorld;
    std::thread::id mMainThread;
    mutable std::mutex mMutex;
    RemoteConfigSettings mSettings;
    std::map<std::string, nlohmann::json, std::less<>> mDefaults;
    std::map<std::string, nlohmann::json, std::less<>> mFetched;
    std::map<std::string, nlohmann::json, std::less<>> mActive;
    bool mFetchedIsNew = false;
    FetchInfo mInfo;
    std::int64_t mThrottledUntil = 0;
    std::vector<PendingFetch> mPending;
    std::vector<std::weak_ptr<ConfigTask>> mOpenTasks;
    WorkerQueue mWorker;  // last: joined before the rest goes
};

}  // namespace platform
