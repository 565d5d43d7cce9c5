/*
 * Turns touches and key commands into moves of a seat. Tapping a pile draws, dragging a card
 * reorders mListCard as it goes, and releasing it either settles the hand or discards. A drag runs
 * through press, drag steps and release, which share mIndexCard, mIsCardInHand and
 * TotalCardInHand; the key methods set up the same state and call releaseCard directly.
 * CanSelectCard opens the drawing phase and CanRemoveCard the discarding phase. The seat also
 * mirrors the profile's name, avatar and coins, and drops its token-held listeners on destruction.
 */
#include "Player.h"

#include <algorithm>
#include <cmath>

#include "AIMessage.h"
#include "BaseGameRule.h"
#include "BestArrangement.h"
#include "MyTrellisButton.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "profile/GoldHelper.h"
#include "support/MyResourceManager.h"
#include "support/MySoundManager.h"

using platform::PointerEventData;

namespace {
constexpr float kPi = 3.14159265358979f;

void playTouch() {
    if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX("Sounds/sfx_touch_card", 0.0f);
}

bool inside(const platform::Ref<platform::GameObject>& rect, const PointerEventData& event) {
    // A missing object or one without a rectangle counts as not hit, so a table without that pile
    // simply ignores the tap.
    return rect && rect->hasRect() && rect->containsWorldPoint(event.position);
}
}  // namespace

AIMessage* Player::bubble() const {
    return dynamic_cast<AIMessage*>(mAIMessController.get());
}

void Player::hint(const std::string& message) const {
    if (AIMessage* box = bubble()) box->setMessage(message);
}

void Player::recolourHand() {
    // A colouring pass runs left to right and starts with mGroupColor at 0. dragStep resets it too
    // before it repositions cards, because setPositionByIndex also calls checkHightlightCard.
    mGroupColor = 0;
    for (size_t i = 0; i < mListCard.size(); ++i)
        checkHightlightCard(mListCard[i], static_cast<int>(i));
}

void Player::start() {
    BasePlayer::start();
    if (platform::GameObject* sort = gameObject()->findDescendant("btnSort")) {
        if (auto* button = sort->getComponent<MyTrellisButton>()) {
            mBtnSort = button;
            button->OnEventPointerClick().add([this](PointerEventData&) { onBtnSort(); });
        }
    }
    if (platform::GameObject* best = gameObject()->findDescendant("btnBest")) {
        if (auto* button = best->getComponent<MyTrellisButton>()) {
            mBtnBest = button;
            button->OnEventPointerClick().add([this](PointerEventData&) { arrangeBest(); });
        }
    }
    PlayerInfo* profile = PlayerInfo::Instance();
    // Comes before the early return, so the button is hidden when there is no profile.
    showBestButton(profile && profile->ShowBestArrangement());
    if (!profile) return;
    mProfile = profile;
    // The table follows the settings switch while it is open over it.
    mBestToken = profile->OnChangeShowBestArrangement.add([this](bool isShown) { showBestButton(isShown); });
    if (mTextTotalPlayerCoin) mTextTotalPlayerCoin->text = GoldHelper::parseLargeGold(profile->Coin());
    // Assigned, not added: this seat is the balance's only listener.
    profile->OnChangeCoin.assign([this](int coin) {
        if (mTextTotalPlayerCoin) mTextTotalPlayerCoin->text = GoldHelper::parseLargeGold(coin);
    });
    if (mImgPlayerAvatar)
        mImgPlayerAvatar->setSprite(MyResourceManager::LoadSprite(profile->AvatarPath(), true));
    mAvatarToken = profile->OnChangeAvatar.add([this](std::string path) {
        if (mImgPlayerAvatar) mImgPlayerAvatar->setSprite(MyResourceManager::LoadSprite(path, true));
    });
    mInfoToken = profile->OnChangePlayerInfo.add([this] {
        if (mTextPlayerName && mProfile) mTextPlayerName->text = mProfile->PlayerName();
    });
    if (mTextPlayerName) mTextPlayerName->text = profile->PlayerName();
}

void Player::onDestroy() {
    unsubscribeProfile();
}

void Player::unsubscribeProfile() {
    PlayerInfo* profile = mProfile.get();
    // Nothing to undo when start found no profile or the profile has gone since.
    if (!profile) return;
    profile->OnChangeAvatar.remove(mAvatarToken);
    profile->OnChangePlayerInfo.remove(mInfoToken);
    profile->OnChangeShowBestArrangement.remove(mBestToken);
    mAvatarToken = mInfoToken = mBestToken = 0;
}

