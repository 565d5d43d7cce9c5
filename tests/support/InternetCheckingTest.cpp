/*
 * Drives MyInternetChecking through its two uses, the repeating monitor armed by SetFrequency and
 * the one-off CheckConnection, and checks which addresses are probed, when, and what the callbacks
 * are told. The larger part runs on a fake probe with scripted answers and on simulated time moved
 * by world.step, so delays can be measured to within a frame. A second fixture puts in real
 * sockets and a local listener instead. The closing tests look at the resolver lists the checker
 * takes from the app settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../platform/services/LocalListener.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"
#include "platform/services/NetworkProbe.h"
#include "platform/services/Services.h"
#include "support/MyInternetChecking.h"

using namespace platform;

namespace {

constexpr float kFrame = 0.05f;

// The checker on the scripted probe, with a network, frame by frame on simulated time.
struct InternetChecking : ::testing::Test {
    // Members are built in this order: the services need the world, and probe refers to an object
    // the services hand out.
    World world;
    InstalledServices services = installServices(world);
    FakeNetworkProbe& probe = *services.fakeProbe;
    MyInternetChecking* checking = nullptr;

    void SetUp() override {
        services.app->setReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        checking = MyInternetChecking::Instance();
        ASSERT_NE(checking, nullptr);
        // The third number tells the lists apart, 0 for global and 1 for local, so the order of
        // started probes shows which list was used and how far it had moved.
        checking->mGlobalDNSs = {"10.0.0.1", "10.0.0.2"};
        checking->mLocalDNSs = {"10.0.1.1", "10.0.1.2"};
    }
    double now() const { return world.time().time; }
    void frame() { world.step(kFrame); }
    // Steps until the probe has started `count` probes (at most a minute); the time it happened.
    double untilStarted(size_t count) {
        // 1200 frames of 0.05 s make the minute. The count is read after whole frames, so the
        // returned time can be late by up to one frame, which is why the callers allow kFrame of
        // slack.
        for (int i = 0; i < 1200 && probe.started().size() < count; ++i)
            frame();
        // Equality also fails when more than count probes have started, so a test has to ask for
        // rising counts.
        EXPECT_EQ(probe.started().size(), count);
        return now();
    }
};

}  // namespace

TEST_F(InternetChecking, FailedProbesGrowTheTimeOutAndAlternateTheListsUntilOneAnswers) {
    checking->SetFrequency(0.1f);  // short enough that failures are not retried faster
    const double first = untilStarted(1);
    EXPECT_EQ(checking->PingTimeout(), 1.0);
    const double second = untilStarted(2);
    EXPECT_NEAR(second - first, 1.0 + 0.1, kFrame + 1e-6);  // the time-out, then the interval
    // The first failure added 0.25 s to the time-out; the second takes it from 1.25 to 1.5.
    EXPECT_EQ(checking->PingTimeout(), 1.25);
    const double third = untilStarted(3);
    EXPECT_NEAR(third - second, 1.25 + 0.1, kFrame + 1e-6);
    EXPECT_EQ(checking->PingTimeout(), 1.5);
    EXPECT_FALSE(checking->IsConnecting());

    probe.setDefaultAnswer(20);  // the third probe, still waiting, now answers
    frame();
    EXPECT_EQ(checking->PingTimeout(), 1.0);
    EXPECT_TRUE(checking->IsConnecting());
    untilStarted(4);
    // A failure moves on in its own list and hands over to the other; a success stays put.
    EXPECT_EQ(probe.started(), (std::vector<std::string>{"10.0.0.1", "10.0.1.1", "10.0.0.2", "10.0.0.2"}));
    // Only the newest probe may still be open; the ones that timed out must have been closed.
    EXPECT_LE(probe.openCount(), 1u);
}

TEST_F(InternetChecking, TimeOutStopsGrowingAtThreeSeconds) {
    checking->SetFrequency(0.1f);
    // Growing by 0.25 s from 1.0, the time-out reaches 3.0 on the ninth probe. The twelfth would
    // have 3.75 without the limit.
    for (size_t probes = 1; probes <= 12; ++probes)
        untilStarted(probes);
    EXPECT_EQ(checking->PingTimeout(), 3.0);
}

TEST_F(InternetChecking, AtIntervalTenAFailureIsRetriedAfterOneSecondASuccessAfterTen) {
    // An answer of -1 is a failure that arrives at once, so no time-out is mixed into the measured
    // gap.
    probe.setDefaultAnswer(-1);
    checking->SetFrequency(10);
    const double failed = untilStarted(1);
    const double retried = untilStarted(2);
    EXPECT_NEAR(retried - failed, 1.0, kFrame + 1e-6);
    probe.setDefaultAnswer(30);
    const double succeeded = untilStarted(3);
    // The third probe succeeded, so the full interval of 10 s applies again instead of the
    // one-second retry.
    const double next = untilStarted(4);
    EXPECT_NEAR(next - succeeded, 10.0, kFrame + 1e-6);
}

TEST_F(InternetChecking, ZeroFrequencyRunsTheMonitorAtTheShortestInterval) {
    EXPECT_EQ(checking->CheckingTime(), 0.0f);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_TRUE(probe.started().empty());  // idle while no interval is set
    // Zero does not switch the monitor off: it is raised to 0.025 s, half a frame here.
    checking->SetFrequency(0);
    EXPECT_FLOAT_EQ(checking->CheckingTime(), 0.025f);
    untilStarted(1);
}

TEST_F(InternetChecking, TheFirstResultCallbackIsToldOnceAndMayArmItselfAgain) {
    probe.setDefaultAnswer(5);
    std::vector<bool> once;
    checking->SetFrequency(0.1f, [&](bool connected) { once.push_back(connected); });
    // By the time the third probe starts, earlier ones have already succeeded, so a callback that
    // was kept would have been told more than once.
    untilStarted(3);
    EXPECT_EQ(once, (std::vector<bool>{true}));

    int rearmed = 0;
    // The type is spelled out because a lambda held in an auto variable could not name itself. The
    // capture by reference lets the callback hand itself back to SetFrequency while it is being
    // run.
    std::function<void(bool)> again = [&](bool) {
        ++rearmed;
        checking->SetFrequency(0.1f, again);
    };
    checking->SetFrequency(0.1f, again);
    // Read after arming, so a call made inside SetFrequency itself would not be counted.
    const int before = rearmed;
    // Probes four to seven have to finish before the eighth starts, which gives at least four
    // results, each of which must find the callback armed.
    untilStarted(8);
    EXPECT_GE(rearmed - before, 4);
}

TEST_F(InternetChecking, WithoutANetworkTheMonitorSaysNoAndProbesNothing) {
    services.app->setReachability(NetworkReachability::NotReachable);
    std::optional<bool> told;
    checking->SetFrequency(1, [&](bool connected) { told = connected; });
    for (int i = 0; i < 40; ++i)
        frame();
    // An empty optional does not compare equal to false, so this also proves that the callback
    // ran.
    EXPECT_EQ(told, false);
    EXPECT_TRUE(probe.started().empty());
    EXPECT_FALSE(checking->IsConnecting());
}

TEST_F(InternetChecking, OneOffCheckWithoutANetworkSaysNoAtOnceWithoutProbing) {
    services.app->setReachability(NetworkReachability::NotReachable);
    std::optional<bool> told;
    checking->CheckConnection([&](bool connected) { told = connected; });
    // No frame has been stepped, so the answer must have come from inside CheckConnection.
    EXPECT_EQ(told, false);
    EXPECT_TRUE(probe.started().empty());
}

TEST_F(InternetChecking, OneOffCheckProbesEveryResolverAndReportsTheFirstAnswer) {
    probe.setAnswer("10.0.0.2", 40);
    std::optional<bool> told;
    checking->CheckConnection([&](bool connected) { told = connected; });
    frame();
    EXPECT_EQ(told, true);
    EXPECT_EQ(probe.started(), (std::vector<std::string>{"10.0.1.1", "10.0.1.2", "10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(probe.openCount(), 0u);

    // The recent success stands in for the monitor's next failed probe, once.
    probe.setAnswer("10.0.0.2", -1);
    probe.setDefaultAnswer(-1);
    std::vector<bool> results;
    checking->SetFrequency(0.1f, [&](bool connected) { results.push_back(connected); });
    // The one-off check used four probes, so the monitor's first is the fifth. It fails, yet true
    // is reported; the sixth fails too and is reported as false. The extra frame after each wait
    // lets the result arrive.
    untilStarted(5);
    frame();
    // A callback is told once, so it has to be armed again to hear the next result.
    checking->SetFrequency(0.1f, [&](bool connected) { results.push_back(connected); });
    untilStarted(6);
    frame();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(InternetChecking, OneOffCheckGivesUpAtItsDeadline) {
    std::optional<bool> told;
    checking->CheckConnection([&](bool connected) { told = connected; }, 2);
    const double started = now();
    // No answer is scripted, so only the deadline can end the check. The 10 s bound keeps a missed
    // deadline from looping forever.
    while (!told && now() - started < 10)
        frame();
    EXPECT_EQ(told, false);
    EXPECT_NEAR(now() - started, 2.0, kFrame + 1e-6);
    EXPECT_EQ(probe.openCount(), 0u);  // every probe closed at the deadline
    checking->CheckConnection({});     // nothing to tell: nothing done
    // Four is one probe for each address of the first check; the call with an empty callback added
    // none.
    EXPECT_EQ(probe.started().size(), 4u);
}

namespace {

// The checker on real sockets, with a listener on this machine standing in for the resolvers.
struct InternetCheckingOnSockets : ::testing::Test {
    World world;
    InstalledServices services = installServices(world);
    // Added after installServices, which has already put in the fake probe. The cast is sound
    // because the object passed in is a SocketNetworkProbe; the world owns it and the fixture
    // keeps a plain pointer.
    SocketNetworkProbe* sockets = static_cast<SocketNetworkProbe*>(
        world.addSystem<NetworkProbe>(std::make_unique<SocketNetworkProbe>()));
    MyInternetChecking* checking = nullptr;

    void SetUp() override {
        services.app->setReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        checking = MyInternetChecking::Instance();
        ASSERT_NE(checking, nullptr);
    }
    // Frames of 0.05 s simulated time, each with a moment of real time for the local connection.
    std::optional<bool> check(const std::string& address, float timeout) {
        checking->mGlobalDNSs = {address};
        // With the local list empty, exactly one address is probed and the result can only be
        // about that one.
        checking->mLocalDNSs = {};
        std::optional<bool> told;
        checking->CheckConnection([&](bool connected) { told = connected; }, timeout);
        // 400 frames are 20 s of simulated time, longer than any time-out used here, and at least
        // 0.8 s of real time. If nothing was told by then, the empty optional fails the caller's
        // comparison.
        for (int i = 0; i < 400 && !told; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            world.step(kFrame);
        }
        return told;
    }
};

}  // namespace

TEST_F(InternetCheckingOnSockets, ALocalListenerAnswersAClosedPortFailsAFullQueueTimesOut) {
    LocalListener listener;
    ASSERT_TRUE(listener.isListening());
    EXPECT_EQ(check(listener.address(), 10), true);
    EXPECT_TRUE(checking->IsConnecting() || checking->CheckingTime() == 0);

    EXPECT_EQ(check("127.0.0.1:" + std::to_string(LocalListener::closedPort()), 1), false);

    // With its queue full the listener neither accepts nor refuses, so only the one-second
    // time-out, 20 frames, can end the check.
    LocalListener silent(0);
    silent.fillQueue();
    EXPECT_EQ(check(silent.address(), 1), false);
    // An answer, a refusal and a time-out have each ended a check by now, and none may leave a
    // probe or a socket behind.
    EXPECT_EQ(sockets->openCount(), 0u);
    EXPECT_EQ(sockets->openSocketCount(), 0u);
}

TEST(InternetCheckingSettings, ResolverListsComeFromTheAppSettings) {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    installServices(world);
    // The override is in place before the checker is first asked for, so its lists are filled from
    // this text.
    world.resources().setOverride("Settings/App",
                                  R"({"globalDNSs": ["10.1.1.1", "10.1.1.2"], "localDNSs": ["10.2.2.2"]})");
    MyInternetChecking* checking = MyInternetChecking::Instance();
    ASSERT_NE(checking, nullptr);
    EXPECT_EQ(checking->mGlobalDNSs, (std::vector<std::string>{"10.1.1.1", "10.1.1.2"}));
    EXPECT_EQ(checking->mLocalDNSs, (std::vector<std::string>{"10.2.2.2"}));
}

TEST(InternetCheckingSettings, TheShippedSettingsNameNumericResolvers) {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    installServices(world);
    MyInternetChecking* checking = MyInternetChecking::Instance();
    ASSERT_NE(checking, nullptr);
    EXPECT_EQ(checking->mGlobalDNSs.size(), 4u);
    EXPECT_EQ(checking->mLocalDNSs.size(), 3u);
    // Every address must parse as written, so that probing does not depend on a name lookup, which
    // could itself fail without a network.
    for (const auto* list : {&checking->mGlobalDNSs, &checking->mLocalDNSs})
        for (const std::string& address : *list)
            EXPECT_TRUE(NetworkProbe::parseAddress(address)) << address;
}
