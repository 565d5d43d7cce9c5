#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/services/NetworkProbe.h"
#include "support/MyVesselSingleton.h"

// Tells whether the device can reach the internet by probing well-known resolvers: a monitor that
// probes one resolver at a time at the chosen interval and keeps a connected flag, and a one-off check
// that probes them all at once and reports the first success. Its waits are in real time (the wall
// clock, which follows the frames in runs without a window). Its object survives level loads.
//
// The resolver lists come from the app's settings ("Settings/App": "globalDNSs", "localDNSs").
class MyInternetChecking : public platform::Component, public MyVesselSingleton<MyInternetChecking> {
  public:
    // Named intervals in seconds, for callers of SetFrequency.
    enum class EFrequency {
        Never = 0,
        Always = 1,
        Regularly = 4,
        Normally = 8,
        Occasionally = 12,
        Rarely = 20
    };
    using Callback = std::function<void(bool)>;

    static constexpr float kMinimumInterval = 0.025f;
    static constexpr const char* kSettingsPath = "Settings/App";

    static MyInternetChecking* Instance();

    // The monitor's interval (never below 0.025 s, so 0 runs it too); a callback given is told the next
    // result once, in place of any stored one.
    void SetFrequency(float checkTime, Callback firstResultCallback = {});
    // Probes every resolver at once; the callback hears true at the first answer, false at the deadline
    // or at once without any network. Nothing without a callback.
    void CheckConnection(Callback callback, float timeout = 5);
    float CheckingTime() const { return mCheckTime; }
    bool IsConnecting() const;

    // The monitor's current time-out for one probe, in seconds.
    double PingTimeout() const { return mPingTimeout; }

    std::vector<std::string> mGlobalDNSs = {"8.8.8.8", "8.8.4.4", "1.1.1.1", "1.0.0.1"};
    std::vector<std::string> mLocalDNSs = {"9.9.9.9", "208.67.222.222", "208.67.220.220"};

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    platform::Routine monitor();
    platform::Routine checkAll(Callback callback, double timeout);
    platform::Routine waitRealSeconds(double seconds);
    double realNow() const;
    bool isReachable() const;
    platform::NetworkProbe* probe() const;
    // Takes the stored callback out before calling it, so one that sets itself again is kept.
    void tell(bool isConnected);
    void cancelAll(std::vector<platform::ProbeId>& ids);

    float mCheckTime = 0;
    size_t mGlobalIndex = 0;
    size_t mLocalIndex = 0;
    bool mIsGlobalCheck = true;
    bool mIsConnecting = false;
    double mLastTimePingAllSuccess = -1;
    double mPingTimeout = 1;
    Callback mPingCallback;
    std::vector<platform::ProbeId> mOpenProbes;  // cancelled when the component goes
};