void Player::onPointerClick(PointerEventData& eventData) {
    if (mIsEndGame) return;
    const bool onBoard = inside(mRectBoard, eventData);
    const bool onRecycle = inside(mRectRecycle, eventData);
    if (!onBoard && !onRecycle) return;
    // In the drawing phase the stock is tested first, so it wins where the piles overlap. On the
    // first turn a tap on it only gives a hint, as just the discard is on offer then.
    if (CanSelectCard) {
        // One tap draws once, even where the two piles' rectangles overlap.
        if (onBoard) {
            playTouch();
            if (IsFirstTurn) {
                hint(kHintDrawDiscard);
            } else {
                // Cleared before the request, so a tap that arrives while the request runs cannot
                // draw a second card.
                CanSelectCard = false;
                OnRequestCardOnBoard();
            }
        } else {
            CanSelectCard = false;
            OnRequestCardRecycle();
        }
        return;
    }
    playTouch();
    hint(CanRemoveCard ? kHintPlayCard : kHintNotYourTurn);
}

void Player::setPositionByIndex(Card* card, int index, float time) {
    checkHightlightCard(card, index);
    card->forceStopMove();
    if (mIsEndGame) {
        const float n = static_cast<float>(mListCard.size());
        card->moveLocalTo({_CARD_DISTANCE_ * (static_cast<float>(index) - (n - 1) / 2), -180, 0}, time);
        card->rotateLocalTo({0, 0, 0}, time);
        card->scaleTo({0.7f, 0.7f, 0.7f}, time);
    } else {
        // c is the card's distance from the middle of the fan. It uses TotalCardInHand rather than
        // the list's size, because during a drag the fan is laid out for one card fewer than the
        // list holds.
        const float c = static_cast<float>(index) - (static_cast<float>(TotalCardInHand) - 1) / 2;
        const float y = mDummyCardGroup ? mDummyCardGroup->localPosition().y : 0;
        // The drop grows with the square of c, which gives the arc. With 10 cards, index 0 has c =
        // -4.5, so it lies 20.25 ratios lower and is turned by 22.5 degrees; index 9 mirrors it.
        card->moveLocalTo({_CARD_DISTANCE_ * c, y - c * c * _RATIO_Y_POSITION_, 0}, time);
        card->rotateLocalTo({0, 0, -5 * c}, time);
        card->showCardName(true);
    }
    card->gameObject()->setSiblingIndex(index);
}

void Player::receiveCard(Card* card, int position) {
    if (!takeIntoHand(card, position)) return;
    setAllPosition(0.2f);
    card->setCanDrag(true);
    card->OnEventPointDown = [this](Card* c, PointerEventData& e) { onPointDownCard(c, e); };
    card->OnEventDrag = [this](Card* c, PointerEventData& e) { onDragCard(c, e); };
    card->OnEventPointUp = [this](Card* c, PointerEventData& e) { onPointUpCard(c, e); };
}

void Player::onBtnSort() {
    if (mIsEndGame) return;
    sortCard(false);
}

void Player::showBestButton(bool isShown) {
    if (mBtnBest) mBtnBest->gameObject()->setActive(isShown);
}

void Player::arrangeBest() {
    if (mIsEndGame) return;
    // Refused while a card is held down, since the drag in progress reorders the same list.
    for (const Card* card : mListCard)
        if (card->mIsPointDownCard) return;
    mListCard = inBestOrder(mListCard, findBestArrangement(bestarrangement::handMask(mListCard)));
    // The cards move as a drag moves them; they are heard as a touch of the cards.
    playTouch();
    settleRearrangedHand();
}

void Player::pingNearestCard(int position, bool isExceptMain) {
    const int n = static_cast<int>(mListCard.size());
    auto raise = [this](int i, float by) {
        Card* card = mListCard[static_cast<size_t>(i)];
        const platform::Vec3 at = card->gameObject()->localPosition();
        // Along the card's own up direction in the fan.
        const float angle = card->gameObject()->localEulerAngles().z * kPi / 180;
        // The up direction of a card turned by the angle is (-sin, cos). At 0 degrees the card
        // rises straight up; at 22.5 degrees it goes about 0.38 of the way to the left and 0.92
        // upwards.
        card->moveLocalTo({at.x - std::sin(angle) * by, at.y + std::cos(angle) * by, 0}, 0.1f);
    };
    // Also covers the -1 of a card that is not in the hand.
    if (position < 0 || position >= n) return;
    if (!isExceptMain) raise(position, _RATIO_MAIN_PING_POSITION_);
    if (position > 0) raise(position - 1, _RATIO_SUB_PING_POSITION_);
    if (position < n - 2) raise(position + 1, _RATIO_SUB_PING_POSITION_);
}

