/*
 * Finds out whether the internet answers by probing lists of addresses, in two ways. The monitor
 * coroutine loops over single probes and changes address and list after a failure, while
 * CheckConnection probes both lists at once and reports to its own callback. Both set
 * mIsConnecting, and a one-off success reaches the monitor through mLastTimePingAllSuccess. Probes
 * in flight are noted in mOpenProbes so that onDestroy can cancel them.
 */
#include "support/MyInternetChecking.h"

#include <algorithm>
#include <chrono>

#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"
#include "support/SupportComponents.h"

using platform::NetworkProbe;
using platform::ProbeId;

namespace {
constexpr double kFirstTimeout = 1;
constexpr double kTimeoutStep = 0.25;
constexpr double kLongestTimeout = 3;
constexpr double kOneOffSuccessLifetime = 3;  // a one-off success this recent stands for the monitor's
constexpr double kFastRetryBelow = 0.25;      // shorter intervals are not shortened further on failure

std::vector<std::string> readList(const nlohmann::json& settings, const char* key,
                                  std::vector<std::string> kept) {
    // The old list is kept when the key is missing, is no array or holds no strings, so settings
    // cannot empty a list.
    auto it = settings.find(key);
    if (it == settings.end() || !it->is_array()) return kept;
    std::vector<std::string> list;
    for (const nlohmann::json& entry : *it)
        if (entry.is_string()) list.push_back(entry.get<std::string>());
    return list.empty() ? kept : list;
}
}  // namespace

MyInternetChecking* MyInternetChecking::Instance() {
    registerSupportComponents();
    return FindOrCreate(false);
}

void MyInternetChecking::awake() {
    platform::Resources& resources = world().resources();
    if (!resources.exists(kSettingsPath, platform::Resources::textExtensions())) return;
    if (auto settings = resources.loadJson(kSettingsPath); settings && settings->is_object()) {
        mGlobalDNSs = readList(*settings, "globalDNSs", mGlobalDNSs);
        mLocalDNSs = readList(*settings, "localDNSs", mLocalDNSs);
    }
}

void MyInternetChecking::start() {
    startCoroutine(monitor(), "monitor");
}

void MyInternetChecking::onDestroy() {
    cancelAll(mOpenProbes);
}

