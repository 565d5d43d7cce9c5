// The round controller's turns: the first turn's offers of the up-card, the draws from the stock and the
// discard pile (tapped or dragged), the discards, the button rule and the table's touches.
#include "BaseGameRule.h"
#include "HumanSeatDrag.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"
#include "support/MySoundManager.h"

using platform::GameObject;
using platform::PointerEventData;

// Carries the round from turn to turn by answering the seats' requests. A drawn card goes to the
// seat through receiveCard; the discard then passes through playerRemoveCard and endIfDrawn, and
// the other seat is told to choose. The human can also draw by dragging the pile's top card, using
// handlers attached by setEventCardForPlayer, while the computer's draw leads to
// computerAfterDraw, which ends the round or asks for a discard. The stock and the pile both keep
// their top card last, and once mIsRoundOver is set, draw and discard requests are ignored.
void BaseGameRule::moveRing(BasePlayer* seat) {
    mPlayer1->hightlightAvatar(seat == mPlayer1.get());
    mPlayer2->hightlightAvatar(seat == mPlayer2.get());
}

// Offers the up-card to one seat, then to the other if the first passes; if both pass, the first
// seat takes an ordinary turn. The callbacks receive true for a pass. When a seat takes the card
// the chain stops, and play goes on from that seat's discard.
void BaseGameRule::firstTurn() {
    platform::Ref<BaseGameRule> self(this);
    // The computer leads only when the human alone is marked as last winner. With neither seat
    // marked, the human leads.
    if (mPlayer2->IsLastWin || !mPlayer1->IsLastWin) {
        offerRecycleToHuman();
        moveRing(mPlayer1.get());
        mPlayer1->inFirstTurn([self](bool passed) {
            BaseGameRule* rule = self.get();
            if (!rule) return;
            if (passed) {
                // The card the human has just refused must not stay draggable while the computer
                // decides on it.
                if (rule->mFirstCard) rule->mFirstCard->setCanDrag(false);
                rule->hideHightlight();
                rule->moveRing(rule->mPlayer2.get());
                rule->mPlayer2->inFirstTurn([self](bool computerPassed) {
                    BaseGameRule* rule = self.get();
                    if (!rule || !computerPassed) return;
                    rule->moveRing(rule->mPlayer1.get());
                    rule->mPlayer1->inTurnChooseCard();
                    rule->offerRecycleToHuman();
                    // Until both seats have passed only the up-card is on offer; now the top of
                    // the stock is highlighted as a second choice.
                    if (!rule->mListCardOnBoard.empty()) {
                        rule->mCardHightlight2 = rule->mListCardOnBoard.back();
                        rule->mCardHightlight2->hightlightForPlayer(true);
                    }
                });
            }
            // Reached whether the human took the card or passed, since the offer is over either
            // way.
            rule->OnRequestShowButtonPass(false);
        });
        OnRequestShowButtonPass(true);
        return;
    }
    mPlayer2->inFirstTurn([self](bool passed) {
        BaseGameRule* rule = self.get();
        if (!rule || !passed) return;
        rule->offerRecycleToHuman();
        rule->moveRing(rule->mPlayer1.get());
        rule->mPlayer1->inFirstTurn([self](bool humanPassed) {
            BaseGameRule* rule = self.get();
            if (!rule) return;
            if (humanPassed) {
                if (rule->mFirstCard) rule->mFirstCard->setCanDrag(false);
                rule->hideHightlight();
                rule->moveRing(rule->mPlayer2.get());
                rule->mPlayer2->inTurnChooseCard();
            }
            rule->OnRequestShowButtonPass(false);
        });
        rule->OnRequestShowButtonPass(true);
    });
}

// Only the top card may be dragged, so the whole pile is switched off first. The handlers are
// attached last because setEventCardForPlayer reads mCardHightlight1. An empty pile changes
// nothing.
void BaseGameRule::offerRecycleToHuman() {
    for (Card* card : mListCardRecycle)
        card->setCanDrag(false);
    Card* top = LastCardRecycle();
    if (!top) return;
    top->hightlightForPlayer(true);
    mCardHightlight1 = top;
    top->setCanDrag(true);
    // The last round may have ended with the discard area covered (the human drew or discarded last):
    // uncovered here, the offered card can be dragged in every round, not only in the first.
    setPreventClick(false);
    setEventCardForPlayer();
}

