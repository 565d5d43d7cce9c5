#include "ChaosRun.h"

#include <functional>
#include <memory>
#include <ostream>
#include <random>

#include "AutoplayChecks.h"
#include "BaseGameRule.h"
#include "Boot.h"
#include "FreeGold.h"
#include "GameScene.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/AdClient.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Screen.h"
#include "profile/PlayerInfo.h"

namespace {

constexpr int kStoreCheckEvery = 1000;
// Tries at finding a touch target a tap at its centre reaches, before any of them is tapped.
constexpr int kAimTries = 3;

// Calls the run back at the end of every frame, inside the driver's gestures too.
class FrameWatch : public platform::WorldSystem {
  public:
    explicit FrameWatch(std::function<void()> watch) : mWatch(std::move(watch)) {}
    void endFrame(platform::World&) override { mWatch(); }

  private:
    std::function<void()> mWatch;
};

MyTrellisScene* shownScene() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    return manager ? manager->CurrentScene() : nullptr;
}

bool atTable() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    if (!manager) return false;
    for (MyTrellisScene* scene : {manager->CurrentScene(), manager->NextScene()})
        if (scene && scene->ID() == ESceneID::GameScene) return true;
    return false;
}

// The items bought so far, of every kind (the first of each is free and always owned).
int unlockedItems(const PlayerInfo& profile) {
    int count = 0;
    for (TypeItem type : {TypeItem::BG, TypeItem::CARD_BACK, TypeItem::CARD_FACE})
        for (int index = 2; index <= PlayerInfo::kItemCount; ++index)
            count += profile.isUnlock(type, index);
    return count;
}

std::string signedText(int change) {
    return (change > 0 ? "+" : "") + std::to_string(change);
}

class Chaos {
  public:
    Chaos(const ChaosOptions& options, ChaosResult& result)
        : mOptions(options), mResult(result), mRandom(options.seed) {}

    void run();

  private:
    bool boot();
    void shutDown();
    void fail(const std::string& rule);
    void watchFrame();
    void explain(int change);
    void checkStore();
    void oneInput();
    platform::Vec2 anywhere();
    // Something that takes a touch now, preferring one a tap at its centre reaches; none when nothing does.
    platform::GameObject* touchTarget();
    int below(int bound) { return static_cast<int>(mRandom() % static_cast<std::uint64_t>(bound)); }

    const ChaosOptions& mOptions;
    ChaosResult& mResult;
    std::mt19937_64 mRandom;  // the run's own, so the game's generator deals as it would for a player
    BootResult mBooted;
    std::unique_ptr<platform::headless::Driver> mDriver;
    std::unique_ptr<AutoplayChecks> mChecks;
    PlayerInfo* mProfile = nullptr;
    int mUnlocked = 0;
    int mVideoGold = 0;
    std::string mLastInput = "the boot";
};

bool Chaos::boot() {
    BootOptions options;
    options.assetRoots = mOptions.assetRoots;
    options.world.seed = mOptions.seed;
    options.dataDir = mOptions.dataDir;
    mBooted = bootGame(std::move(options));
    if (!mBooted.world) {
        mResult.error = mBooted.error;
        return false;
    }
    platform::World& world = *mBooted.world;
    mDriver = std::make_unique<platform::headless::Driver>(world, mOptions.frameDelta);
    mProfile = PlayerInfo::Instance();
    mChecks = std::make_unique<AutoplayChecks>(*mProfile);
    mUnlocked = unlockedItems(*mProfile);
    const platform::AdClient* ads = world.system<platform::AdClient>();
    mVideoGold = ads ? static_cast<int>(ads->settings().rewardAmount) : 0;
    world.addSystem(std::make_unique<FrameWatch>([this] { watchFrame(); }));
    return true;
}

void Chaos::shutDown() {
    if (!mBooted.world) return;
    mResult.simulatedSeconds += mBooted.world->time().time;
    mDriver.reset();
    mChecks.reset();
    mProfile = nullptr;
    if (!mBooted.world->quitRequested()) mBooted.world->sendApplicationQuit();
    if (platform::Preferences* store = mBooted.world->preferences()) store->save();
    mBooted.world.reset();
}

void Chaos::fail(const std::string& rule) {
    if (mResult.broken.empty()) mResult.broken = rule + " (after input " + mLastInput + ")";
}

void Chaos::watchFrame() {
    if (!mChecks || !mResult.broken.empty()) return;
    // A card held by the finger is counted once the finger lets go: the pile's top card joins the hand
    // as it is pressed and leaves the pile as it is released.
    mChecks->checkFrame(mDriver->input().isPointerDown() ? nullptr : tableRule());
    if (!mChecks->broken().empty()) return fail(mChecks->broken());
    for (int change : mChecks->takeGoldChanges())
        explain(change);
    if (const int coin = mProfile->Coin(); coin < 0) fail("the balance fell to " + std::to_string(coin));
}

// Each change of the balance must be one the game makes: the stake taken or a won match paid at the
// table, the timed bonus (its countdown now running), a rewarded video's grant, or an item's price as
// the item is unlocked.
void Chaos::explain(int change) {
    ++mResult.balanceChanges;
    const int stake = mProfile->PlayerInGameCoinBet;
    if (stake > 0 && atTable() && (change == -stake || change == 2 * stake)) return;
    if (change == FreeGold::kBonusGold && mProfile->TimeCountDownBonus() > 0) return;
    if (change == mVideoGold && mVideoGold > 0) return;
    if (change < 0) {
        const int unlocked = unlockedItems(*mProfile);
        bool price = false;
        for (int index = 2; index <= PlayerInfo::kItemCount; ++index)
            price = price || change == -PlayerInfo::getCost(index);
        const bool bought = unlocked == mUnlocked + 1;
        mUnlocked = unlocked;
        if (price && bought) return;
    }
    fail("a balance change of " + signedText(change) +
         " that no stake, pay-out, bonus, reward or purchase explains (the stake is " +
         std::to_string(stake) + (atTable() ? ", at the table" : ", away from the table") + ")");
}

