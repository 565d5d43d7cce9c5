/*
 * Bridges an advertising client that reports on its own thread to game code that runs on the main
 * one. Handlers turn each report into an Arrival in a locked list; the Pump system empties that
 * list once a frame and acts on it, reloading ads and running the callback slots. Continuations
 * that have no ad to wait for go through nextFrame, which the same pump drains. The first static
 * call that needs a world's State also installs its pump. An ad must be initialised before a load
 * or show can reach the client.
 */
#include "services/AdvertisingManager.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/AdClient.h"
#include "services/InterstitialCountdown.h"

using platform::AdEventKind;
using platform::AdReward;

namespace {
constexpr const char* kClass = "AdvertisingManager";

// Adds the handler and stores how to take it off again. The remover keeps a reference to the
// event, so the event must still exist when it runs.
template <class... Args, class Handler>
void listen(platform::ConcurrentEvent<Args...>& event, Handler handler,
            std::vector<std::function<void()>>& removers) {
    platform::SubscriptionToken token = event.add(std::move(handler));
    removers.push_back([&event, token] { event.remove(token); });
}

void unsubscribe(std::vector<std::function<void()>>& removers) {
    for (auto& remove : removers)
        remove();
    removers.clear();
}

// A callback slot may be reassigned by the callback itself, so it runs from a copy. An empty slot does
// nothing (not named invoke: std::invoke, found through the std::function argument, would win and call
// an empty slot).
template <class Callback, class... Args>
void runSlot(const Callback& slot, Args&&... args) {
    Callback callback = slot;
    if (callback) callback(std::forward<Args>(args)...);
}
}  // namespace

// One world's advertising: the client's objects, the callbacks, and what the client reported.
struct AdvertisingManager::State {
    enum class Source { Interstitial, RewardedVideo };
    // One noted report. Only Rewarded carries a reward, and only the two failure kinds carry a
    // message.
    struct Arrival {
        Source source;
        AdEventKind kind;
        AdReward reward;
        std::string message;
    };

    // Acts on what arrived before the frame's updates. Added after the client, so in headless runs the
    // events of the last frame have all been delivered by then.
    class Pump : public platform::WorldSystem {
      public:
        explicit Pump(State& state) : mState(state) {}
        void dispatchInput(platform::World&) override { mState.pump(); }

      private:
        State& mState;  // the world's instances outlive its systems
    };

    platform::World* world = nullptr;
    bool settingsRead = false;
    AppSettings appSettings;
    std::shared_ptr<platform::InterstitialAd> interstitial;
    std::shared_ptr<platform::RewardedVideoAd> rewardBasedVideo;
    std::vector<std::function<void()>> interstitialRemovers;
    std::vector<std::function<void()>> videoRemovers;
    VideoRewardHandler OnVideoAdsReward;
    std::function<void()> OnVideoAdsClose;
    std::function<void()> OnInterstitialAsClose;
    InterstitialCountdown* countdown = nullptr;
    std::vector<std::function<void()>> nextFrame;  // main thread: continuations for the next frame

    // Guards arrivals alone; the other members have no lock and belong to the main thread.
    std::mutex mutex;
    std::vector<Arrival> arrivals;  // under mutex: filled on the client's thread

    State() = default;
    // The handlers and the pump hold this object's address, so it must not be copied.
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Runs while the ad pointers are still held, so the events the removers refer to exist, and no
    // handler is left with a dangling State.
    ~State() {
        unsubscribe(interstitialRemovers);
        unsubscribe(videoRemovers);
    }

    void attach(platform::World& owner) {
        world = &owner;
        owner.addSystem(std::make_unique<Pump>(*this));
    }

    const AppSettings& settings() {
        // Loaded on first use. The flag is set whatever came of it, so a missing resource is not
        // read again at each call.
        if (!settingsRead && world) appSettings = AppSettings::load(world->resources());
        settingsRead = true;
        return appSettings;
    }

    platform::AdClient* client(const char* method) {
        platform::AdClient* found = world ? world->system<platform::AdClient>() : nullptr;
        if (!found) platform::log::error(platform::log::message(kClass, method, "no advertising client"));
        return found;
    }

    // Any thread: the handlers only note what happened.
    void arrive(Source source, AdEventKind kind, AdReward reward = {}, std::string message = {}) {
        std::lock_guard lock(mutex);
        arrivals.push_back({source, kind, std::move(reward), std::move(message)});
    }

    // Hooks the six events both ads share. The source captured in each handler is what later tells
    // pump whose report it is.
    void listenToPlacement(platform::AdPlacement& placement, Source source,
                           std::vector<std::function<void()>>& removers) {
        listen(
            placement.onAdLoaded, [this, source] { arrive(source, AdEventKind::Loaded); }, removers);
        listen(
            placement.onAdFailedToLoad,
            [this, source](const std::string& why) { arrive(source, AdEventKind::FailedToLoad, {}, why); },
            removers);
        listen(
            placement.onAdOpening, [this, source] { arrive(source, AdEventKind::Opening); }, removers);
        listen(
            placement.onAdClosed, [this, source] { arrive(source, AdEventKind::Closed); }, removers);
        listen(
            placement.onAdLeavingApplication,
            [this, source] { arrive(source, AdEventKind::LeavingApplication); }, removers);
        listen(
            placement.onAdFailedToShow,
            [this, source](const std::string& why) { arrive(source, AdEventKind::FailedToShow, {}, why); },
            removers);
    }

