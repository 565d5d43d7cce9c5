#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/World.h"

namespace platform {

// One probe in flight; 0 is none (a refused address).
using ProbeId = std::uint64_t;

// Asks whether an address answers, without ever holding up a frame: start a probe, poll it each frame
// until it is done, and cancel it when it is no longer wanted (done or not), which closes it. Reach it
// with world.system<NetworkProbe>().
//
// Addresses are numeric ("8.8.8.8", "127.0.0.1:5353", "[::1]:53"; port 53 when none is given): a host
// name would need a name lookup, which can block, so it is refused with a warning.
class NetworkProbe : public WorldSystem {
  public:
    static constexpr std::uint16_t kDefaultPort = 53;

    // 0 (with a warning) for an address that is not numeric.
    virtual ProbeId start(std::string_view address) = 0;
    // None while pending; once done, the round trip in milliseconds, or -1 when it failed. An unknown or
    // cancelled probe reads -1.
    virtual std::optional<int> poll(ProbeId id) = 0;
    virtual void cancel(ProbeId id) = 0;
    // Probes started and not yet cancelled.
    virtual size_t openCount() const = 0;

    struct Endpoint {
        std::string host;  // the numeric address without brackets
        std::uint16_t port = kDefaultPort;
        bool isIPv6 = false;
    };
    // None for a host name, a bad port or a malformed address.
    static std::optional<Endpoint> parseAddress(std::string_view address);
};

// The desktop's probe: a non-blocking TCP connection to the address (an ICMP ping needs privileges).
// Done when the connection is made (its round trip) or refused (-1).
class SocketNetworkProbe : public NetworkProbe {
  public:
    SocketNetworkProbe() = default;
    ~SocketNetworkProbe() override;
    SocketNetworkProbe(const SocketNetworkProbe&) = delete;
    SocketNetworkProbe& operator=(const SocketNetworkProbe&) = delete;

    ProbeId start(std::string_view address) override;
    std::optional<int> poll(ProbeId id) override;
    void cancel(ProbeId id) override;
    size_t openCount() const override { return mProbes.size(); }
    // Sockets still open (pending probes); a done probe has closed its socket already.
    size_t openSocketCount() const;

  private:
    struct Probe {
        int socket = -1;
        double startedAt = 0;  // steady-clock seconds
        std::optional<int> result;
    };
    static void close(Probe& probe);

    std::map<ProbeId, Probe> mProbes;
    ProbeId mNextId = 1;
};

// The headless probe, scripted by tests: an address answers as it was told (a round trip, or -1) on the
// first poll, and one that was told nothing stays silent.
class FakeNetworkProbe : public NetworkProbe {
  public:
    // Probes of the address finish with this answer (-1: failure); none makes it silent again.
    void setAnswer(std::string address, std::optional<int> roundTripMs);
    // Every address without its own answer answers so (none: silent, the default).
    void setDefaultAnswer(std::optional<int> roundTripMs) { mDefaultAnswer = roundTripMs; }

    ProbeId start(std::string_view address) override;
    std::optional<int> poll(ProbeId id) override;
    void cancel(ProbeId id) override;
    size_t openCount() const override { return mOpen.size(); }

    // The addresses probed, in order.
    const std::vector<std::string>& started() const { return mStarted; }
    void clearStarted() { mStarted.clear(); }

  private:
    std::map<std::string, std::optional<int>, std::less<>> mAnswers;
    std::optional<int> mDefaultAnswer;
    std::map<ProbeId, std::string> mOpen;
    std::vector<std::string> mStarted;
    ProbeId mNextId = 1;
};

}  // namespace platform
