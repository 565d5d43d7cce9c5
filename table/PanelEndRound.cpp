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
std::string pointsText(int total) {
    PlayerInfo* profile = PlayerInfo::Instance();
    return std::to_string(total) + "/" + std::to_string(profile ? profile->MatchPoint() : 0) + " PTS";
}

void playSound(const char* path) {
    if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX(path, 0.0f);
}

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* found = object.get()) found->setActive(active);
}
}  // namespace

void PanelEndRound::addNewReslut(BasePlayer& player, BasePlayer& computer, int playerPoint, int compPoint,
                                 int totalPlayerPoint, int totalCompPoint, bool isTie) {
    mIsTie = isTie;
    mCurrentRound += 1;
    ItemScore* row = nullptr;
    if (platform::GameObject* source = mItemScoreTemplate.get()) {
        platform::GameObject* made = world().clone(source, mContainerItem.get());
        made->setActive(true);
        row = made->getComponent<ItemScore>();
        if (row) mListItemScore.push_back(row);
    }
    setPosition();

    if (isTie) {
        setActive(mImgCrownPlayer, false);
        setActive(mImgCrownComp, false);
        playSound("Sounds/sfx_win");
        playerPoint = 0;
        compPoint = 0;
    } else if (compPoint < playerPoint) {
        setActive(mImgCrownPlayer, true);
        setActive(mImgCrownComp, false);
        playSound("Sounds/sfx_win");
    } else {
        setActive(mImgCrownPlayer, false);
        setActive(mImgCrownComp, true);
        playSound("Sounds/sfx_lose");
    }
    if (row) row->setValue(mCurrentRound, playerPoint, compPoint);

    if (mTextPlayerPoint) mTextPlayerPoint->text = pointsText(totalPlayerPoint);
    if (mTextCompPoint) mTextCompPoint->text = pointsText(totalCompPoint);
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->MaxPoint(playerPoint);
    if (mTextPlayerName) mTextPlayerName->text = player.PlayerName();
    if (mTextCompName) mTextCompName->text = computer.PlayerName();
    // A seat without a picture leaves the layout's own.
    if (auto avatar = player.SpriteAvatar(); avatar && mImgPlayerAvatar) mImgPlayerAvatar->setSprite(avatar);
    if (auto avatar = computer.SpriteAvatar(); avatar && mImgCompAvatar) mImgCompAvatar->setSprite(avatar);
    if (mScrollRect) mScrollRect->setNormalizedPosition({0, 0});
}

void PanelEndRound::refresh() {
    mCurrentRound = 0;
    bindButtons();
    for (const platform::Ref<ItemScore>& row : mListItemScore)
        if (ItemScore* found = row.get()) world().destroy(found->gameObject());
    mListItemScore.clear();
}

void PanelEndRound::awake() {
    bindButtons();
}

void PanelEndRound::bindButtons() {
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
    auto handler = OnClickContinue;
    if (BaseGameRule* rule = BaseGameRule::Instance()) rule->startGame(false);
    if (handler) handler();
}

void PanelEndRound::visitFields(platform::FieldVisitor& fields) {
    fields.field("mTextPlayerName", mTextPlayerName);
    fields.field("mTextPlayerPoint", mTextPlayerPoint);
    fields.field("mImgPlayerAvatar", mImgPlayerAvatar);
    fields.field("mImgCrownPlayer", mImgCrownPlayer);
    fields.field("mTextCompName", mTextCompName);
    fields.field("mTextCompPoint", mTextCompPoint);
    fields.field("mImgCompAvatar", mImgCompAvatar);
    fields.field("mImgCrownComp", mImgCrownComp);
    fields.field("mBtnQuit", mBtnQuit);
    fields.field("mBtnContinue", mBtnContinue);
    fields.field("mItemScoreTemplate", mItemScoreTemplate);
    fields.field("mContainerItem", mContainerItem);
    fields.field("mScrollRect", mScrollRect);
}

}  // namespace table