// Clears the handlers of the whole pile first, so that a card offered on an earlier turn and
// covered since no longer reacts. The caller must have set mCardHightlight1.
void BaseGameRule::setEventCardForPlayer() {
    for (Card* card : mListCardRecycle) {
        card->OnEventPointDown.reset();
        card->OnEventDrag.reset();
        card->OnEventPointUp.reset();
    }
    Card* offered = mCardHightlight1;
    if (!offered) return;
    platform::Ref<BaseGameRule> self(this);
    // Looked up at each event instead of being stored. A seat without HumanSeatDrag yields
    // nullptr; the release then still takes the card, only without a chosen slot.
    auto human = [self]() -> HumanSeatDrag* {
        BaseGameRule* rule = self.get();
        return rule ? dynamic_cast<HumanSeatDrag*>(rule->mPlayer1.get()) : nullptr;
    };
    offered->OnEventPointDown = [self, human](Card* card, PointerEventData& event) {
        BaseGameRule* rule = self.get();
        if (!rule) return;
        if (rule->mPlayer1->CanSelectCard)
            rule->OnRequestShowButtonPass(false);
        else
            card->setCanDrag(false);
        if (HumanSeatDrag* seat = human()) seat->onPointDownCardRecycle(card, event);
    };
    offered->OnEventDrag = [self, human](Card* card, PointerEventData& event) {
        BaseGameRule* rule = self.get();
        if (!rule) return;
        if (!rule->mPlayer1->CanSelectCard) {
            card->setCanDrag(false);
            return;
        }
        if (HumanSeatDrag* seat = human()) seat->onDragCardRecycle(card, event);
    };
    offered->OnEventPointUp = [self, human](Card* card, PointerEventData& event) {
        BaseGameRule* rule = self.get();
        if (!rule) return;
        // Tested again at the release, because the turn or the round may have ended since the
        // press.
        if (!rule->mPlayer1->CanSelectCard || rule->mIsRoundOver) {
            card->setCanDrag(false);
            return;
        }
        HumanSeatDrag* seat = human();
        // Read before the seat handles the release, so that call cannot alter the slot. The tapped
        // draws pass -1 as well.
        const int position = seat ? seat->getPositionInHand() : -1;
        rule->playFlip();
        if (seat) seat->onPointUpCardRecycle(card, event);
        rule->hideHightlight();
        card->setCanDrag(false);
        // The pile gives the card up before the hand takes it, so it is in one place only.
        cardlist::removeFirst(rule->mListCardRecycle, card);
        card->OnEventPointDown.reset();
        card->OnEventDrag.reset();
        // This resets the handler that is running, so the lines below use only locals and
        // parameters, not the captures.
        card->OnEventPointUp.reset();
        rule->mPlayer1->receiveCard(card, position);
        rule->mPlayer1->inTurnRemoveCard();
        rule->buttonRule();
    };
}

// The pointers stay set after the highlight goes; onPlayer1RequestCardRecycle still uses
// mCardHightlight1 afterwards.
void BaseGameRule::hideHightlight() {
    if (mCardHightlight1) mCardHightlight1->hightlightForPlayer(false);
    if (mCardHightlight2) mCardHightlight2->hightlightForPlayer(false);
}

void BaseGameRule::hideEndButtons() {
    OnRequestShowButtonGin(false);
    OnRequestShowButtonBigGin(false);
    OnRequestShowButtonKnock(false);
}

