#pragma once

#include <string_view>

namespace platform {

// How the device could reach the internet, as phones report it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Whether the kernel's routing tables (the text of /proc/net/route and /proc/net/ipv6_route) hold a
// default route that is up on an interface other than loopback.
bool hasDefaultRoute(std::string_view ipv4RouteTable, std::string_view ipv6RouteTable = {});

// The desktop's answer: a local-area connection when the machine has a default route. It only reads
// the routing tables and sends nothing off the machine, so "reachable" means "configured", not "online".
NetworkReachability probeReachability();

}  // namespace platform
