// The seat at the table beyond its hand analysis: the requests to the controller, the turn phases, the
// match points and the hand's coming and going between rounds.
#include <string>

#include "BasePlayer.h"
#include "SeatBubble.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "support/MyPoolManager.h"

using platform::Component;
using platform::GameObject;

// The profile's event still holds this seat's callback if the seat is destroyed while active, so
// the registration is taken back here.
BasePlayer::~BasePlayer() {
    stopFollowingMatchTarget();
}

void BasePlayer::visitFields(platform::FieldVisitor& fields) {
    fields.field("_CARD_DISTANCE_", _CARD_DISTANCE_);
    fields.field("_RATIO_Y_POSITION_", _RATIO_Y_POSITION_);
    fields.field("_RATIO_MAIN_PING_POSITION_", _RATIO_MAIN_PING_POSITION_);
    fields.field("_RATIO_SUB_PING_POSITION_", _RATIO_SUB_PING_POSITION_);
    fields.field("mTextPointToKnock", mTextPointToKnock);
    fields.field("mTextPlayerName", mTextPlayerName);
    fields.field("mTextTotalPlayerCoin", mTextTotalPlayerCoin);
    fields.field("mImgPlayerAvatar", mImgPlayerAvatar);
    fields.field("mDummyCardGroup", mDummyCardGroup);
}

// Either lookup may find nothing; the pointer then stays unset, and hightlightAvatar and refresh
// test for that before using it.
void BasePlayer::awake() {
    if (GameObject* ring = gameObject()->findDescendant("imgOutlinePlayer"))
        mImgOutlinePlayer = ring->getComponent<platform::Image>();
    if (GameObject* box = gameObject()->findDescendant("imgMessBox"))
        for (const auto& component : box->components())
            if (dynamic_cast<SeatBubble*>(component.get())) {
                // The first SeatBubble on the box wins. It is kept as a plain component, so
                // refresh casts it back before clearing its speech.
                mAIMessController = component.get();
                break;
            }
}

void BasePlayer::start() {
    CurrentPoint = 0;
}

// Any earlier registration goes first, so enabling twice cannot leave two callbacks on the event.
// Without a profile the seat keeps its last match target and leaves the text as it was.
void BasePlayer::onEnable() {
    stopFollowingMatchTarget();
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) return;
    mMatchPoint = profile->MatchPoint();
    mProfile = profile;
    // The callback holds a Ref instead of a bare this and tests it on each call, so a change of
    // target after the seat is gone does nothing.
    mMatchPointToken =
        profile->OnChangeMatchPoint.add([self = platform::Ref<BasePlayer>(this)](int matchPoint) {
            if (BasePlayer* seat = self.get()) {
                seat->mMatchPoint = matchPoint;
                seat->writePointText();
            }
        });
    writePointText();
}

void BasePlayer::onDisable() {
    // Only an active seat follows the target; the next activation reads it afresh.
    stopFollowingMatchTarget();
}

// Called on enable, on disable and from the destructor, often with nothing registered. The token
// is used only while mProfile yields a profile, and both are cleared together so they cannot
// disagree.
void BasePlayer::stopFollowingMatchTarget() {
    if (PlayerInfo* profile = mProfile.get()) profile->OnChangeMatchPoint.remove(mMatchPointToken);
    mProfile.reset();
    mMatchPointToken = 0;
}

// Shows the points against the target: 25 points towards 100 reads "25/100". Both numbers change
// separately, so each path that changes one has to call this again.
void BasePlayer::writePointText() {
    if (mTextPointToKnock)
        mTextPointToKnock->text = std::to_string(CurrentPoint) + "/" + std::to_string(mMatchPoint);
}

void BasePlayer::addPoint(int point) {
    CurrentPoint += point;
    writePointText();
}

void BasePlayer::setRectTouchGetCard(GameObject* rectBoard, GameObject* rectRecycle) {
    mRectBoard = rectBoard;
    mRectRecycle = rectRecycle;
}

std::string BasePlayer::PlayerName() const {
    return mTextPlayerName ? mTextPlayerName->text : std::string();
}

std::shared_ptr<const platform::Sprite> BasePlayer::SpriteAvatar() const {
    return mImgPlayerAvatar ? mImgPlayerAvatar->sprite() : nullptr;
}

void BasePlayer::hightlightAvatar(bool isHightLight) {
    if (mImgOutlinePlayer) mImgOutlinePlayer->gameObject()->setActive(isHightLight);
}

// The callback runs before the flags fall, so whatever it sets in these three flags on this seat
// is overwritten.
void BasePlayer::onClickPass() {
    OnCallbackFirstTurnIsPass(true);
    IsFirstTurn = false;
    CanSelectCard = false;
    CanRemoveCard = false;
}

// Knock, gin and big gin all raise the same request without an argument, so the receiver cannot
// tell from the call which button was pressed.
void BasePlayer::onClickKnock() {
    OnRequestEndGame();
}

void BasePlayer::onClickGin() {
    OnRequestEndGame();
}