double MyInternetChecking::realNow() const {
    // Waits and deadlines are measured by the wall clock and not by adding up frame times.
    const auto sinceEpoch = world().wallClock().now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

bool MyInternetChecking::isReachable() const {
    const platform::AppServices* device = world().system<platform::AppServices>();
    return device && device->reachability() != platform::NetworkReachability::NotReachable;
}

NetworkProbe* MyInternetChecking::probe() const {
    return world().system<NetworkProbe>();
}

void MyInternetChecking::SetFrequency(float checkTime, Callback firstResultCallback) {
    // Shorter intervals are raised to the minimum. A call without a callback leaves one that is
    // still waiting in place.
    mCheckTime = std::max(checkTime, kMinimumInterval);
    if (firstResultCallback) mPingCallback = std::move(firstResultCallback);
}

bool MyInternetChecking::IsConnecting() const {
    // Reachability is asked afresh, so a lost network shows before the next probe ends.
    return mCheckTime > 0 && mIsConnecting && isReachable();
}

void MyInternetChecking::tell(bool isConnected) {
    // Emptied before the call, so it is told once and may itself set a new callback through
    // SetFrequency.
    Callback callback = std::exchange(mPingCallback, {});
    if (callback) callback(isConnected);
}

void MyInternetChecking::cancelAll(std::vector<ProbeId>& ids) {
    if (NetworkProbe* prober = probe())
        for (ProbeId id : ids)
            prober->cancel(id);
    ids.clear();
}

platform::Routine MyInternetChecking::waitRealSeconds(double seconds) {
    const double until = realNow() + seconds;
    // Waits at least one frame even for zero seconds, so a loop around it still yields.
    do {
        co_await platform::NextFrame{};
    } while (realNow() < until);
}

platform::Routine MyInternetChecking::monitor() {
    mPingTimeout = kFirstTimeout;
    while (true) {
        // Idles until an interval has been set.
        while (mCheckTime == 0)
            co_await platform::NextFrame{};
        if (!isReachable()) {
            mIsConnecting = false;
            tell(false);
            co_await waitRealSeconds(mCheckTime);
            continue;
        }

        std::vector<std::string>& list = mIsGlobalCheck ? mGlobalDNSs : mLocalDNSs;
        size_t& index = mIsGlobalCheck ? mGlobalIndex : mLocalIndex;
        NetworkProbe* prober = probe();
        std::optional<int> result;
        if (prober && !list.empty()) {
            index %= list.size();
            const ProbeId id = prober->start(list[index]);
            mOpenProbes.push_back(id);
            const double deadline = realNow() + mPingTimeout;
            // Polling comes before the time check, so an answer found right at the deadline still
            // counts.
            while (!(result = prober->poll(id)) && realNow() < deadline)
                co_await platform::NextFrame{};
            std::erase(mOpenProbes, id);
            prober->cancel(id);
        }

        // No result means a timeout, and a negative one a failed probe.
        bool isConnected = result && *result >= 0;
        if (isConnected) {
            mPingTimeout = kFirstTimeout;
        } else {
            // The index belongs to the list just tried, and only then does the list change.
            // Starting on the global list, failures lead through global 0, local 0, global 1,
            // local 1.
            if (!list.empty()) index = (index + 1) % list.size();
            mIsGlobalCheck = !mIsGlobalCheck;
            // Grows from 1 by 0.25 per failure and reaches the limit of 3 after eight in a row.
            mPingTimeout = std::clamp(mPingTimeout + kTimeoutStep, kFirstTimeout, kLongestTimeout);
        }
        // A negative time means there is no one-off success. It is cleared on use, so it can
        // outweigh only one failed round.
        if (mLastTimePingAllSuccess >= 0 && realNow() - mLastTimePingAllSuccess < kOneOffSuccessLifetime) {
            mLastTimePingAllSuccess = -1;
            isConnected = true;
        }
        mIsConnecting = isConnected;
        tell(isConnected);
        // After a failure the next try comes ten times sooner: an interval of 10 seconds drops to
        // 1, while 0.2 stays 0.2.
        co_await waitRealSeconds(isConnected || mCheckTime < kFastRetryBelow ? mCheckTime : mCheckTime / 10);
    }
}

void MyInternetChecking::CheckConnection(Callback callback, float timeout) {
    if (!callback) return;
    if (!isReachable() || !probe()) {
        mLastTimePingAllSuccess = -1;
        mIsConnecting = false;
        callback(false);
        return;
    }
    startCoroutine(checkAll(std::move(callback), timeout), "check");
}

platform::Routine MyInternetChecking::checkAll(Callback callback, double timeout) {
    // Relies on CheckConnection having found a prober. Addresses whose probe starts with id 0 are
    // left out.
    NetworkProbe* prober = probe();
    std::vector<ProbeId> ids;
    for (const std::vector<std::string>* list : {&mLocalDNSs, &mGlobalDNSs})
        for (const std::string& address : *list)
            if (const ProbeId id = prober->start(address)) ids.push_back(id);
    mOpenProbes.insert(mOpenProbes.end(), ids.begin(), ids.end());
    auto close = [&] {
        // Must come before cancelAll, which empties ids.
        std::erase_if(mOpenProbes, [&](ProbeId id) { return std::ranges::find(ids, id) != ids.end(); });
        cancelAll(ids);
    };
    const double deadline = realNow() + timeout;
    while (true) {
        // The first good answer wins. Failed probes do not end the wait, since another address may
        // still answer before the deadline.
        for (ProbeId id : ids) {
            if (const std::optional<int> result = prober->poll(id); result && *result >= 0) {
                mLastTimePingAllSuccess = realNow();
                mIsConnecting = true;
                // State is set and probes are closed before the callback, so it already sees the
                // new result.
                close();
                callback(true);
                co_return;
            }
        }
        // Checked after polling, so even a timeout of 0 polls each probe once.
        if (realNow() >= deadline) break;
        co_await platform::NextFrame{};
    }
    mLastTimePingAllSuccess = -1;
    mIsConnecting = false;
    close();
    callback(false);
}
