/*
 * Fetches two remote numbers and keeps them with the current world for the getters to read. Init
 * has the client check its dependencies; a result of 0 leads to initCloudkeep, which sets defaults
 * and starts the fetch, and fetchComplete then activates the data and stores both numbers in
 * State. The later steps run as callbacks, so the getters can be called before any data has
 * arrived and give 0 or false until then. Methods that need the client log an error and stop when
 * there is none.
 */
#include "services/CloudkeepManager.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/RemoteConfigClient.h"

using platform::ConfigTask;
using platform::RemoteConfigClient;

namespace {
constexpr const char* kClass = "CloudkeepManager";
constexpr const char* kKeyVideoRewarded = "admob_video_rewarded";
constexpr const char* kKeyInterstitial = "admob_interstitial";

void info(const char* method, const std::string& text) {
    platform::log::info(platform::log::message(kClass, method, text));
}

// The client's moments are Unix milliseconds; the log shows them as UTC dates.
std::string formatMoment(std::int64_t unixMilliseconds) {
    // Whole seconds only: 1500 ms becomes 1 and prints as 1970-01-01 00:00:01 UTC.
    std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm parts{};
    // gmtime_r fills the caller's struct instead of a shared static one, which matters because
    // completion steps format moments off the main thread.
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}
}  // namespace

// One world's share: written by the client's completion steps on its worker, read on the main thread.
struct CloudkeepManager::State {
    // Both numbers stay 0 until a fetch succeeds; the defaults handed to the client are not copied
    // here.
    std::atomic<std::int64_t> admob_video_rewarded{0};
    std::atomic<std::int64_t> admob_interstitial{0};
    std::atomic<bool> fetchSucceeded{false};
    bool started = false;  // main thread: the one fetch of the run has been asked for

    void initCloudkeep(RemoteConfigClient& client) {
        client.setDefaults(
            {{kKeyVideoRewarded, kDefaultVideoRewarded}, {kKeyInterstitial, kDefaultInterstitial}});
        fetchDataAsync(client);
    }

    std::shared_ptr<ConfigTask> fetchDataAsync(RemoteConfigClient& client) {
        info("FetchDataAsync", "Fetching data...");
        // The world's state outlives the client, whose worker is joined before the state goes.
        return client.fetch(
            0, [this](RemoteConfigClient& from, const ConfigTask& task) { fetchComplete(from, task); });
    }

    void fetchComplete(RemoteConfigClient& client, const ConfigTask& task) {
        // The task's own state only picks a log line; completed is tested last, so a cancelled or
        // faulted task is not logged as completed.
        if (task.isCancelled())
            info("FetchComplete", "Fetch canceled.");
        else if (task.isFaulted())
            info("FetchComplete", "Fetch encountered an error.");
        else if (task.isCompleted())
            info("FetchComplete", "Fetch completed successfully!");

        // What gets stored depends on this status, not on the task passed in.
        platform::FetchInfo fetched = client.lastFetchInfo();
        switch (fetched.status) {
            case platform::LastFetchStatus::Success: {
                // Activation comes before the reads, so both numbers are taken after the fetched
                // data has been put in force.
                client.activateFetched();
                info("FetchComplete", "Remote data loaded and ready (last fetch time " +
                                          formatMoment(fetched.fetchTime) + ").");
                std::int64_t video = client.getInt64(kKeyVideoRewarded);
                std::int64_t interstitial = client.getInt64(kKeyInterstitial);
                admob_video_rewarded = video;
                admob_interstitial = interstitial;
                // Raised after both stores, so a reader that sees true and then loads the numbers
                // gets fetched ones.
                fetchSucceeded = true;
                info("FetchComplete", "admob_video_rewarded: " + std::to_string(video));
                info("FetchComplete", "admob_interstitial: " + std::to_string(interstitial));
                break;
            }
            // A failure changes neither the numbers nor the flag, so values from an earlier
            // success stay readable.
            case platform::LastFetchStatus::Failure:
                if (fetched.reason == platform::FetchFailureReason::Throttled)
                    info("FetchComplete", "Fetch throttled until " + formatMoment(fetched.throttledEndTime));
                else if (fetched.reason == platform::FetchFailureReason::Error)
                    info("FetchComplete", "Fetch failed for unknown reason");
                break;
            case platform::LastFetchStatus::Pending:
                info("FetchComplete", "Latest Fetch call still pending.");
                break;
        }
    }
};

CloudkeepManager::State* CloudkeepManager::state() {
    platform::World* world = platform::World::current();
    return world ? &world->instance<State>() : nullptr;
}

namespace {
RemoteConfigClient* findClient(const char* method) {
    platform::World* world = platform::World::current();
    RemoteConfigClient* client = world ? world->system<RemoteConfigClient>() : nullptr;
    if (!client)
        platform::log::error(platform::log::message(kClass, method, "no remote configuration client"));
    return client;
}
}  // namespace

void CloudkeepManager::Init() {
    RemoteConfigClient* client = findClient("Init");
    if (!client) return;
    State* current = state();
    if (current->started) return;  // one fetch per run
    // Set before the check finishes, so a second Init in the same world does nothing meanwhile; it
    // stays set when the check fails.
    current->started = true;
    client->checkAndFixDependencies([current](RemoteConfigClient& from, const ConfigTask& task) {
        if (task.result() == 0) {
            current->initCloudkeep(from);
            return;
        }
        platform::log::error(platform::log::message(
            kClass, "Init",
            "Could not resolve all Cloudkeep dependencies: " + std::to_string(task.result())));
    });
}

void CloudkeepManager::InitCloudkeep() {
    // Finding a client proves there is a current world, so state() is not null here.
    if (RemoteConfigClient* client = findClient("InitCloudkeep")) state()->initCloudkeep(*client);
}

std::shared_ptr<ConfigTask> CloudkeepManager::FetchDataAsync() {
    RemoteConfigClient* client = findClient("FetchDataAsync");
    return client ? state()->fetchDataAsync(*client) : nullptr;
}

void CloudkeepManager::FetchComplete(const ConfigTask& task) {
    if (RemoteConfigClient* client = findClient("FetchComplete")) state()->fetchComplete(*client, task);
}

// A 0 can mean no world, no successful fetch yet or a fetched 0; fetchSucceeded() tells the last
// apart.
std::int64_t CloudkeepManager::admob_video_rewarded() {
    State* current = state();
    return current ? current->admob_video_rewarded.load() : 0;
}

std::int64_t CloudkeepManager::admob_interstitial() {
    State* current = state();
    return current ? current->admob_interstitial.load() : 0;
}

bool CloudkeepManager::fetchSucceeded() {
    State* current = state();
    return current && current->fetchSucceeded.load();
}