void BasePlayer::onClickBigGin() {
    OnRequestEndGame();
}

// The callback outlives the pass: it stays stored until the next first turn replaces it or refresh
// drops it.
void BasePlayer::inFirstTurn(std::function<void(bool)> callbackFirstTurnIsPass) {
    OnCallbackFirstTurnIsPass = std::move(callbackFirstTurnIsPass);
    IsFirstTurn = true;
    CanSelectCard = true;
    CanRemoveCard = false;
}

// Choosing and removing exclude each other: each turn phase sets both flags, so none is left over
// from the phase before.
void BasePlayer::inTurnChooseCard() {
    CanSelectCard = true;
    CanRemoveCard = false;
}

void BasePlayer::inTurnRemoveCard() {
    CanSelectCard = false;
    CanRemoveCard = true;
}

// A refused card (null or already held) leaves the row where it stands, with no new layout.
void BasePlayer::receiveCard(Card* card, int position) {
    if (takeIntoHand(card, position)) setAllPosition(0.2f);
}

// Both refusals come before any change to the hand. With ten cards held, positions 0 to 9 insert
// before the card standing there, while 10 goes to the right end.
bool BasePlayer::takeIntoHand(Card* card, int position) {
    if (!card) return false;
    if (cardlist::contains(mListCard, card)) {
        platform::log::error("Card is existed, please check your code");
        return false;
    }
    card->hightlightForPlayer(false);
    // -1 (or any place outside the hand) is the right end.
    if (position < 0 || position >= static_cast<int>(mListCard.size()))
        mListCard.push_back(card);
    else
        mListCard.insert(mListCard.begin() + position, card);
    // The card flies in from where it lies on screen.
    card->gameObject()->setParent(gameObject(), true);
    TotalCardInHand = static_cast<int>(mListCard.size());
    return true;
}

// The end state set here lasts until refresh clears it for the next round.
void BasePlayer::showCardEndGame() {
    mIsEndGame = true;
    // The row at the round's end is for reading: no card of it lifts under the mouse any more.
    for (Card* card : mListCard)
        card->setRoundOver(true);
    showAllCard(true);
    setAllPosition(0.2f);
}

void BasePlayer::showAllCard(bool isShow) {
    for (Card* card : mListCard)
        card->showCardName(isShow);
}

// The card leaves this list before the other seat takes it, so the two hands never hold it at
// once.
void BasePlayer::moveCardToOther(Card* card, BasePlayer& other, int position) {
    std::erase(mListCard, card);
    sortCard(true);
    other.receiveCard(card, position);
}

// The checks come before the erase, so a refused card stays in this hand. Unlike receiveCard, this
// starts no layout of the knocker's row; the card only joins its right end.
void BasePlayer::layOffTo(Card* card, BasePlayer& knocker) {
    if (!card || cardlist::contains(knocker.mListCard, card)) return;
    std::erase(mListCard, card);
    sortCard(true);
    // A layout of the knocker's own would colour the card by its neighbours before the count.
    card->hightlightForPlayer(false);
    knocker.mListCard.push_back(card);
    card->gameObject()->setParent(knocker.gameObject(), true);
    knocker.TotalCardInHand = static_cast<int>(knocker.mListCard.size());
}

// The lists themselves are left untouched, so the caller has to empty them afterwards. Without a
// pool the cards are not returned at all.
void BasePlayer::returnToPool(const CardList& cards) const {
    if (cards.empty()) return;
    MyPoolManager* pool = MyPoolManager::Instance();
    if (!pool) return;
    // Returning a card twice changes nothing.
    for (Card* card : cards)
        pool->Return(card->gameObject());
}

// With isResetPoint false the points carry into the next round: 60 towards a target of 100 stays
// 60. Coroutines stop first, so none of this seat's goes on working with cards that are back in
// the pool.
void BasePlayer::refresh(bool isResetPoint) {
    stopAllCoroutines();
    if (Component* bubble = mAIMessController.get()) {
        // The bubble runs its own coroutines, which stopping the seat's does not reach.
        bubble->stopAllCoroutines();
        if (auto* speech = dynamic_cast<SeatBubble*>(bubble)) speech->clear();
    }
    CanSelectCard = false;
    CanRemoveCard = false;

    // The lists are emptied only after all four have been returned, since they hold the pointers
    // the pool needs.
    returnToPool(mListCard);
    returnToPool(mListCardVirtual);
    for (const CardList& group : mListGroupCard)
        returnToPool(group);
    returnToPool(mListOdd);
    mListCard.clear();
    mListCardVirtual.clear();
    clearGroups(mListGroupCard);
    mListOdd.clear();
    clearGroups(mListManual);

    if (isResetPoint) {
        CurrentPoint = 0;
        writePointText();
    }
    // A finished match's points do not carry on; the text changes at its next rewrite.
    if (CurrentPoint > mMatchPoint) CurrentPoint = 0;
    mIsEndGame = false;
    IsFirstTurn = false;
    OnCallbackFirstTurnIsPass.reset();
}
