/*
 * Measures how long a TCP connection to a numeric address takes, without blocking the caller.
 * Starting a probe checks the address, begins a non-blocking connect and hands out an id; polling
 * that id gives nothing while the connect is pending, then the milliseconds or -1 for failure. A
 * finished probe stays in the map until it is cancelled. The fake variant uses the same address
 * check but answers from a table and opens no socket.
 */
#include "platform/services/NetworkProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace platform {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// inet_pton accepts numeric addresses only, so a host name fails here and no name lookup takes
// place. The buffer has the IPv6 size, which also holds the 4 bytes of an IPv4 address.
bool isNumericHost(const std::string& host, bool isIPv6) {
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(isIPv6 ? AF_INET6 : AF_INET, host.c_str(), buffer) == 1;
}

std::optional<std::uint16_t> parsePort(std::string_view text) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number from 1 to 65535. For "80x" parsing stops before the end,
    // so it is refused instead of being read as 80.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<NetworkProbe::Endpoint> NetworkProbe::parseAddress(std::string_view address) {
    Endpoint endpoint;
    // Brackets separate an IPv6 host from its port: "[::1]:443" gives host "::1" and port 443.
    // Without a port, here and in the other forms, the endpoint keeps its default one.
    if (address.starts_with('[')) {
        const size_t close = address.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        endpoint.host = std::string(address.substr(1, close - 1));
        endpoint.isIPv6 = true;
        std::string_view rest = address.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':')) return std::nullopt;
            auto port = parsePort(rest.substr(1));
            if (!port) return std::nullopt;
            endpoint.port = *port;
        }
    } else if (address.find(':') != address.rfind(':')) {
        // With several colons and no brackets a port could not be told from the address, so the
        // whole text is taken as the host.
        endpoint.host = std::string(address);  // a bare IPv6 address
        endpoint.isIPv6 = true;
    } else {
        const size_t colon = address.find(':');
        endpoint.host = std::string(address.substr(0, colon));
        if (colon != std::string_view::npos) {
            auto port = parsePort(address.substr(colon + 1));
            if (!port) return std::nullopt;
            endpoint.port = *port;
        }
    }
    if (!isNumericHost(endpoint.host, endpoint.isIPv6)) return std::nullopt;
    return endpoint;
}

// ---- the desktop's sockets ----------------------------------------------------------------------------

SocketNetworkProbe::~SocketNetworkProbe() {
    for (auto& [id, probe] : mProbes)
        close(probe);
}

void SocketNetworkProbe::close(Probe& probe) {
    if (probe.socket >= 0) ::close(probe.socket);
    // The -1 marks the socket as closed, so closing again does nothing and openSocketCount skips
    // the probe.
    probe.socket = -1;
}

ProbeId SocketNetworkProbe::start(std::string_view address) {
    const std::optional<Endpoint> endpoint = parseAddress(address);
    if (!endpoint) {
        log::warning(log::message("NetworkProbe", "Start",
                                  "\"" + std::string(address) + "\" is not a numeric address; not probed."));
        // Zero stands for a refused address. Later failures still get an id, and the caller learns
        // of them from poll.
        return 0;
    }
    Probe probe;
    probe.startedAt = steadySeconds();
    // sockaddr_storage is large and aligned enough for either address family, so one buffer serves
    // both branches.
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (endpoint->isIPv6) {
        auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&storage);
        ipv6->sin6_family = AF_INET6;
        ipv6->sin6_port = htons(endpoint->port);
        inet_pton(AF_INET6, endpoint->host.c_str(), &ipv6->sin6_addr);
        length = sizeof(sockaddr_in6);
    } else {
        auto* ipv4 = reinterpret_cast<sockaddr_in*>(&storage);
        ipv4->sin_family = AF_INET;
        ipv4->sin_port = htons(endpoint->port);
        inet_pton(AF_INET, endpoint->host.c_str(), &ipv4->sin_addr);
        length = sizeof(sockaddr_in);
    }
    // SOCK_NONBLOCK lets connect return while the handshake is under way, and SOCK_CLOEXEC keeps
    // the socket from being inherited by programs this process starts.
    probe.socket =
        ::socket(endpoint->isIPv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe.socket < 0) {
        probe.result = -1;
    } else if (::connect(probe.socket, reinterpret_cast<sockaddr*>(&storage), length) == 0) {
        probe.result = static_cast<int>(std::lround((steadySeconds() - probe.startedAt) * 1000));
        close(probe);
    } else if (errno != EINPROGRESS) {
        probe.result = -1;
        close(probe);
    }
    // When connect reports EINPROGRESS, the probe is stored with its socket open and no result,
    // which is what poll takes as pending.
    const ProbeId id = mNextId++;
    mProbes.emplace(id, probe);
    return id;
}

std::optional<int> SocketNetworkProbe::poll(ProbeId id) {
    auto it = mProbes.find(id);
    if (it == mProbes.end()) return -1;
    Probe& probe = it->second;
    // A settled result is kept, so repeated polls return the same value and the closed socket is
    // not touched again.
    if (probe.result) return probe.result;
    pollfd entry{probe.socket, POLLOUT, 0};
    if (::poll(&entry, 1, 0) <= 0) return std::nullopt;  // no waiting: still pending
    int error = 0;
    socklen_t size = sizeof(error);
    // A socket turns writable when the connect has ended, whether it succeeded or failed; SO_ERROR
    // tells which.
    if (::getsockopt(probe.socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    // The time runs up to this poll, not to the moment the handshake ended, so the figure includes
    // the gap between polls.
    probe.result =
        error == 0 ? static_cast<int>(std::lround((steadySeconds() - probe.startedAt) * 1000)) : -1;
    close(probe);
    return probe.result;
}

void SocketNetworkProbe::cancel(ProbeId id) {
    auto it = mProbes.find(id);
    if (it == mProbes.end()) return;
    close(it->second);
    mProbes.erase(it);
}

size_t SocketNetworkProbe::openSocketCount() const {
    size_t count = 0;
    for (const auto& [id, probe] : mProbes)
        if (probe.socket >= 0) ++count;
    return count;
}

// ---- the scripted stand-in ----------------------------------------------------------------------------

void FakeNetworkProbe::setAnswer(std::string address, std::optional<int> roundTripMs) {
    // An answer of nullopt is a valid entry: probes of that address then stay pending.
    mAnswers[std::move(address)] = roundTripMs;
}

ProbeId FakeNetworkProbe::start(std::string_view address) {
    if (!parseAddress(address)) {
        log::warning(log::message("NetworkProbe", "Start",
                                  "\"" + std::string(address) + "\" is not a numeric address; not probed."));
        return 0;
    }
    mStarted.emplace_back(address);
    const ProbeId id = mNextId++;
    mOpen.emplace(id, std::string(address));
    return id;
}

std::optional<int> FakeNetworkProbe::poll(ProbeId id) {
    auto it = mOpen.find(id);
    if (it == mOpen.end()) return -1;
    // The answer is looked up on each poll, so changing it after start affects probes that are
    // already open.
    auto answer = mAnswers.find(it->second);
    return answer != mAnswers.end() ? answer->second : mDefaultAnswer;
}

void FakeNetworkProbe::cancel(ProbeId id) {
    mOpen.erase(id);
}

}  // namespace platform
