#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class ConfigTask;
class RemoteConfigClient;
class World;
}  // namespace platform

// Starts the remote configuration client, registers the in-app defaults, fetches the server's values
// once per run and keeps the two advertising intervals the profile's countdowns read. The values belong
// to the current world (a new world starts at 0, so tests never share them) and are read through the
// static accessors. The client's completion steps run on its worker thread and only write atomics.
class CloudkeepManager {
  public:
    // The in-app defaults, registered with the client; they apply to keys the server lacks.
    static constexpr std::int32_t kDefaultVideoRewarded = 10;
    static constexpr std::int32_t kDefaultInterstitial = 100;

    // Checks the client's dependencies, then InitCloudkeep(). Only the first call of a world does it.
    static void Init();
    // Registers the defaults and starts the fetch.
    static void InitCloudkeep();
    // Logs, fetches with no cache (always asks the server) and arranges FetchComplete; nullptr when
    // the world has no remote configuration client.
    static std::shared_ptr<platform::ConfigTask> FetchDataAsync();
    // Logs how the task ended, and on a successful fetch activates and copies the two values.
    static void FetchComplete(const platform::ConfigTask& task);

    // Seconds added by the rewarded-video and the interstitial countdowns: 0 until a fetch succeeds.
    static std::int64_t admob_video_rewarded();
    static std::int64_t admob_interstitial();
    // True once a fetch of this run has succeeded and the values above are the server's.
    static bool fetchSucceeded();

  private:
    struct State;
    static State* state();
};
