#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/DeliveryThread.h"

namespace platform {

class Resources;

// A request for an advertisement. The house ads need no targeting, so every request is the default one.
struct AdRequest {};

// What a watched rewarded video grants.
struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Opening,
    Started,
    Rewarded,
    Closed,
    LeavingApplication,
    FailedToShow
};
const char* toString(AdEventKind kind);

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdReward reward;      // Rewarded
    std::string message;  // FailedToLoad, FailedToShow
};

// How the advertising stand-in behaves, from "Settings/Ads" (or set by tests). Times are frame-clock
// seconds, so headless runs are repeatable.
struct AdSettings {
    bool disabled = false;   // no advertising at all: loads never finish and no event arrives
    bool failLoads = false;  // every load ends in "failed to load"
    // Every show of a loaded ad is refused ("failed to show", as for an expired ad): no house ad, no close.
    bool failShows = false;
    double loadDelay = 1.0;  // from a load request to its outcome
    // True: loads finish on their own and showing puts up the house ad, whose close button ends the show.
    // False (tests): loads and shows are only counted, and the test fires each event itself.
    bool automatic = true;
    DeliveryThread delivery = DeliveryThread::Worker;
    // Events raised on the main thread are delivered (still on the worker) before the call that raised
    // them returns, and those raised on the worker before the next frame's updates, which keeps headless
    // runs repeatable however busy the machine is. The desktop lets them arrive whenever they come.
    bool syncWithFrames = true;
    std::string rewardType = "coin";
    double rewardAmount = 100;
    bool rewardAfterClose = false;  // networks differ; the game must cope with either order
    std::string houseAdTemplate = "Prefabs/Ads/HouseAd";
    // The house ad's canvas covers the screen above every other (the scene fader sorts at 10000).
    int canvasSortingOrder = 30000;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AdSettings, disabled, failLoads, failShows, loadDelay,
                                                automatic, delivery, syncWithFrames, rewardType, rewardAmount,
                                                rewardAfterClose, houseAdTemplate, canvasSortingOrder)

    // The settings resource when there is one, else the defaults.
    static AdSettings load(Resources& resources, std::string_view path = "Settings/Ads");
};

}  // namespace platform