// With KnockPoint at 10, a deadwood of 7 shows Knock, 0 shows Gin or Big Gin, and 12 shows
// nothing. Buttons are only shown here; hideEndButtons has to take them away.
void BaseGameRule::buttonRule() {
    const int deadwood = mPlayer1->checkPoint(true);
    PlayerInfo* profile = PlayerInfo::Instance();
    const bool bigGin = profile && profile->PlayerInPlayGameType == GameType::BIG_GIN;
    if (deadwood == 0) {
        // Big Gin needs both the variant and a hand with no deadwood when checkPoint is asked with
        // false; otherwise the same hand is offered Gin.
        if (bigGin && mPlayer1->checkPoint(false) == 0)
            OnRequestShowButtonBigGin(true);
        else
            OnRequestShowButtonGin(true);
    } else if (deadwood <= KnockPoint) {
        OnRequestShowButtonKnock(true);
    }
}

// The card leaves the stock before the hand takes it, and buttonRule comes last because it
// measures the hand with the new card in it.
void BaseGameRule::onPlayer1RequestCardOnBoard() {
    if (mIsRoundOver || mListCardOnBoard.empty()) return;
    playFlip();
    hideHightlight();
    Card* card = mListCardOnBoard.back();
    mListCardOnBoard.pop_back();
    mPlayer1->receiveCard(card, -1);
    showNumberCard();
    setPreventClick(true);
    mPlayer1->inTurnRemoveCard();
    buttonRule();
}

void BaseGameRule::onPlayer1RequestCardRecycle() {
    if (mIsRoundOver || mListCardRecycle.empty()) return;
    OnRequestShowButtonPass(false);
    playFlip();
    hideHightlight();
    if (mCardHightlight1) mCardHightlight1->setCanDrag(false);
    Card* card = mListCardRecycle.back();
    mListCardRecycle.pop_back();
    // The handlers are removed before the card joins the hand, where a touch on it must not be
    // taken for another draw from the pile.
    card->OnEventPointDown.reset();
    card->OnEventDrag.reset();
    card->OnEventPointUp.reset();
    mPlayer1->receiveCard(card, -1);
    setPreventClick(true);
    mPlayer1->inTurnRemoveCard();
    buttonRule();
}

// The stock keeps two cards back: a discard that leaves only those ends the round drawn.
bool BaseGameRule::endIfDrawn() {
    // The test is for exactly two, which works because a turn takes at most one card from the
    // stock: 3 before the draw, 2 at the discard, and the round is drawn. Raising mIsRoundOver
    // stops later requests.
    if (mListCardOnBoard.size() != 2) return false;
    mPlayer1->hightlightAvatar(false);
    mPlayer2->hightlightAvatar(false);
    mIsRoundOver = true;
    startCoroutine(onGameDraw(), "onGameDraw");
    return true;
}

void BaseGameRule::onPlayer1RemoveCard(Card* card) {
    if (!card || mIsRoundOver) return;
    playFlip();
    // The discard reaches the pile before the draw test, so the last card played is on the table
    // even when the round ends here.
    playerRemoveCard(card, 0.1f);
    // Hidden first: a button left over from this turn would end the next round at once.
    hideEndButtons();
    if (endIfDrawn()) return;
    mPlayer2->inTurnChooseCard();
    moveRing(mPlayer2.get());
    setPreventClick(true);
}

// The computer ends the round whenever it may: with a limit of 10, a deadwood of 9 goes to the end
// request and 11 to a discard. With a limit of 0 only gin ends it.
void BaseGameRule::computerAfterDraw() {
    const int deadwood = mPlayer2->checkPoint(true);
    if (deadwood == 0 || deadwood <= KnockPoint)
        onPlayer2RequestEndGame();
    else
        mPlayer2->inTurnRemoveCard();
}

void BaseGameRule::onPlayer2RequestCardOnBoard() {
    if (mIsRoundOver || mListCardOnBoard.empty()) return;
    playFlip();
    Card* card = mListCardOnBoard.back();
    mListCardOnBoard.pop_back();
    mPlayer2->receiveCard(card, -1);
    showNumberCard();
    computerAfterDraw();
}

void BaseGameRule::onPlayer2RequestCardRecycle() {
    if (mIsRoundOver || mListCardRecycle.empty()) return;
    playFlip();
    Card* card = mListCardRecycle.back();
    mListCardRecycle.pop_back();
    card->OnEventPointDown.reset();
    card->OnEventDrag.reset();
    card->OnEventPointUp.reset();
    // The card may still carry the highlight from the human's offer, which must not follow it into
    // the computer's hand.
    card->hightlightForPlayer(false);
    mPlayer2->receiveCard(card, -1);
    computerAfterDraw();
}