void Player::onPointDownCard(Card* card, PointerEventData&) {
    if (mIsEndGame) return;
    card->forceStopMove();
    // Colours are refreshed before the lift, while the hand is still in its old order.
    recolourHand();
    pingNearestCard(cardlist::indexOf(mListCard, card), false);
}

void Player::dragStep(Card* card, const PointerEventData& eventData) {
    mIsCardInHand = false;
    // Looked up again at each step, because the previous step may have moved the card.
    mIndexCard = cardlist::indexOf(mListCard, card);
    if (mIndexCard < 0) return;
    const int n = static_cast<int>(mListCard.size());
    // Searched from the right, so where cards overlap the rightmost one under the pointer counts.
    // The dragged card is skipped, as it lies under the pointer itself.
    for (int i = n - 1; i >= 0; --i) {
        if (i == mIndexCard) continue;
        platform::GameObject* rect = mListCard[static_cast<size_t>(i)]->RectTrans();
        if (rect && rect->hasRect() && rect->containsWorldPoint(eventData.position)) {
            mIndexCardBelow = i;
            mIsCardInHand = true;
            break;
        }
    }
    if (mIsCardInHand) {
        // Undoes the smaller count left by an earlier step outside the fan.
        TotalCardInHand = n;
        if (mIndexCardBelow == mIndexCard + 1) {
            // Over the right-hand neighbour: the order stays.
            mGroupColor = 0;
            for (int i = 0; i < n; ++i)
                if (i != mIndexCard) setPositionByIndex(mListCard[static_cast<size_t>(i)], i, 0.2f);
        } else {
            // Dragging A over D in A B C D E takes A out and inserts it at index 3, giving B C D A
            // E. The target index is the one found before the removal, so the card ends at exactly
            // that index in either direction.
            mListCard.erase(mListCard.begin() + mIndexCard);
            mListCard.insert(mListCard.begin() + mIndexCardBelow, card);
            // The card that now stands in the old place, B in that example; the dragged card takes
            // over its tilt.
            const Card* holder = mListCard[static_cast<size_t>(mIndexCard)];
            card->rotateLocalTo(holder->gameObject()->localEulerAngles(), 0.3f);
            pingNearestCard(mIndexCardBelow, true);
        }
        return;
    }
    // Outside the fan: the others close the gap.
    TotalCardInHand = n - 1;
    card->rotateLocalTo({0, 0, 0}, 0.3f);
    mGroupColor = 0;
    // Counts only the other cards, so they form a fan without a hole: of 10 cards the remaining 9
    // take slots 0 to 8, with slot 4 in the middle. The dragged card stays in mListCard meanwhile.
    int slot = 0;
    for (Card* other : mListCard)
        if (other != card) setPositionByIndex(other, slot++, 0.2f);
    // The loop above passed slots, which are one too low for cards to the right of the dragged
    // one, so the colours are set again by true index. The dragged card's highlight is switched
    // off after that, or this pass could bring it back.
    recolourHand();
    card->setHightlight(false);
}

void Player::onDragCard(Card* card, PointerEventData& eventData) {
    if (mIsEndGame) return;
    dragStep(card, eventData);
}

void Player::reevaluateEndButtons() {
    BaseGameRule* rule = BaseGameRule::Instance();
    if (!rule) return;
    // All three: a hand that no longer melds whole must lose its Big Gin button too.
    rule->OnRequestShowButtonGin(false);
    rule->OnRequestShowButtonKnock(false);
    rule->OnRequestShowButtonBigGin(false);
    // All buttons are hidden by now, and at most one is shown below.
    const int deadwood = checkPoint(true);
    PlayerInfo* profile = PlayerInfo::Instance();
    if (deadwood != 0) {
        // With a limit of 10, a deadwood of 7 shows the knock button and 12 shows none. A limit of
        // 0 never shows it.
        if (rule->KnockPoint > 0 && deadwood <= rule->KnockPoint) rule->OnRequestShowButtonKnock(true);
    } else if (profile && profile->PlayerInPlayGameType == GameType::BIG_GIN && checkPoint(false) == 0) {
        // Needs the Big Gin game type and zero from both checks. Any other hand with zero deadwood
        // gets the plain Gin button, also when there is no profile.
        rule->OnRequestShowButtonBigGin(true);
    } else {
        rule->OnRequestShowButtonGin(true);
    }
}

void Player::settleRearrangedHand() {
    // The count comes first, because the fan is centred by it and a drag outside may have left it
    // one short. The end buttons are judged only in the discarding phase.
    TotalCardInHand = static_cast<int>(mListCard.size());
    setAllPosition(0.2f);
    if (CanRemoveCard) reevaluateEndButtons();
    recolourHand();
}