    // ---- the interstitial ----

    void initInterstitial() {
        if (interstitial) return;  // one for the whole run
        platform::AdClient* ads = client("InitInterstitial");
        if (!ads) return;
        // No load is asked for here. The handlers are attached before LoadInterstitial can reach
        // the object, so the first load's outcome is noted.
        interstitial = ads->createInterstitial(settings().unitId(settings().adUnitIDInterstitial));
        listenToPlacement(*interstitial, Source::Interstitial, interstitialRemovers);
    }

    void loadInterstitial() {
        if (interstitial) interstitial->load(platform::AdRequest{});
    }

    void showInterstitial() {
        if (interstitial && interstitial->isLoaded() && !interstitial->isShowing()) {
            interstitial->show();
            return;
        }
        // No close will come for this show; whoever waits for one carries on next frame all the same.
        loadInterstitial();
        // A copy is queued, so reassigning the slot before the next frame does not change what
        // runs.
        nextFrame.push_back(OnInterstitialAsClose);
    }

    void destroyInterstitial() {
        if (!interstitial) return;
        // Handlers go first, so nothing reported during destroy is noted. Resetting the pointer
        // afterwards lets InitInterstitial create a new ad.
        unsubscribe(interstitialRemovers);
        interstitial->destroy();
        interstitial.reset();
    }

    void gate(std::function<void()> continuation) {
        // One interstitial on screen at a time: a second gate while one shows carries on without it.
        bool loaded = interstitial && interstitial->isLoaded() && !interstitial->isShowing();
        // With an ad loaded and 12 seconds left, the ad stays for a later break and the
        // continuation is queued; at 0, or without a countdown, the ad is shown.
        if (loaded && (!countdown || countdown->TimeCountDownInterstitial() <= 0)) {
            // Restarted before the show, so a show that the client then refuses has used up the
            // wait too.
            if (countdown) countdown->resetCountDownInterstitialAds();
            // Filled before showInterstitial, which queues this same slot if the ad is no longer
            // ready by then; the continuation runs either way.
            OnInterstitialAsClose = std::move(continuation);
            showInterstitial();
            return;
        }
        if (!interstitial || !interstitial->isLoaded()) loadInterstitial();
        // Queued directly, leaving OnInterstitialAsClose alone: it may still belong to a gate
        // whose ad is on screen.
        nextFrame.push_back(std::move(continuation));
    }

    // ---- the rewarded video ----

    void initRewardedVideo() {
        if (rewardBasedVideo) return;
        platform::AdClient* ads = client("InitRewardedVideo");
        if (!ads) return;
        rewardBasedVideo = ads->rewardedVideo();
        listenToPlacement(*rewardBasedVideo, Source::RewardedVideo, videoRemovers);
        listen(
            rewardBasedVideo->onAdStarted, [this] { arrive(Source::RewardedVideo, AdEventKind::Started); },
            videoRemovers);
        listen(
            rewardBasedVideo->onAdRewarded,
            [this](const AdReward& reward) { arrive(Source::RewardedVideo, AdEventKind::Rewarded, reward); },
            videoRemovers);
    }

    // The unit identifier goes with each load, unlike the interstitial's, which is given once at
    // creation.
    void loadRewardedVideo() {
        if (rewardBasedVideo)
            rewardBasedVideo->load(platform::AdRequest{},
                                   settings().unitId(settings().adUnitIDRewardedVideo));
    }

    // Unlike the interstitial, a video that is not ready queues no callback: the call only asks
    // for a load, and OnVideoAdsClose does not run for it.
    void showRewardedVideo() {
        if (rewardBasedVideo && rewardBasedVideo->isLoaded())
            rewardBasedVideo->show();
        else
            loadRewardedVideo();
    }

    // ---- on the main thread, once a frame ----

    void pump() {
        std::vector<Arrival> arrived;
        {
            // Held just for the swap. The handling below calls into the client, and a report
            // raised inside such a call would need this mutex again.
            std::lock_guard lock(mutex);
            arrived.swap(arrivals);
        }
        // What the continuations ask for in turn waits for the frame after.
        std::vector<std::function<void()>> due;
        // Taken before the arrivals are handled, so a ShowInterstitial made from a close callback
        // with no ad ready also waits for the next frame.
        due.swap(nextFrame);
        for (const Arrival& arrival : arrived) {
            if (arrival.source == Source::Interstitial)
                onInterstitial(arrival);
            else
                onRewardedVideo(arrival);
        }
        for (const auto& continuation : due)
            runSlot(continuation);
    }

