#include "platform/services/AdClient.h"

#include "AdClientCore.h"

#include <cmath>
#include "platform/Log.h"
#include "platform/services/HouseAdCard.h"
#include "platform/ui/Canvas.h"

namespace platform {

const char* toString(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::FailedToLoad:
            return "failed to load";
        case AdEventKind::Opening:
            return "opening";
        case AdEventKind::Started:
            return "started";
        case AdEventKind::Rewarded:
            return "rewarded";
        case AdEventKind::Closed:
            return "closed";
        case AdEventKind::LeavingApplication:
            return "leaving application";
        case AdEventKind::FailedToShow:
            return "failed to show";
    }
    return "unknown";
}

AdSettings AdSettings::load(Resources& resources, std::string_view path) {
    AdSettings settings;
    if (!resources.exists(path, Resources::textExtensions())) return settings;
    if (auto text = resources.loadText(path)) readRecord(*text, settings, path);
    return settings;
}

// ---- the shared core -------------------------------------------------------------------------------

void AdClientCore::requestLoad(const std::shared_ptr<AdPlacement>& placement) {
    // Off the main thread the frame clock cannot be read; the next frame's end starts the wait, so the
    // outcome does not depend on when the worker got round to the request.
    bool onMainThread = std::this_thread::get_id() == mainThread;
    double now = onMainThread ? world.time().time : std::nan("");
    std::lock_guard lock(mutex);
    if (settings.disabled || !settings.automatic) return;
    pendingLoads.push_back({placement, now + settings.loadDelay});
}

void AdClientCore::deliver(const std::shared_ptr<AdPlacement>& placement, AdEvent event) {
    placement->applyState(event);
    if (currentSettings().delivery == DeliveryThread::Caller) {
        placement->dispatch(event);
        return;
    }
    worker.post([placement, event = std::move(event)] { placement->dispatch(event); });
    // A run kept to its frames waits for the handlers here: what they note is then there for whatever
    // reads it later in this frame (the manager's pump runs after the input that closed an ad), not in
    // this frame or the next as the worker happens to be quick or slow.
    if (currentSettings().syncWithFrames && std::this_thread::get_id() == mainThread) worker.waitUntilIdle();
}

void AdClientCore::finishDueLoads() {
    double now = world.time().time;
    std::vector<std::shared_ptr<AdPlacement>> due;
    bool fail = false;
    {
        std::lock_guard lock(mutex);
        fail = settings.failLoads;
        std::erase_if(pendingLoads, [&](PendingLoad& pending) {
            if (std::isnan(pending.deadline)) pending.deadline = now + settings.loadDelay;
            if (pending.deadline > now + 1e-9) return false;
            if (auto placement = pending.placement.lock()) due.push_back(std::move(placement));
            return true;
        });
    }
    for (const auto& placement : due) {
        if (placement->isDestroyed()) continue;
        if (fail)
            deliver(placement, {AdEventKind::FailedToLoad, {}, "No fill"});
        else
            deliver(placement, {AdEventKind::Loaded, {}, {}});
    }
}

GameObject* AdClientCore::presentHouseAd(const std::shared_ptr<AdPlacement>& placement,
                                         const AdSettings& current) {
    if (!canvas) {
        GameObject* root = world.createObject("CanvasHouseAd");
        root->setLayer("UI");
        root->setDontDestroyOnLoad(true);  // a level load must not swallow the show's end
        root->addComponent<Canvas>();
        root->addComponent<GraphicRaycaster>();
        canvas = root;
    }
    if (auto* surface = canvas->getComponent<Canvas>()) surface->setSortingOrder(current.canvasSortingOrder);
    canvas->setAsLastSibling();
    GameObject* card = world.instantiate(current.houseAdTemplate, canvas.get());
    if (!card) return nullptr;
    auto* component = card->getComponent<HouseAdCard>();
    if (!component) component = card->addComponent<HouseAdCard>();
    component->present(placement);
    return card;
}

// ---- the client ------------------------------------------------------------------------------------

AdClient::AdClient(World& world, AdSettings settings)
    : mCore(std::make_shared<AdClientCore>(world, std::move(settings))) {
    mRewardedVideo.reset(new RewardedVideoAd(mCore, AdPlacement::Format::RewardedVideo, ""));
}

AdClient::~AdClient() {
    // Handlers may still be running on the worker; they finish, the rest is dropped.
    mCore->worker.shutdown();
}

void AdClient::initialize(std::string applicationId) {
    mApplicationId = std::move(applicationId);
    mInitialized = true;
}

std::shared_ptr<InterstitialAd> AdClient::createInterstitial(std::string unitId) {
    return std::shared_ptr<InterstitialAd>(
        new InterstitialAd(mCore, AdPlacement::Format::Interstitial, std::move(unitId)));
}

AdSettings AdClient::settings() const {
    return mCore->currentSettings();
}

void AdClient::setSettings(const AdSettings& settings) {
    std::lock_guard lock(mCore->mutex);
    mCore->settings = settings;
}

void AdClient::waitForEvents() {
    mCore->worker.waitUntilIdle();
}

void AdClient::dispatchInput(World&) {
    if (mCore->currentSettings().syncWithFrames) mCore->worker.waitUntilIdle();
}

void AdClient::endFrame(World&) {
    mCore->finishDueLoads();
}

}  // namespace platform
