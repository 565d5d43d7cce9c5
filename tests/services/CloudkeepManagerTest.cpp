#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/ConfigTask.h"
#include "platform/services/RemoteConfigClient.h"
#include "services/CloudkeepManager.h"

using namespace platform;

namespace {

constexpr float kFrame = 0.25f;
const std::chrono::system_clock::time_point kMoment = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1};

std::int64_t unixMilliseconds(std::chrono::system_clock::time_point moment) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

// A world whose remote configuration service answers with `answer` (nullopt: it cannot be reached),
// and the lines the manager logs.
struct RemoteWorld {
    World world;
    RemoteConfigClient* client = nullptr;

    explicit RemoteWorld(std::optional<std::string> answer, int dependencyStatus = 0, double latency = 0) {
        world.wallClock().setFixed(kMoment);
        RemoteConfigSettings settings;
        settings.serverText = std::move(answer);
        settings.dependencyStatus = dependencyStatus;
        settings.latency = latency;
        client = world.addSystem(std::make_unique<RemoteConfigClient>(world, settings));
    }
    void frames(int count) { world.stepFrames(count, kFrame); }

    static std::vector<std::string> managerLines(const LogCapture& log, LogLevel level) {
        std::vector<std::string> lines;
        for (const std::string& line : log.lines(level))
            if (line.starts_with("[CloudkeepManager]")) lines.push_back(line);
        return lines;
    }
};

std::string line(const char* method, const std::string& text) {
    return "[CloudkeepManager] " + std::string(method) + "(): " + text;
}

}  // namespace