void BaseGameRule::onPlayer2RemoveCard(Card* card) {
    if (!card || mIsRoundOver) return;
    playFlip();
    playerRemoveCard(card, 0.3f);
    if (endIfDrawn()) return;
    mPlayer1->inTurnChooseCard();
    // Older pile cards are switched off before the new top is switched on, leaving one draggable
    // card.
    for (Card* pile : mListCardRecycle)
        pile->setCanDrag(false);
    mCardHightlight1 = LastCardRecycle();
    mCardHightlight2 = mListCardOnBoard.empty() ? nullptr : mListCardOnBoard.back();
    if (mCardHightlight1) mCardHightlight1->hightlightForPlayer(true);
    if (mCardHightlight2) mCardHightlight2->hightlightForPlayer(true);
    moveRing(mPlayer1.get());
    if (mCardHightlight1) mCardHightlight1->setCanDrag(true);
    setPreventClick(false);
    // Comes after mCardHightlight1 is updated, since the handlers are attached to that card.
    setEventCardForPlayer();
}

// Puts a card on top of the pile, both in the list and in drawing order, which must agree because
// the last list entry is the one offered next. The end sequence uses it too, for the knocking
// seat's discard.
void BaseGameRule::playerRemoveCard(Card* card, float time) {
    card->refresh();
    mListCardRecycle.push_back(card);
    GameObject* object = card->gameObject();
    object->setParent(mCardGroup.get(), true);
    object->setAsLastSibling();
    const platform::Vec3 pile =
        mDummyRecyclePos ? mDummyRecyclePos->localPosition() : platform::Vec3{0, 0, 0};
    card->moveLocalTo(pile, time);
    // A random tilt from a range of -50 to 50 makes the pile look hand-thrown; it has no effect on
    // play.
    card->rotateLocalTo({0, 0, static_cast<float>(world().random().range(-50, 50))}, time);
    card->scaleTo({1, 1, 1}, time);
    card->showCardName(true);
}

// Goes through the whole deck, so hands, stock and pile are all covered when a round ends.
void BaseGameRule::stopDragging() {
    for (Card* card : mListCardAll)
        card->setCanDrag(false);
}

// The four button handlers only forward to the human's seat; whether the round may end is decided
// by endRequestHonoured when a request arrives.
void BaseGameRule::onClickPass() {
    mPlayer1->onClickPass();
}
void BaseGameRule::onClickKnock() {
    mPlayer1->onClickKnock();
}
void BaseGameRule::onClickGin() {
    mPlayer1->onClickGin();
}
void BaseGameRule::onClickBigGin() {
    mPlayer1->onClickBigGin();
}

// Each seat is tested on its own, so a touch that arrives while one is unset still reaches the
// other. Both receive the same event object, one after the other.
void BaseGameRule::onPointerClick(PointerEventData& eventData) {
    if (BasePlayer* seat = mPlayer1.get()) seat->onPointerClick(eventData);
    if (BasePlayer* seat = mPlayer2.get()) seat->onPointerClick(eventData);
}
void BaseGameRule::onPointerDown(PointerEventData& eventData) {
    if (BasePlayer* seat = mPlayer1.get()) seat->onPointerDown(eventData);
    if (BasePlayer* seat = mPlayer2.get()) seat->onPointerDown(eventData);
}
void BaseGameRule::onDrag(PointerEventData& eventData) {
    if (BasePlayer* seat = mPlayer1.get()) seat->onDrag(eventData);
    if (BasePlayer* seat = mPlayer2.get()) seat->onDrag(eventData);
}
void BaseGameRule::onPointerUp(PointerEventData& eventData) {
    if (BasePlayer* seat = mPlayer1.get()) seat->onPointerUp(eventData);
    if (BasePlayer* seat = mPlayer2.get()) seat->onPointerUp(eventData);
}