void Player::onPointUpCard(Card* card, PointerEventData&) {
    if (mIsEndGame) return;
    releaseCard(card, card->IsTriggerRecycle);
}

void Player::discardByKey(Card* card) {
    if (mIsEndGame || cardlist::indexOf(mListCard, card) < 0) return;
    // As if dragged onto the pile from where it lies: refused, it stays in its place.
    mIsCardInHand = true;
    releaseCard(card, true);
}

void Player::moveByKey(Card* card, int toIndex) {
    const int from = cardlist::indexOf(mListCard, card);
    const int n = static_cast<int>(mListCard.size());
    // Both positions must lie within the hand, and a move to the card's own place is ignored, so
    // nothing is played or judged again.
    if (mIsEndGame || from < 0 || toIndex < 0 || toIndex >= n || toIndex == from) return;
    // The order a drag over the cards leaves, then that drag's release within the fan.
    card->forceStopMove();
    mListCard.erase(mListCard.begin() + from);
    mListCard.insert(mListCard.begin() + toIndex, card);
    // Set as a drag step would leave them: with mIsCardInHand true, releaseCard keeps the new
    // order instead of moving the card to the right end.
    mIndexCard = toIndex;
    mIsCardInHand = true;
    releaseCard(card, false);
}

void Player::releaseCard(Card* card, bool overRecycle) {
    card->forceStopMove();
    // A card over the pile outside the discarding phase is treated like any other put back, so it
    // cannot be lost from the hand.
    if (!overRecycle || !CanRemoveCard) {
        // Put back: dropped outside the fan it goes to the right end.
        if (!mIsCardInHand) {
            std::erase(mListCard, card);
            mListCard.push_back(card);
        }
        settleRearrangedHand();
        if (!CanRemoveCard && CanSelectCard) hint(kHintDrawCard);
        return;
    }
    // Dropped on the discard pile in the discard phase: discarded.
    CanRemoveCard = false;
    // The first turn is answered as not passed before the discard is reported, and the flag is
    // cleared first so the answer is given once.
    if (IsFirstTurn) {
        IsFirstTurn = false;
        OnCallbackFirstTurnIsPass(false);
    }
    // Out of the hand before OnRemoveCard, so the code it calls does not find the card in both
    // places.
    std::erase(mListCard, card);
    OnRemoveCard(card);
    card->setCanDrag(false);
    card->OnEventDrag.reset();
    card->OnEventPointUp.reset();
    // Updated before the layout, so the remaining cards close the gap.
    TotalCardInHand = static_cast<int>(mListCard.size());
    setAllPosition(0.5f);
    platform::log::info("[Player] onPointUpCard(): remove card");
    recolourHand();
}

void Player::onPointDownCardRecycle(Card* card, PointerEventData&) {
    if (mIsEndGame) return;
    platform::log::info("[Player] onPointDownCardRecycle(): on pointer down card");
    if (!CanSelectCard) {
        hint(CanRemoveCard ? kHintPlayCard : kHintNotYourTurn);
        return;
    }
    card->forceStopMove();
    // The pile's card joins the hand's list for the length of the drag, which lets dragStep treat
    // it like a card of the hand. The test keeps a repeated press from entering it twice.
    if (!cardlist::contains(mListCard, card)) mListCard.push_back(card);
    // Released without a drag step (a tap), the card is handed over at the right end.
    mIndexCard = cardlist::indexOf(mListCard, card);
    mIsCardInHand = false;
    // Under the seat's own object, the card's local position is measured in the same space as the
    // fan's.
    card->gameObject()->setParent(gameObject());
    card->gameObject()->setSiblingIndex(10);
    recolourHand();
    pingNearestCard(cardlist::indexOf(mListCard, card), false);
}

void Player::onDragCardRecycle(Card* card, PointerEventData& eventData) {
    if (mIsEndGame) return;
    if (!CanSelectCard) {
        hint(CanRemoveCard ? kHintPlayCard : kHintNotYourTurn);
        return;
    }
    dragStep(card, eventData);
}

void Player::onPointUpCardRecycle(Card* card, PointerEventData&) {
    if (mIsEndGame) return;
    card->forceStopMove();
    // Leaves out the borrowed card: with 10 cards of its own the list holds 11, and the fan is
    // laid out for 10.
    TotalCardInHand = static_cast<int>(mListCard.size()) - 1;
    setAllPosition(0.5f);
    // The borrowed card leaves the list again, while mIndexCard still holds the place it had at
    // the last step.
    std::erase(mListCard, card);
    if (IsFirstTurn) {
        OnCallbackFirstTurnIsPass(false);
        IsFirstTurn = false;
    }
    CanSelectCard = false;
}
