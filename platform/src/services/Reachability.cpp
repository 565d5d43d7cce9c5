/*
 * Judges whether a network is reachable by looking for a default route in the kernel's IPv4 and
 * IPv6 routing tables. Nothing is sent, so a route whose far end is down still counts as
 * reachable.
 */
#include "platform/services/Reachability.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {

namespace {
constexpr unsigned long kRouteUp = 0x0001;

std::vector<std::vector<std::string>> rows(std::string_view table) {
    std::vector<std::vector<std::string>> result;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::vector<std::string> row;
        for (std::string cell; cells >> cell;)
            row.push_back(cell);
        if (!row.empty()) result.push_back(std::move(row));
    }
    return result;
}

// Text that does not start with a hexadecimal number, or is too large, becomes 0, so the route
// counts as not up.
unsigned long hex(const std::string& text) {
    try {
        return std::stoul(text, nullptr, 16);
    } catch (...) {
        return 0;
    }
}

// A file that cannot be opened gives empty text, hence no rows and no route.
std::string readFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

// An IPv4 default route has both destination and mask zero. Flags are a bit set: 0003 has bit 0001
// and passes, 0002 does not.
bool hasDefaultRoute(std::string_view ipv4RouteTable, std::string_view ipv6RouteTable) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ... (after a header line)
    for (const auto& row : rows(ipv4RouteTable))
        if (row.size() >= 8 && row[0] != "Iface" && row[0] != "lo" && row[1] == "00000000" &&
            row[7] == "00000000" && (hex(row[3]) & kRouteUp))
            return true;
    // Destination PrefixLength Source SourceLength NextHop Metric RefCnt Use Flags Iface
    const std::string anywhere(32, '0');
    // The IPv6 table spells the address as 32 hex digits, and a default route also needs prefix
    // length 00.
    for (const auto& row : rows(ipv6RouteTable))
        if (row.size() >= 10 && row[0] == anywhere && row[1] == "00" && row[9] != "lo" &&
            (hex(row[8]) & kRouteUp))
            return true;
    return false;
}

NetworkReachability probeReachability() {
    return hasDefaultRoute(readFile("/proc/net/route"), readFile("/proc/net/ipv6_route"))
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
}

}  // namespace platform
