/*
 * Plays a seat without input. Each turn phase goes to BasePlayer first and then starts a coroutine
 * that waits, judges the hand and answers through the same requests and clicks a seat makes. The
 * judging rests on checkPoint, which returns the deadwood and refreshes mListOdd, so mListOdd is
 * valid only for the hand last checked. Once mIsEndGame is set, cards are laid out face up and the
 * coroutines are stopped.
 */
#include "Computer.h"

#include "AIMessage.h"
#include "BaseGameRule.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "profile/GoldHelper.h"
#include "support/MyRandom.h"
#include "support/MyResourceManager.h"
#include "support/MySoundManager.h"

using platform::NextFixedStep;
using platform::Routine;
using platform::WaitForSeconds;

namespace {
constexpr const char* kNames[] = {"Rusty Pike", "Gale Norrow", "Baron Tumble", "Inspector Oak",
                                  "Ziggy Fen",  "Pip Caldera", "Red Juniper",  "Luna Vale",
                                  "Sir Quarry", "Hank Bristle"};

void stopAllSounds() {
    if (MySoundManager* sound = MySoundManager::Instance()) sound->StopAllSFXs();
}

// 0 when there is no rule, which WaitRemoveCard takes as knocking being off.
int knockPoint() {
    BaseGameRule* rule = BaseGameRule::Instance();
    return rule ? rule->KnockPoint : 0;
}

Card* lastCardRecycle() {
    BaseGameRule* rule = BaseGameRule::Instance();
    return rule ? rule->LastCardRecycle() : nullptr;
}
}  // namespace

AIMessage* Computer::bubble() const {
    // Null when the controller is missing or is another kind of bubble; say then does nothing.
    return dynamic_cast<AIMessage*>(mAIMessController.get());
}

void Computer::say(const std::string& message) const {
    if (AIMessage* box = bubble()) box->setMessage(message);
}

float Computer::thinkingPause() {
    return world().random().range(kMinPause, kMaxPause);
}

void Computer::initInfoComputer() {
    std::vector<std::string> names(std::begin(kNames), std::end(kNames));
    // Only the names are shuffled. The avatar number follows the position, so no two identities
    // share a name or an avatar.
    MyRandom::Shuffle(names);
    mListComp.clear();
    for (int i = 1; i <= static_cast<int>(names.size()); ++i)
        mListComp.push_back({names[i - 1], "img_avatar_" + std::to_string(i), world().random().range(2, 30),
                             world().random().range(4000, 600000)});
}

void Computer::start() {
    CurrentPoint = 0;
    initInfoComputer();
    // The index must stay below the size, so this relies on range leaving out its upper bound.
    const CompInfo& info = mListComp[world().random().range(0, static_cast<int>(mListComp.size()))];
    if (mTextPlayerName) mTextPlayerName->text = info.name;
    if (mTextTotalPlayerCoin) mTextTotalPlayerCoin->text = GoldHelper::parseLargeGold(info.coin);
    if (mImgPlayerAvatar)
        mImgPlayerAvatar->setSprite(MyResourceManager::LoadSprite("Sprites/Avatar/" + info.avatar, false));
}

void Computer::onEnable() {
    BasePlayer::onEnable();
    if (!bubble()) return;
    switch (world().random().range(1, 5)) {
        case 2:
            say("Hi!");
            break;
        case 3:
            say("Have a nice day!");
            break;
        case 4:
            say("Good luck!");
            break;
        default:
            say("Hello!");
            break;
    }
}

void Computer::textGoingGin() {
    say("Going Gin");
}

void Computer::textKnocking() {
    say("Knocking");
}

bool Computer::shouldIChooseRecycle(Card* candidate) {
    if (!candidate) return false;
    // The candidate joins the hand just for this check, so melds that need it are found, and it is
    // taken out again before returning. mListOdd keeps describing the trial hand until the next
    // checkPoint.
    mListCard.push_back(candidate);
    checkPoint(false);
    const bool isDeadwood = cardlist::contains(mListOdd, candidate);
    // isDeadwood has to be read before this only in the sense of the trial: removing the card from
    // the hand does not change mListOdd.
    std::erase(mListCard, candidate);
    if (!isDeadwood) return true;
    // The deadwood is in ascending rank: the last card is the one the opponent would throw away.
    return candidate->_CardValue < mListOdd.back()->_CardValue;
}

void Computer::inFirstTurn(std::function<void(bool)> callbackFirstTurnIsPass) {
    BasePlayer::inFirstTurn(std::move(callbackFirstTurnIsPass));
    // The decision and the countdown picture run side by side, and neither waits for the other.
    startCoroutine(WaitPass(), "WaitPass");
    startCoroutine(CountdownEffect(), "CountdownEffect");
}

void Computer::inTurnChooseCard() {
    BasePlayer::inTurnChooseCard();
    startCoroutine(WaitChooseCard(), "WaitChooseCard");
    startCoroutine(CountdownEffect(), "CountdownEffect");
}

void Computer::inTurnRemoveCard() {
    BasePlayer::inTurnRemoveCard();
    startCoroutine(WaitRemoveCard(), "WaitRemoveCard");
}