// One fetch per run, and its outcome as the log tells it. The two intervals stay 0 (the countdowns are
// then limited only by the ads' availability) until a fetch succeeds; after one, the server's values,
// with the in-app defaults for keys the server lacks.
TEST(Cloudkeep, RemoteValuesReplaceTheZerosOnlyAfterASuccessfulFetch) {
    const std::string fetching = line("FetchDataAsync", "Fetching data...");
    struct Case {
        const char* what;
        std::optional<std::string> answer;
        bool throttled;
        bool cancelled;  // the service is slow and the fetch is called off first
        std::int64_t video;
        std::int64_t interstitial;
        std::vector<std::string> lines;  // after "Fetching data..."
    };
    const Case cases[] = {
        {"the server sets the interstitial interval",
         R"({"admob_interstitial": 300})",
         false,
         false,
         10,
         300,
         {line("FetchComplete", "Fetch completed successfully!"),
          line("FetchComplete", "Remote data loaded and ready (last fetch time 2026-03-01 00:00:00 UTC)."),
          line("FetchComplete", "admob_video_rewarded: 10"),
          line("FetchComplete", "admob_interstitial: 300")}},
        {"a server without the keys yields the in-app defaults",
         "{}",
         false,
         false,
         10,
         100,
         {line("FetchComplete", "Fetch completed successfully!"),
          line("FetchComplete", "Remote data loaded and ready (last fetch time 2026-03-01 00:00:00 UTC)."),
          line("FetchComplete", "admob_video_rewarded: 10"),
          line("FetchComplete", "admob_interstitial: 100")}},
        {"no network",
         std::nullopt,
         false,
         false,
         0,
         0,
         {line("FetchComplete", "Fetch encountered an error."),
          line("FetchComplete", "Fetch failed for unknown reason")}},
        {"throttled by the service for an hour",
         "{}",
         true,
         false,
         0,
         0,
         {line("FetchComplete", "Fetch encountered an error."),
          line("FetchComplete", "Fetch throttled until 2026-03-01 01:00:00 UTC")}},
        {"called off while still pending",
         "{}",
         false,
         true,
         0,
         0,
         {line("FetchComplete", "Fetch canceled."),
          line("FetchComplete", "Latest Fetch call still pending.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The service takes a second to answer, so the moment before it does can be looked at.
        RemoteWorld remote(c.answer, 0, c.cancelled ? 5.0 : 1.0);
        if (c.throttled) remote.client->setThrottledUntil(unixMilliseconds(kMoment + std::chrono::hours(1)));
        LogCapture log;
        CloudkeepManager::Init();
        CloudkeepManager::Init();  // the menu built twice still fetches once
        remote.frames(2);          // dependencies checked, defaults registered, the fetch asked for
        EXPECT_EQ(remote.client->getInt64("admob_interstitial"), 100);
        EXPECT_EQ(CloudkeepManager::admob_interstitial(), 0);  // defaults are not copied
        EXPECT_EQ(CloudkeepManager::admob_video_rewarded(), 0);
        if (c.cancelled) remote.client->cancelPendingFetches();
        remote.frames(6);
        EXPECT_EQ(CloudkeepManager::admob_video_rewarded(), c.video);
        EXPECT_EQ(CloudkeepManager::admob_interstitial(), c.interstitial);
        EXPECT_EQ(CloudkeepManager::fetchSucceeded(), c.video != 0);
        std::vector<std::string> expected{fetching};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(RemoteWorld::managerLines(log, LogLevel::Info), expected);
        EXPECT_TRUE(RemoteWorld::managerLines(log, LogLevel::Error).empty());
    }
}

TEST(Cloudkeep, UnresolvedDependenciesAreLoggedAndNothingIsFetched) {
    RemoteWorld remote(std::string(R"({"admob_interstitial": 300})"), 2);
    LogCapture log;
    CloudkeepManager::Init();
    remote.frames(4);
    EXPECT_EQ(RemoteWorld::managerLines(log, LogLevel::Error),
              std::vector<std::string>{line("Init", "Could not resolve all Cloudkeep dependencies: 2")});
    EXPECT_TRUE(RemoteWorld::managerLines(log, LogLevel::Info).empty());
    EXPECT_EQ(remote.client->lastFetchInfo().fetchTime, 0);
    EXPECT_EQ(CloudkeepManager::admob_interstitial(), 0);
    EXPECT_FALSE(CloudkeepManager::fetchSucceeded());
}

// The values belong to the run (here, the world): the next one starts at 0 and fetches again.
TEST(Cloudkeep, ANewWorldStartsAtZeroAndFetchesAgain) {
    LogCapture log;
    {
        RemoteWorld first(std::string(R"({"admob_interstitial": 300})"));
        CloudkeepManager::Init();
        first.frames(3);
        ASSERT_EQ(CloudkeepManager::admob_interstitial(), 300);
    }
    RemoteWorld second(std::string(R"({"admob_interstitial": 40})"));
    EXPECT_EQ(CloudkeepManager::admob_interstitial(), 0);
    EXPECT_FALSE(CloudkeepManager::fetchSucceeded());
    CloudkeepManager::Init();
    second.frames(3);
    EXPECT_EQ(CloudkeepManager::admob_interstitial(), 40);
}

// FetchComplete reads how the task ended; a task the client called off is reported as such.
TEST(Cloudkeep, FetchCompleteNamesHowTheTaskEnded) {
    struct Case {
        TaskStatus status;
        const char* text;
    };
    const Case cases[] = {{TaskStatus::Cancelled, "Fetch canceled."},
                          {TaskStatus::Faulted, "Fetch encountered an error."},
                          {TaskStatus::Completed, "Fetch completed successfully!"}};
    for (const Case& c : cases) {
        RemoteWorld remote(std::string("{}"));
        ConfigTask task;
        task.finish(c.status);
        LogCapture log;
        CloudkeepManager::FetchComplete(task);
        std::vector<std::string> lines = RemoteWorld::managerLines(log, LogLevel::Info);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), line("FetchComplete", c.text));
    }
}

TEST(Cloudkeep, WithoutAClientEveryOperationLogsAndDoesNothing) {
    World world;
    LogCapture log;
    CloudkeepManager::Init();
    EXPECT_EQ(CloudkeepManager::FetchDataAsync(), nullptr);
    EXPECT_EQ(log.lines(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "[CloudkeepManager] Init(): no remote configuration client"));
}
