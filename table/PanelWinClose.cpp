/*
 * Settles a finished match in the profile and presents the result, then leads on to a new match or
 * the menu. setData must come before onShown, which relies on the mIsWin and mLevel it leaves
 * behind to start the delayed light and level change. Both buttons slide the panel away first;
 * onGatePassed then carries out the choice. When the stake is not covered, the new game path shows
 * a notice instead, and onFrame watches for its close.
 */
#include "PanelWinClose.h"

#include <string>

#include "BaseGameRule.h"
#include "BasePlayer.h"
#include "MyTrellisManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "profile/GoldHelper.h"
#include "profile/PlayerInfo.h"
#include "support/MySoundManager.h"

namespace table {

namespace {

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* found = object.get()) found->setActive(active);
}

// An open notice that has not begun to close.
bool noticeOpen(MyTrellisManager& manager) {
    // A notice already in its exit state counts as closed, so the way to the menu need not wait
    // for its closing to finish.
    for (MyTrellisPopup* popup : manager.OpenPopups())
        if (popup->ID() == EPopupID::DialogCantPlay && popup->State() != EBaseState::Exit &&
            popup->State() != EBaseState::Invisible)
            return true;
    return false;
}
}  // namespace

// A loss earns 4 up to and including 50 points and 6 from 51 on. A win earns 20 at a target of
// 150, 22 at 200 and 18 at any other target.
int PanelWinClose::experienceFor(bool won, int matchPoint, int playerPoint) {
    if (!won) return playerPoint <= 50 ? 4 : 6;
    if (matchPoint == 150) return 20;
    if (matchPoint == 200) return 22;
    return 18;
}

// Call once per match: each call adds the experience again, and the win if there was one.
// currentCoin is only displayed, and the last argument is ignored because the balance is read from
// the profile. Without a profile nothing on the panel is changed.
void PanelWinClose::setData(BasePlayer& player, BasePlayer& computer, int playerPoint, int compPoint,
                            int currentCoin, int) {
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) {
        platform::log::error("[PanelWinClose] setData(): no profile");
        return;
    }
    const int levelBefore = profile->Level();
    // Equal totals count as a loss.
    mIsWin = compPoint < playerPoint;
    setActive(mImgYouWin, mIsWin);
    setActive(mImgYouLose, !mIsWin);
    showCrowns(mIsWin, !mIsWin);
    // The light comes a moment after the panel is shown.
    setActive(mLightWin, false);
    if (mTextCurrentCoin) mTextCurrentCoin->text = "+" + GoldHelper::parseLargeGold(currentCoin);
    if (mIsWin) {
        profile->addGameWin();
        playSound("Sounds/sfx_win");
    } else {
        playSound("Sounds/sfx_lose");
    }
    const int experience = experienceFor(mIsWin, profile->MatchPoint(), playerPoint);
    // Read before addExp, since delayChangeLevel detects a level-up by comparing the profile's
    // later level with this one.
    mLevel = profile->Level();
    profile->addExp(experience);

    if (mTextTotalCoin) mTextTotalCoin->text = GoldHelper::parseLargeGold(profile->Coin());
    if (mTextExp) mTextExp->text = "+" + std::to_string(experience);
    // Still the old level; delayChangeLevel swaps in the new one together with the effect.
    if (mTextLevel) mTextLevel->text = std::to_string(levelBefore);
    // Both totals are shown against the match target, for example "104/100 PTS".
    const std::string target = "/" + std::to_string(profile->MatchPoint()) + " PTS";
    showPlayers(player, computer, std::to_string(playerPoint) + target, std::to_string(compPoint) + target);
}

void PanelWinClose::onShown() {
    // Clears what an earlier showing may have left on.
    setActive(mEffectLevelup, false);
    mIsWaitingForNotice = false;
    if (MyTrellisButton* button = mBtnQuit.get())
        button->OnEventPointerClick().assign([this](platform::PointerEventData&) {
            // Both buttons ask takePress first, and a refused press starts nothing.
            if (takePress()) startCoroutine(delayQuit(), "delayQuit");
        });
    if (MyTrellisButton* button = mBtnNewGame.get())
        button->OnEventPointerClick().assign([this](platform::PointerEventData&) {
            if (takePress()) startCoroutine(delayNewGame(), "delayNewGame");
        });
    if (mIsWin) startCoroutine(delayLightWin(), "delayLightWin");
    // Started after a loss too, since a loss also earns experience and can raise the level.
    startCoroutine(delayChangeLevel(), "delayChangeLevel");
}