void Chaos::checkStore() {
    platform::Preferences* store = mBooted.world->preferences();
    if (!store) return;
    platform::Preferences fresh(store->file());
    const int stored = fresh.getInt(PlayerInfo::kKeyCoin, PlayerInfo::kDefaultCoin);
    if (stored != mProfile->Coin())
        fail("the store's file holds a balance of " + std::to_string(stored) + " where the profile reads " +
             std::to_string(mProfile->Coin()));
}

platform::Vec2 Chaos::anywhere() {
    const platform::Screen& screen = mDriver->screen();
    return {static_cast<float>(below(static_cast<int>(screen.width()) + 1)),
            static_cast<float>(below(static_cast<int>(screen.height()) + 1))};
}

platform::GameObject* Chaos::touchTarget() {
    std::vector<platform::GameObject*> targets;
    for (platform::Component* component : mBooted.world->liveComponents()) {
        if (!component->gameObject() || !component->isActiveAndEnabled()) continue;
        if (dynamic_cast<platform::PointerClickHandler*>(component) ||
            dynamic_cast<platform::PointerDownHandler*>(component) ||
            dynamic_cast<platform::BeginDragHandler*>(component))
            targets.push_back(component->gameObject());
    }
    if (targets.empty()) return nullptr;
    platform::GameObject* pick = nullptr;
    for (int attempt = 0; attempt < kAimTries; ++attempt) {
        pick = targets[below(static_cast<int>(targets.size()))];
        if (mDriver->canTap(*pick)) break;
    }
    return pick;
}

std::string pointText(platform::Vec2 point) {
    return "(" + std::to_string(static_cast<int>(point.x)) + ", " +
           std::to_string(static_cast<int>(point.y)) + ")";
}

void Chaos::oneInput() {
    platform::headless::Driver& driver = *mDriver;
    if (MyTrellisScene* scene = shownScene(); scene && scene->Object())
        mResult.screens.insert(scene->Object()->name());
    if (MyTrellisManager* manager = MyTrellisManager::FindInstance())
        if (MyTrellisPopup* popup = manager->TopmostPopup(); popup && popup->Object())
            mResult.screens.insert(popup->Object()->name());
    const std::string number = std::to_string(mResult.inputs + 1);
    const int roll = below(100);
    if (roll < 25) {
        const platform::Vec2 at = anywhere();
        mLastInput = number + ", a tap at " + pointText(at);
        driver.tapAt(at);
        ++mResult.anywhereTaps;
    } else if (roll < 60) {
        platform::GameObject* target = touchTarget();
        const platform::Vec2 at = target ? platform::headless::Driver::centreOf(*target) : anywhere();
        mLastInput = number + ", a tap on " + (target ? "\"" + target->name() + "\"" : "nothing") + " at " +
                     pointText(at);
        driver.tapAt(at);
        ++mResult.aimedTaps;
    } else if (roll < 80) {
        platform::GameObject* from = below(4) ? touchTarget() : nullptr;
        platform::GameObject* to = below(2) ? touchTarget() : nullptr;
        const platform::Vec2 start = from ? platform::headless::Driver::centreOf(*from) : anywhere();
        const platform::Vec2 end = to ? platform::headless::Driver::centreOf(*to) : anywhere();
        platform::headless::DragOptions drag;
        drag.steps = 1 + below(8);
        mLastInput = number + ", a drag from " + pointText(start) + " to " + pointText(end);
        driver.dragBetween(start, end, drag);
        ++mResult.drags;
    } else if (roll < 88) {
        mLastInput = number + ", the back key";
        driver.pressBack();
        ++mResult.backs;
    } else {
        const int frames = 10 + below(170);
        mLastInput = number + ", a wait of " + std::to_string(frames) + " frames";
        driver.step(frames);
        ++mResult.waits;
    }
    if (mOptions.trace) *mOptions.trace << mLastInput << "\n";
    // A person's next touch comes a moment later.
    driver.step(below(6));
    ++mResult.inputs;
}

void Chaos::run() {
    if (!boot()) return;
    while (mResult.inputs < mOptions.inputs && mResult.broken.empty()) {
        oneInput();
        if (!mResult.broken.empty()) break;
        if (mBooted.world->quitRequested()) {
            // The player left through the exit dialog: the next start must find the balance as it was left.
            const int left = mProfile->Coin();
            shutDown();
            ++mResult.restarts;
            if (!boot()) return;
            // Gold still flying to the balance display is credited as the menu goes away.
            mLastInput += ", the game's exit and its start again";
            if (const int coin = mProfile->Coin(); coin != left) explain(coin - left);
            continue;
        }
        if (mResult.inputs % kStoreCheckEvery == 0) checkStore();
    }
    if (mResult.broken.empty()) checkStore();
    shutDown();
}

}  // namespace

ChaosResult runChaos(const ChaosOptions& options) {
    ChaosResult result;
    Chaos chaos(options, result);
    chaos.run();
    return result;
}