Routine Computer::WaitPass() {
    co_await WaitForSeconds{thinkingPause()};
    // The pile is read after the pause: the other seat's code ran meanwhile.
    if (shouldIChooseRecycle(lastCardRecycle())) {
        // IsFirstTurn stays set here; WaitRemoveCard clears it when it discards.
        OnRequestCardRecycle();
    } else {
        say("Pass!");
        onClickPass();
        stopAllSounds();
    }
}

Routine Computer::WaitChooseCard() {
    co_await WaitForSeconds{thinkingPause()};
    if (shouldIChooseRecycle(lastCardRecycle()))
        OnRequestCardRecycle();
    else
        OnRequestCardOnBoard();
    CanSelectCard = false;
}

// Zero deadwood is tested before the knock limit, because it would pass that test too and a gin
// would be played as a knock. Both ends come before any pause; only a plain discard waits.
Routine Computer::WaitRemoveCard() {
    sortCard(false);
    const int deadwood = checkPoint(true);
    // The opponent never waits to improve a hand that may end the round.
    if (deadwood == 0) {
        stopAllSounds();
        onClickGin();
        if (mImgOutlinePlayer) mImgOutlinePlayer->gameObject()->setActive(false);
        co_return;
    }
    // With a limit of 10, a deadwood of 7 knocks and 12 goes on to the discard. A limit of 0 rules
    // out knocking.
    const int limit = knockPoint();
    if (limit > 0 && deadwood <= limit) {
        stopAllSounds();
        if (mImgOutlinePlayer) mImgOutlinePlayer->gameObject()->setActive(false);
        onClickKnock();
        co_return;
    }
    co_await WaitForSeconds{thinkingPause()};
    if (IsFirstTurn) {
        // The up-card was taken, not passed; the first turn is answered with the discard.
        IsFirstTurn = false;
        OnCallbackFirstTurnIsPass(false);
    }
    CanRemoveCard = false;
    // The hand is read again after the pause.
    checkPoint(true);
    // Without deadwood there is no last card to take, and back() on an empty list is undefined.
    if (mListOdd.empty()) co_return;
    Card* worst = mListOdd.back();
    // The card leaves the hand and the count is updated before OnRemoveCard, so whatever that call
    // runs finds the smaller hand.
    std::erase(mListCard, worst);
    TotalCardInHand = static_cast<int>(mListCard.size());
    OnRemoveCard(worst);
    stopAllSounds();
}

Routine Computer::CountdownEffect() {
    if (!mImgOutlinePlayer) co_return;
    mImgOutlinePlayer->gameObject()->setActive(true);
    mImgOutlinePlayer->setEnabled(true);
    mImgOutlinePlayer->setFillAmount(1);
    // Purely a picture of the time going by: it never forces a move.
    for (float s = 0; s < kCountdownSeconds;) {
        co_await NextFixedStep{};
        if (!mImgOutlinePlayer) co_return;
        // After 2.5 of 10 seconds the ring is 0.75 full. The image is tested again after each
        // wait, since it may have gone in the meantime.
        mImgOutlinePlayer->setFillAmount((kCountdownSeconds - s) / kCountdownSeconds);
        s += world().time().fixedDeltaTime;
    }
}

Routine Computer::delaySetPosition() {
    co_await WaitForSeconds{0.5};
    setAllPosition(0.2f);
}

void Computer::receiveCard(Card* card, int position) {
    // A card the base class does not take is left untouched. After the end of the round a card is
    // neither turned down nor sorted in, so the revealed hand keeps its order.
    if (!takeIntoHand(card, position)) return;
    if (!mIsEndGame) {
        card->showCardName(false);
        sortCard(false);
    }
    startCoroutine(delaySetPosition(), "delaySetPosition");
}

// The passed time is ignored: moves take 0.2 seconds in the revealed hand and 0.4 in play.
void Computer::setPositionByIndex(Card* card, int index, float) {
    card->forceStopMove();
    card->showCardName(true);
    checkHightlightCard(card, index);
    if (mIsEndGame) {
        // The revealed hand: a centred, upright row.
        const float n = static_cast<float>(mListCard.size());
        // With 10 cards the offsets run from -4.5 to 4.5 card distances, so the row is centred for
        // any number of cards.
        card->moveLocalTo({_CARD_DISTANCE_ * (static_cast<float>(index) - (n - 1) / 2), 180, 0}, 0.2f);
        card->rotateLocalTo({0, 0, 0}, 0.2f);
        card->scaleTo({0.7f, 0.7f, 0.7f}, 0.2f);
    } else {
        // In play: a straight row, upside down and face down.
        const float y = mDummyCardGroup ? mDummyCardGroup->localPosition().y : 0;
        card->rotateLocalTo({0, 0, 180}, 0.4f);
        // Starts at a fixed left edge whatever the hand's size: index 0 lies at -400, index 5 at
        // 0.
        card->moveLocalTo({80.0f * static_cast<float>(index) - 400, y, 0}, 0.4f);
        card->showCardName(false);
    }
    card->gameObject()->setSiblingIndex(index);
}

void Computer::showCardEndGame() {
    // Set first, because setPositionByIndex picks the revealed layout by it. Stopping the
    // coroutines drops a pending thinking pause, so no move is made after the round.
    mIsEndGame = true;
    showAllCard(true);
    setAllPosition(0.2f);
    stopAllCoroutines();
    if (mImgOutlinePlayer) mImgOutlinePlayer->setEnabled(false);
}