platform::Routine PanelWinClose::delayLightWin() {
    co_await platform::WaitForSeconds{kLightDelay};
    setActive(mLightWin, true);
}

platform::Routine PanelWinClose::delayChangeLevel() {
    PlayerInfo* profile = PlayerInfo::Instance();
    // No level gained: the effect, the new number and the sound are all left out.
    if (!profile || profile->Level() == mLevel) co_return;
    co_await platform::WaitForSeconds{kLevelUpDelay};
    setActive(mEffectLevelup, true);
    if (mTextLevel) mTextLevel->text = std::to_string(profile->Level());
    playSound("Sounds/sfx_level_up");
}

platform::Routine PanelWinClose::delayQuit() {
    co_await slideAway();
    passGate(true);
}

platform::Routine PanelWinClose::delayNewGame() {
    co_await slideAway();
    // Checked before the gate, so a player who cannot pay gets the notice without passing it.
    if (!coversStake()) {
        showNotEnoughGold();
        co_return;
    }
    passGate(false);
}

bool PanelWinClose::coversStake() {
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) return false;
    // The new match takes its own stake, which may be above the room's lowest.
    const int coin = profile->Coin();
    // Both limits must hold: with 700 coins, a lowest stake of 500 and a match stake of 1000, the
    // answer is no. A missing profile also means no.
    return coin >= profile->CurrentMinBet && coin >= profile->PlayerInGameCoinBet;
}

void PanelWinClose::showNotEnoughGold() {
    MyTrellisManager* manager = MyTrellisManager::Instance();
    MyTrellisPopup* notice =
        manager ? manager->ShowPopup(EPopupID::DialogCantPlay, std::string(kNotEnoughGold)) : nullptr;
    if (!notice) {
        // No notice to wait for: straight back to the menu rather than a table with nothing on it.
        leaveToMenu(OnClickQuit);
        return;
    }
    // Writes the message straight into the popup's "Body" text as well. If the object, the child
    // or its text component is absent, this step is skipped and the wait still begins.
    if (platform::GameObject* root = notice->Object())
        if (platform::GameObject* body = root->findDescendant("Body"))
            if (auto* text = body->getComponent<platform::Text>()) text->text = kNotEnoughGold;
    // Set only once a notice exists, because onFrame takes the absence of an open one as its
    // close.
    mIsWaitingForNotice = true;
}

void PanelWinClose::onFrame() {
    if (!mIsWaitingForNotice) return;
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    if (manager && noticeOpen(*manager)) return;
    // Cleared before leaving, so later frames do not ask for the menu again. A missing manager
    // also ends the wait.
    mIsWaitingForNotice = false;
    leaveToMenu(OnClickQuit);
}

void PanelWinClose::onGatePassed(bool isExit) {
    if (isExit) {
        leaveToMenu(OnClickQuit);
        return;
    }
    // Copied before startGame, so the handler still runs even if starting the match replaces the
    // member.
    auto handler = OnClickNewGame;
    if (BaseGameRule* rule = BaseGameRule::Instance()) rule->startGame(true);
    if (handler) handler();
}

void PanelWinClose::visitFields(platform::FieldVisitor& fields) {
    visitPlayersFields(fields);
    fields.field("mBtnNewGame", mBtnNewGame);
    fields.field("mTextCurrentCoin", mTextCurrentCoin);
    fields.field("mTextExp", mTextExp);
    fields.field("mTextTotalCoin", mTextTotalCoin);
    fields.field("mTextLevel", mTextLevel);
    fields.field("mImgYouLose", mImgYouLose);
    fields.field("mImgYouWin", mImgYouWin);
    fields.field("mLightWin", mLightWin);
    fields.field("mEffectLevelup", mEffectLevelup);
}

}  // namespace table
