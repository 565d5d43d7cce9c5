/*
 * Records each finished round as a new row and leads on to the next round or to the menu. Rows
 * gather until refresh empties the list and sets mCurrentRound back to 0; the two belong together,
 * since the counter numbers the rows. A button press starts a coroutine that slides the panel away
 * and asks the base class's gate, which later calls onGatePassed with the choice.
 */
#include "PanelEndRound.h"

#include <string>

#include "BaseGameRule.h"
#include "BasePlayer.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"
#include "support/MySoundManager.h"

namespace table {

namespace {
// A total of 45 with a match point of 100 reads "45/100 PTS"; without a profile the second number
// is 0.
std::string pointsText(int total) {
    PlayerInfo* profile = PlayerInfo::Instance();
    return std::to_string(total) + "/" + std::to_string(profile ? profile->MatchPoint() : 0) + " PTS";
}
}  // namespace

void PanelEndRound::addNewReslut(BasePlayer& player, BasePlayer& computer, int playerPoint, int compPoint,
                                 int totalPlayerPoint, int totalCompPoint, bool isTie) {
    mIsTie = isTie;
    mCurrentRound += 1;
    ItemScore* row = nullptr;
    if (platform::GameObject* source = mItemScoreTemplate.get()) {
        // The template is inactive, so its copy has to be switched on. Without a template no row
        // appears, but the round is still counted and the rest of the panel filled.
        platform::GameObject* made = world().clone(source, mContainerItem.get());
        made->setActive(true);
        row = made->getComponent<ItemScore>();
        if (row) mListItemScore.push_back(row);
    }
    setPosition();

    if (isTie) {
        showCrowns(false, false);
        playSound("Sounds/sfx_win");
        // Zeroed before the row and MaxPoint read the points, so a drawn round counts as 0 for
        // both sides.
        playerPoint = 0;
        compPoint = 0;
    } else if (compPoint < playerPoint) {
        showCrowns(true, false);
        playSound("Sounds/sfx_win");
    } else {
        // Equal points without isTie also end here, because the comparison above is strict.
        showCrowns(false, true);
        playSound("Sounds/sfx_lose");
    }
    if (row) row->setValue(mCurrentRound, playerPoint, compPoint);

    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->MaxPoint(playerPoint);
    showPlayers(player, computer, pointsText(totalPlayerPoint), pointsText(totalCompPoint));
    if (mScrollRect) mScrollRect->setNormalizedPosition({0, 0});
}

void PanelEndRound::refresh() {
    mCurrentRound = 0;
    bindButtons();
    // Destroys the row's whole object and not just its ItemScore component; a row that is already
    // gone is skipped.
    for (const platform::Ref<ItemScore>& row : mListItemScore)
        if (ItemScore* found = row.get()) world().destroy(found->gameObject());
    mListItemScore.clear();
}

void PanelEndRound::awake() {
    bindButtons();
}

void PanelEndRound::bindButtons() {
    // Both awake and refresh bind the buttons, hence assign and not add: a press should start one
    // coroutine however many matches were played.
    if (MyTrellisButton* button = mBtnContinue.get())
        button->OnEventPointerClick().assign([this](platform::PointerEventData&) {
            if (takePress()) startCoroutine(delayNext(), "delayNext");
        });
    if (MyTrellisButton* button = mBtnQuit.get())
        button->OnEventPointerClick().assign([this](platform::PointerEventData&) {
            if (takePress()) startCoroutine(delayQuit(), "delayQuit");
        });
}

void PanelEndRound::setPosition() {
    for (size_t i = 0; i < mListItemScore.size(); ++i) {
        ItemScore* row = mListItemScore[i].get();
        if (!row) continue;
        // The list runs from the oldest round to the newest, so the newest row comes last on
        // screen.
        row->gameObject()->setSiblingIndex(static_cast<int>(i));
        row->gameObject()->setLocalScale({1, 1, 1});
    }
}

platform::Routine PanelEndRound::delayNext() {
    co_await slideAway();
    passGate(false);
}

platform::Routine PanelEndRound::delayQuit() {
    co_await slideAway();
    passGate(true);
}

void PanelEndRound::onGatePassed(bool isExit) {
    if (isExit) {
        leaveToMenu(OnClickQuit);
        return;
    }
    // Copied before startGame, so the handler called afterwards is the one that was set when the
    // gate opened, even if starting the round changes the member.
    auto handler = OnClickContinue;
    if (BaseGameRule* rule = BaseGameRule::Instance()) rule->startGame(false);
    if (handler) handler();
}

void PanelEndRound::visitFields(platform::FieldVisitor& fields) {
    visitPlayersFields(fields);
    fields.field("mBtnContinue", mBtnContinue);
    fields.field("mItemScoreTemplate", mItemScoreTemplate);
    fields.field("mContainerItem", mContainerItem);
    fields.field("mScrollRect", mScrollRect);
}

}  // namespace table