    void onInterstitial(const Arrival& arrival) {
        switch (arrival.kind) {
            case AdEventKind::FailedToShow:
                platform::log::warning(platform::log::message(kClass, "ShowInterstitial",
                                                              "the interstitial could not be shown (" +
                                                                  arrival.message +
                                                                  "); carrying on as after a close"));
                [[fallthrough]];
            case AdEventKind::Closed:
                // The reload is asked for before the callback, so it does not depend on what the
                // callback does. After a destroy it does nothing, but a close already noted still
                // runs the callback.
                loadInterstitial();
                runSlot(OnInterstitialAsClose);
                break;
            case AdEventKind::FailedToLoad:
                loadInterstitial();
                break;
            default:  // loaded, opening, leaving the app
                break;
        }
    }

    void onRewardedVideo(const Arrival& arrival) {
        switch (arrival.kind) {
            case AdEventKind::Rewarded:
                // Reward and close are separate arrivals, so the reward callback comes first only
                // if the client reported it first.
                if (rewardBasedVideo) runSlot(OnVideoAdsReward, *rewardBasedVideo, arrival.reward);
                break;
            case AdEventKind::FailedToShow:
                platform::log::warning(platform::log::message(kClass, "ShowRewardedVideo",
                                                              "the rewarded video could not be shown (" +
                                                                  arrival.message +
                                                                  "); carrying on as after a close"));
                [[fallthrough]];
            case AdEventKind::Closed:
                // Here the callback runs before the reload, the reverse of the interstitial's
                // order.
                runSlot(OnVideoAdsClose);
                loadRewardedVideo();
                break;
            case AdEventKind::FailedToLoad:
                loadRewardedVideo();
                break;
            default:  // loaded, opening, started, leaving the app
                break;
        }
    }
};

AdvertisingManager::State& AdvertisingManager::state() {
    platform::World* world = platform::World::current();
    if (!world) {
        // Only reached with no world at all: an inert state that no frame ever pumps.
        platform::log::error(platform::log::message(kClass, "Instance", "there is no current world"));
        static State detached;
        return detached;
    }
    State& current = world->instance<State>();
    // A null world marks a State not yet attached, so the pump is added once however many calls
    // follow.
    if (!current.world) current.attach(*world);
    return current;
}

void AdvertisingManager::Init() {
    State& current = state();
    platform::AdClient* ads = current.client("Init");
    if (!ads) return;
    // An empty identifier is logged but does not stop the start: the client is still initialised
    // with it.
    if (current.settings().appId.empty())
        platform::log::error(platform::log::message(kClass, "Init", "no advertising application identifier"));
    ads->initialize(current.settings().appId);
}

void AdvertisingManager::InitInterstitial() {
    state().initInterstitial();
}

void AdvertisingManager::LoadInterstitial() {
    state().loadInterstitial();
}

void AdvertisingManager::ShowInterstitial() {
    state().showInterstitial();
}

void AdvertisingManager::DestroyInterstitial() {
    state().destroyInterstitial();
}

void AdvertisingManager::InitRewardedVideo() {
    state().initRewardedVideo();
}

void AdvertisingManager::LoadRewardedVideo() {
    state().loadRewardedVideo();
}

void AdvertisingManager::ShowRewardedVideo() {
    state().showRewardedVideo();
}

void AdvertisingManager::DestroyRewardedVideo() {
    unsubscribe(state().videoRemovers);
}

void AdvertisingManager::InitBanner(platform::Vec2, BannerPosition) {}
void AdvertisingManager::LoadBanner() {}
void AdvertisingManager::ShowHideBanner(bool) {}
void AdvertisingManager::DestroyBanner() {}

void AdvertisingManager::ShowInterstitialGate(std::function<void()> continuation) {
    state().gate(std::move(continuation));
}

void AdvertisingManager::setInterstitialCountdown(InterstitialCountdown* countdown) {
    state().countdown = countdown;
}

AdvertisingManager::VideoRewardHandler& AdvertisingManager::OnVideoAdsReward() {
    return state().OnVideoAdsReward;
}

std::function<void()>& AdvertisingManager::OnVideoAdsClose() {
    return state().OnVideoAdsClose;
}

std::function<void()>& AdvertisingManager::OnInterstitialAsClose() {
    return state().OnInterstitialAsClose;
}

// The caller shares ownership: a pointer kept from here stays valid after DestroyInterstitial,
// though the manager no longer listens to that ad or loads it.
std::shared_ptr<platform::InterstitialAd> AdvertisingManager::interstitial() {
    return state().interstitial;
}

std::shared_ptr<platform::RewardedVideoAd> AdvertisingManager::rewardBasedVideo() {
    return state().rewardBasedVideo;
}

const AppSettings& AdvertisingManager::settings() {
    return state().settings();
}

// Built from the settings at each call, so it can be asked for before InitInterstitial.
std::string AdvertisingManager::interstitialUnitId() {
    return settings().unitId(settings().adUnitIDInterstitial);
}

std::string AdvertisingManager::rewardedVideoUnitId() {
    return settings().unitId(settings().adUnitIDRewardedVideo);
}
