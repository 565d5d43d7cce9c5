/*
 * Checks numeric address parsing, the scripted probe and the real socket probe. Each probe follows
 * the same path: start gives an id, poll reports on that id, and cancel releases it. The scripted
 * probe's answers are fixed beforehand, while the socket probe is pointed at a listener on the
 * local machine, so no test needs an outside network. Poll has three outcomes throughout: no value
 * while pending, -1 for failure, and otherwise the answer as a number of zero or more.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "LocalListener.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/NetworkProbe.h"
#include "platform/services/Services.h"

using namespace platform;

namespace {

// Polls until the probe is done, for at most a few seconds of real time (a local answer takes far less).
std::optional<int> pollUntilDone(NetworkProbe& probe, ProbeId id) {
    // The steady clock can't be set back or forward, so a change of the system time can't stretch
    // or cut the limit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        // A failed probe also ends the loop, because -1 is a value too; just an empty result means
        // "ask again".
        if (auto result = probe.poll(id)) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Running out of time stays distinct from failure, so a caller that expects -1 doesn't pass on
    // a probe that hung.
    return std::nullopt;
}

}  // namespace

TEST(NetworkProbeTest, AddressesAreNumericWithAnOptionalPort) {
    const struct {
        const char* address;
        bool accepted;
        const char* host;
        int port;
    } cases[] = {
        {"8.8.8.8", true, "8.8.8.8", 53},
        {"127.0.0.1:5353", true, "127.0.0.1", 5353},
        {"[::1]:5300", true, "::1", 5300},
        {"2001:4860:4860::8888", true, "2001:4860:4860::8888", 53},
        {"dns.example.org", false, "", 0},  // a name would need a lookup that can block
        {"localhost:53", false, "", 0},
        {"1.2.3.4:0", false, "", 0},
        {"1.2.3.4:70000", false, "", 0},
        {"1.2.3.4:", false, "", 0},
        {"[::1", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.address);
        const auto endpoint = NetworkProbe::parseAddress(test.address);
        // ASSERT leaves the test at the first mismatch, so the endpoint is not read below when it
        // is unexpectedly empty.
        ASSERT_EQ(endpoint.has_value(), test.accepted);
        if (!endpoint) continue;
        EXPECT_EQ(endpoint->host, test.host);
        EXPECT_EQ(endpoint->port, test.port);
    }
}

TEST(NetworkProbeTest, HeadlessRunsGetTheScriptedProbe) {
    World world;
    InstalledServices services = installServices(world);
    ASSERT_NE(services.fakeProbe, nullptr);
    EXPECT_EQ(world.system<NetworkProbe>(), services.fakeProbe);
}

TEST(NetworkProbeTest, ScriptedProbeAnswersAsToldAndStaysSilentOtherwise) {
    FakeNetworkProbe probe;
    probe.setAnswer("1.1.1.1", 12);
    probe.setAnswer("9.9.9.9", -1);
    const ProbeId answered = probe.start("1.1.1.1");
    const ProbeId failed = probe.start("9.9.9.9");
    const ProbeId silent = probe.start("8.8.8.8");
    EXPECT_EQ(probe.poll(answered), 12);
    EXPECT_EQ(probe.poll(failed), -1);
    // An address with no scripted answer stays pending.
    EXPECT_EQ(probe.poll(silent), std::nullopt);
    // Answers don't release a probe: all three ids count as open until they are cancelled.
    EXPECT_EQ(probe.openCount(), 3u);
    for (ProbeId id : {answered, failed, silent})
        probe.cancel(id);
    EXPECT_EQ(probe.openCount(), 0u);
    // Once cancelled, an id polls as failed instead of pending, so a loop that still polls it
    // comes to an end.
    EXPECT_EQ(probe.poll(silent), -1);
    EXPECT_EQ(probe.started(), (std::vector<std::string>{"1.1.1.1", "9.9.9.9", "8.8.8.8"}));

    LogCapture capture;
    EXPECT_EQ(probe.start("dns.example.org"), 0u);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "not a numeric address"));
}

TEST(NetworkProbeTest, SocketsReachALocalListenerAndFailOnAClosedPort) {
    LocalListener listener;
    ASSERT_TRUE(listener.isListening());
    SocketNetworkProbe probe;
    const ProbeId reached = probe.start(listener.address());
    const std::optional<int> roundTrip = pollUntilDone(probe, reached);
    ASSERT_TRUE(roundTrip.has_value());
    EXPECT_GE(*roundTrip, 0);

    const ProbeId refused = probe.start("127.0.0.1:" + std::to_string(LocalListener::closedPort()));
    EXPECT_EQ(pollUntilDone(probe, refused), -1);
    EXPECT_EQ(probe.openSocketCount(), 0u);  // a finished probe has closed its socket
    probe.cancel(reached);
    probe.cancel(refused);
    EXPECT_EQ(probe.openCount(), 0u);

    LogCapture capture;
    EXPECT_EQ(probe.start("localhost"), 0u);
    EXPECT_EQ(probe.openCount(), 0u);
}

TEST(NetworkProbeTest, AListenerThatNeverAnswersLeavesTheProbePendingWithoutWaiting) {
    LocalListener listener(0);
    ASSERT_TRUE(listener.isListening());
    // The queue has to be full before the probe starts. A connection that could complete at once
    // would make the pending polls below fail.
    listener.fillQueue();
    SocketNetworkProbe probe;
    const ProbeId id = probe.start(listener.address());
    // An id of 0 is what start returns for a refused address, so it would mean that no probe
    // exists to poll.
    ASSERT_NE(id, 0u);
    // Each call returns with "pending" instead of waiting for the connection.
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(probe.poll(id), std::nullopt);
    EXPECT_EQ(probe.openSocketCount(), 1u);
    probe.cancel(id);  // the time-out: the socket is closed, not leaked
    EXPECT_EQ(probe.openSocketCount(), 0u);
    EXPECT_EQ(probe.openCount(), 0u);
}
