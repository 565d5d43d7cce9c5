// The round controller's end of a round: the requests, the end sequences (reveal, the knocking seat's
// discard, the lay-offs), the reckoning, the points display, the interstitial gate and the result panels.
//
// The reckoning counts the melds the round found, not the colouring of the final layout: the knocking
// seat's melds are the groups of its analysis at the request, less its discard, plus the cards laid off
// on them, and its deadwood is what that analysis left (checkPoint(true)). The defender's deadwood is
// what its analysis at the request left, less what it laid off. The knocking seat's final layout then
// shows exactly those melds, so the table shows what is scored.
#include <algorithm>

#include "BaseGameRule.h"
#include "ComputerSpeech.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AdvertisingManager.h"

using platform::GameObject;

namespace {
// Takes an accepted request to end the round through the reveal, the discard and the lay-offs to a
// scored result on screen. beginEnd fixes the facts of the round (the knocking seat's melds, both
// seats' deadwood), endSequence updates them as cards move, and decide turns them into points.
// From there callbacks carry control: the points display calls score, score starts result, result
// waits at the advertisement gate, and update opens a panel once the gate has called back. A drawn
// round enters at onGameDraw and joins this path at result.
bool fitsSet(const Card& x, const CardList& meld) {
    return meld.size() >= 2 && meld[0]->NumberCardName == x.NumberCardName &&
           meld[1]->NumberCardName == x.NumberCardName;
}
// Two cards are compared so that a set cannot pass: a 4 goes under 5-6-7 because 5 is 4 + 1 and 6
// is 4 + 2. The meld must be in ascending order.
bool extendsDown(const Card& x, const CardList& meld) {
    return meld.size() >= 2 && meld[0]->NumberCardType == x.NumberCardType &&
           meld[0]->NumberCardName == x.NumberCardName + 1 && meld[1]->NumberCardName == x.NumberCardName + 2;
}
// The same test at the top end: an 8 goes on 5-6-7 because 7 + 1 and 6 + 2 both give 8. The suit
// is read from the first card alone, since a run has only one.
bool extendsUp(const Card& x, const CardList& meld) {
    const size_t n = meld.size();
    return n >= 2 && meld[0]->NumberCardType == x.NumberCardType &&
           x.NumberCardName == meld[n - 1]->NumberCardName + 1 &&
           x.NumberCardName == meld[n - 2]->NumberCardName + 2;
}
}  // namespace

// The hand size tells the phase of the turn: a request that arrives before the draw or after the
// discard does not find 11 cards and is refused. With KnockPoint at 0 only a deadwood of 0 passes.
bool BaseGameRule::endRequestHonoured(BasePlayer& seat) {
    // Only a seat that has drawn and not yet discarded, with a hand the variant lets end the round.
    return !mIsRoundOver && seat.ListCard().size() == 11 && seat.checkPoint(true) <= KnockPoint;
}

// Raising mIsRoundOver first shuts out other moves: the draw, discard and end requests all test
// it, so no request can change a hand while it is being reckoned. Callers check endRequestHonoured
// beforehand, because nothing here tests the hand.
void BaseGameRule::beginEnd(BasePlayer& knocker) {
    mIsRoundOver = true;
    hideEndButtons();
    OnRequestShowButtonPass(false);
    stopDragging();
    BasePlayer& defender = &knocker == mPlayer1.get() ? *mPlayer2 : *mPlayer1;
    mKnockerDeadwood = knocker.checkPoint(true);
    // The layouts' analyses are the ones the discard and the lay-offs read.
    mPlayer1->sortCard(false);
    mPlayer2->sortCard(false);
    // Melds and deadwood are kept as copies, since the discard and the lay-offs change the hands
    // while the reckoning still needs what was held at the request.
    mKnockerMelds = knocker.ListGroupAfterSort();
    mDefenderDeadwood = defender.ListOddAfterSort();
    mLaidOff.clear();
}

void BaseGameRule::onPlayer1RequestEndGame() {
    if (!mPlayer1 || !mPlayer2) return;
    if (!endRequestHonoured(*mPlayer1)) {
        if (mIsRoundOver) return;
        // A stale button: the buttons say again what this hand allows.
        hideEndButtons();
        if (mPlayer1->CanRemoveCard) buttonRule();
        return;
    }
    // The round is closed before the coroutine starts, so the waits inside the sequence leave no
    // gap for another move.
    beginEnd(*mPlayer1);
    mPlayer2->showAllCard(true);
    startCoroutine(Player1EndGame(), "Player1EndGame");
}

void BaseGameRule::onPlayer2RequestEndGame() {
    if (!mPlayer1 || !mPlayer2) return;
    if (!endRequestHonoured(*mPlayer2)) {
        // A refused computer that still holds 11 cards is sent on to its discard; otherwise its
        // turn would stop here.
        if (!mIsRoundOver && mPlayer2->ListCard().size() == 11) mPlayer2->inTurnRemoveCard();
        return;
    }
    // A deadwood of 0 is announced as gin, anything above it as a knock. A seat that does not
    // implement ComputerSpeech ends the round silently.
    if (auto* speech = dynamic_cast<ComputerSpeech*>(mPlayer2.get())) {
        if (mPlayer2->checkPoint(true) <= 0)
            speech->textGoingGin();
        else
            speech->textKnocking();
    }
    beginEnd(*mPlayer2);
    startCoroutine(Player2EndGame(), "Player2EndGame");
}

// The discard and the lay-offs both edit mKnockerMelds, so showReckonedMelds has to come last to
// show the final melds. The waits add up to 1.1 + 1.1 + 1.0 = 3.2 seconds before the lay-offs.
platform::Routine BaseGameRule::endSequence(BasePlayer& knocker, BasePlayer& defender) {
    if (GameObject* dimmer = mFadeShowPoint.get()) dimmer->setActive(true);
    co_await platform::WaitForSeconds{1.1f};
    mPlayer1->showCardEndGame();
    mPlayer2->showCardEndGame();
    co_await platform::WaitForSeconds{1.1f};
    removeOddCard(knocker);
    co_await platform::WaitForSeconds{1.0f};
    mLaidOff = checkMoveToPlayer(knocker, defender);
    knocker.showReckonedMelds(mKnockerMelds);
}

platform::Routine BaseGameRule::Player1EndGame() {
    // decide reads mLaidOff and the size of the knocking hand, and both are settled only when the
    // whole sequence has finished.
    co_await endSequence(*mPlayer1, *mPlayer2);
    co_await platform::WaitForSeconds{1.0f};
    decide(true);
}

platform::Routine BaseGameRule::Player2EndGame() {
    co_await endSequence(*mPlayer2, *mPlayer1);
    // The pause is a second longer than after the human's knock: about 5.2 seconds from start to
    // reckoning instead of 4.2.
    co_await platform::WaitForSeconds{2.0f};
    decide(false);
}

// Throws one card and keeps mKnockerMelds in step with the hand. If there is deadwood, one of
// those cards goes; if there is none, the first meld of four or more gives up its last card, so
// 4-5-6-7 becomes 4-5-6 and is still a meld. When nothing is discarded the hand stays at 11 cards,
// which decide scores as Big Gin.
void BaseGameRule::removeOddCard(BasePlayer& player) {
    const CardList deadwood = player.ListOddAfterSort();
    const CardGroups& groups = player.ListGroupAfterSort();
    Card* discard = nullptr;
    if (deadwood.empty()) {
        auto four =
            std::find_if(groups.begin(), groups.end(), [](const CardList& g) { return g.size() >= 4; });
        if (four != groups.end()) discard = four->back();
    } else {
        // The highest value; of equal ones the last in hand order (of a ten, a jack and a king, the king).
        for (Card* card : deadwood)
            if (!discard || card->_CardValue >= discard->_CardValue) discard = card;
    }
    if (!discard) return;
    player.removeOddCard(discard);
    // This matters when the discard came out of a meld: left in, it would be shown among the melds
    // and lie on the pile as well.
    for (CardList& meld : mKnockerMelds)
        cardlist::removeFirst(meld, discard);
    std::erase_if(mKnockerMelds, [](const CardList& meld) { return meld.empty(); });
    playerRemoveCard(discard, 0.3f);
}

// Moves each fitting deadwood card of the defender onto a meld and returns the moved cards, which
// decide subtracts. Against 5-6-7 a 4 and an 8 both go, but a 3 stays, because the test reads the
// run without the 4.
CardList BaseGameRule::checkMoveToPlayer(BasePlayer& player, BasePlayer& other) {
    CardList laidOff;
    if (mKnockerDeadwood == 0) return laidOff;  // no lay-off against gin
    // Each card is tested once, against the melds as they stood before any lay-off.
    const CardGroups before = mKnockerMelds;
    for (Card* card : mDefenderDeadwood) {
        for (size_t i = 0; i < before.size(); ++i) {
            const CardList& meld = before[i];
            const bool down = !cardlist::isSet(meld) && extendsDown(*card, meld);
            if (!fitsSet(*card, meld) && !down && !extendsUp(*card, meld)) continue;
            other.layOffTo(card, player);
            // The index is valid in both lists because a lay-off lengthens a group but does not
            // add or remove one.
            CardList& grown = mKnockerMelds[i];
            // A lower card goes to the front so that the run stays in ascending order.
            if (down)
                grown.insert(grown.begin(), card);
            else
                grown.push_back(card);
            laidOff.push_back(card);
            // One meld per card: a 7 that fits both a set of sevens and the run 4-5-6 goes to
            // whichever comes first and is subtracted once.
            break;
        }
    }
    return laidOff;
}

// Names the winner and the points. At rate 1, a knock with 6 against 20 gives the knocking seat
// 14, and 8 against 5 is an undercut giving the defender 3 + 25 = 28. Against 30, gin is worth 30
// + 25 = 55 and Big Gin 30 + 31 = 61.
void BaseGameRule::decide(bool humanKnocked) {
    BasePlayer& knocker = humanKnocked ? *mPlayer1 : *mPlayer2;
    BasePlayer& defender = humanKnocked ? *mPlayer2 : *mPlayer1;
    // The rate multiplies deadwood but not the bonus: at rate 2, 6 against 20 becomes 12 against
    // 40 and scores 28, while an undercut on equal deadwood is still worth 25.
    const int knockerPoints = mKnockerDeadwood * mRatePoint;
    // mDefenderDeadwood was copied before the lay-offs and still contains the cards laid off,
    // hence the subtraction.
    const int defenderPoints =
        (cardlist::valueSum(mDefenderDeadwood) - cardlist::valueSum(mLaidOff)) * mRatePoint;
    const int h = humanKnocked ? knockerPoints : defenderPoints;
    const int c = humanKnocked ? defenderPoints : knockerPoints;

    std::string kind;
    int bonus = 0;
    int points = 0;
    BasePlayer* winner = nullptr;
    if (knockerPoints > 0 && knockerPoints < defenderPoints) {
        kind = "Knock";
        points = defenderPoints - knockerPoints;
        winner = &knocker;
    } else if (knockerPoints > 0) {
        // Equal deadwood is an undercut, never a draw.
        kind = "Undercut";
        bonus = kUndercutBonus;
        points = knockerPoints - defenderPoints + kUndercutBonus;
        winner = &defender;
    } else {
        const bool big = knocker.ListCard().size() == 11;
        kind = big ? "Big Gin" : "Gin";
        bonus = big ? kBigGinBonus : kGinBonus;
        points = defenderPoints + bonus;
        winner = &knocker;
    }
    BasePlayer* loser = winner == mPlayer1.get() ? mPlayer2.get() : mPlayer1.get();
    const bool humanWins = winner == mPlayer1.get();

    using Seat = RoundSummary::Seat;
    beginSummary();
    mSummary.ender = humanKnocked ? Seat::Human : Seat::Computer;
    mSummary.kind = kind;
    mSummary.humanDeadwood = h;
    mSummary.computerDeadwood = c;
    mSummary.bonus = bonus;
    mSummary.winner = humanWins ? Seat::Human : Seat::Computer;
    mSummary.points = points;
    mSummary.laidOff.clear();
    for (const Card* card : mLaidOff)
        mSummary.laidOff.push_back(card->code());

    // The display may call back after this method has returned, so the closure holds Refs and
    // tests them instead of capturing raw pointers.
    platform::Ref<BaseGameRule> self(this);
    platform::Ref<BasePlayer> won(winner), lost(loser);
    auto done = [self, won, lost, points] {
        BaseGameRule* rule = self.get();
        if (rule && won && lost) rule->score(*won, *lost, points);
    };
    // The callback is set before setValue, so it is in place whenever the display finishes.
    // Without a display it runs at once and the round still gets its result.
    if (PanelTextShowPoint* display = pointsDisplay()) {
        showPanel(mPanlShowPoint.get(), true);
        display->OnShowPointDone = done;
        display->setValue(h, c, kind, bonus, humanWins);
    } else {
        done();
    }
}

// Replaces the whole summary, so it must run before the outcome is written; both decide and
// onGameDraw call it first.
void BaseGameRule::beginSummary() {
    mSummary = RoundSummary{};
    mSummary.variant = gameType();
    mSummary.upcard = mFirstCard ? mFirstCard->code() : std::string();
    mSummary.knockLimit = KnockPoint;
    mSummary.rate = mRatePoint;
}

// The totals are read after addPoint and so include this round. Listeners receive the summary
// before the result sequence is started.
void BaseGameRule::score(BasePlayer& winner, BasePlayer& loser, int point) {
    winner.addPoint(point);
    mSummary.humanTotal = mPlayer1->CurrentPoint;
    mSummary.computerTotal = mPlayer2->CurrentPoint;
    OnRoundScored(mSummary);
    startCoroutine(result(&winner, &loser, point, false), "result");
}

// A draw scores nothing, so beginEnd and decide are bypassed and the totals reported are those
// already held.
platform::Routine BaseGameRule::onGameDraw() {
    mPlayer2->showAllCard(true);
    if (GameObject* dimmer = mFadeShowPoint.get()) dimmer->setActive(true);
    co_await platform::WaitForSeconds{1.1f};
    mPlayer1->showCardEndGame();
    mPlayer2->showCardEndGame();
    using Seat = RoundSummary::Seat;
    beginSummary();
    mSummary.ender = Seat::None;
    mSummary.kind = "Tie";
    mSummary.humanDeadwood = 0;
    mSummary.computerDeadwood = 0;
    mSummary.bonus = 0;
    mSummary.winner = Seat::None;
    mSummary.points = 0;
    mSummary.laidOff.clear();
    platform::Ref<BaseGameRule> self(this);
    auto done = [self] {
        BaseGameRule* rule = self.get();
        if (!rule) return;
        rule->mSummary.humanTotal = rule->mPlayer1->CurrentPoint;
        rule->mSummary.computerTotal = rule->mPlayer2->CurrentPoint;
        rule->OnRoundScored(rule->mSummary);
        rule->startCoroutine(rule->result(rule->mPlayer1.get(), rule->mPlayer2.get(), 0, true), "result");
    };
    if (PanelTextShowPoint* display = pointsDisplay()) {
        showPanel(mPanlShowPoint.get(), true);
        display->OnShowPointDone = done;
        display->setValue(0, 0, "Tie", 0, true);
    } else {
        done();
    }
}

platform::Routine BaseGameRule::result(BasePlayer* player, BasePlayer* other, int roundPoint, bool isTie) {
    co_await platform::WaitForSeconds{0.2f};
    // After a drawn round the human counts as last winner: the computer moves first next.
    player->IsLastWin = true;
    other->IsLastWin = false;
    mPLayerResult = player;
    mOtherResult = other;
    mRountPointResult = roundPoint;
    mIsTie = isTie;
    // Both flags are cleared before the gate is called. If the gate called back at once and the
    // flags were cleared afterwards, the completion would be lost and no result would open.
    mIsAfterShowAds = false;
    mIsShowAdsComplete = false;
    // The one gate of every break of play: the ad when one is due, and the result after its close.
    AdvertisingManager::ShowInterstitialGate([self = platform::Ref<BaseGameRule>(this)] {
        if (BaseGameRule* rule = self.get()) rule->onAddClose();
    });
}

// Only raises a flag; the panel is opened by update, not from inside the gate's callback.
void BaseGameRule::onAddClose() {
    mIsShowAdsComplete = true;
}

// mIsAfterShowAds makes this fire once per result, until the next result lowers both flags.
void BaseGameRule::update(float) {
    if (!mIsShowAdsComplete || mIsAfterShowAds) return;
    mIsAfterShowAds = true;
    if (mPLayerResult && mOtherResult)
        showResult(mPLayerResult.get(), mOtherResult.get(), mRountPointResult, mIsTie);
}

void BaseGameRule::showPanel(GameObject* panel, bool show) {
    if (panel) panel->setActive(show);
}

// A second call is dropped while a result is open; mIsShowResult falls again only in the button
// handlers built by clear.
void BaseGameRule::showResult(BasePlayer* player, BasePlayer* other, int roundPoint, bool isTie) {
    if (mIsShowResult) return;
    mIsShowResult = true;
    player->IsLastWin = true;
    other->IsLastWin = false;
    PlayerInfo* profile = PlayerInfo::Instance();
    // The pot is twice the bet, so a bet of 50 pays 100; without a profile it is 0.
    const int pot = profile ? 2 * profile->PlayerInGameCoinBet : 0;
    GameObject* backdrop = mParentPanl ? mParentPanl->gameObject() : nullptr;
    platform::Ref<BaseGameRule> self(this);
    // Builds a button handler instead of acting now. The click comes after showResult has
    // returned, so the handler keeps Refs to the controller and the panel; a null panel is passed
    // over by showPanel.
    auto clear = [self](bool hideBackdrop, platform::GameObject* panel) {
        return [self, hideBackdrop, panelRef = platform::Ref<GameObject>(panel)] {
            BaseGameRule* rule = self.get();
            if (!rule) return;
            rule->mIsShowResult = false;
            rule->showPanel(panelRef.get(), false);
            if (hideBackdrop && rule->mParentPanl) rule->mParentPanl->gameObject()->setActive(false);
        };
    };
    // Both openers take the human first, whoever won the round.
    auto openMatch = [&](BasePlayer& human, BasePlayer& computer, int gold, bool clearsOnNewGame) {
        showPanel(backdrop, true);
        if (PanelWinClose* panel = matchPanel()) {
            panel->setData(human, computer, human.CurrentPoint, computer.CurrentPoint, gold,
                           profile ? profile->Coin() : 0);
            if (clearsOnNewGame) {
                panel->OnClickNewGame = clear(true, mPanlWinLose.get());
            } else {
                // The new match hides only the backdrop; the panel hides itself.
                panel->OnClickNewGame = clear(true, nullptr);
            }
            panel->OnClickQuit = clear(false, mPanlWinLose.get());
        }
        showPanel(mPanlWinLose.get(), true);
    };
    auto openRound = [&](BasePlayer& human, BasePlayer& computer, int humanPoint, int computerPoint) {
        showPanel(backdrop, true);
        showPanel(mPanlEndGame.get(), true);
        if (PanelEndRound* panel = roundPanel()) {
            panel->OnClickContinue = clear(true, mPanlEndGame.get());
            panel->OnClickQuit = clear(false, mPanlEndGame.get());
            panel->addNewReslut(human, computer, humanPoint, computerPoint, human.CurrentPoint,
                                computer.CurrentPoint, isTie);
        }
    };

    // The winner is told by seat: a human who took the opponent's name still loses the opponent's rounds.
    if (player == mPlayer1.get()) {
        // With a target of 100, a human going from 80 to 108 gets the match panel; at 94 the round
        // panel opens, provided the computer is below 100 too.
        if (player->CurrentPoint >= mMatchPoint) {
            // The coins are paid in before openMatch, which hands the profile's balance to the
            // panel.
            if (profile) profile->addCoin(pot);
            openMatch(*player, *other, pot, false);
        } else if (other->CurrentPoint < mMatchPoint) {
            openRound(*player, *other, roundPoint, 0);
        } else {
            openMatch(*player, *other, 0, false);
        }
        return;
    }
    // Here player is the computer, so the arguments are swapped to keep the human first, and the
    // round's points go to the computer's side.
    if (player->CurrentPoint < mMatchPoint && other->CurrentPoint < mMatchPoint) {
        openRound(*other, *player, 0, roundPoint);
        return;
    }
    int gold = 0;
    if (other->CurrentPoint >= mMatchPoint) {
        gold = pot;
        if (profile) profile->addCoin(gold);
    }
    openMatch(*other, *player, gold, true);
}

// Returns the first matching component on the panel object itself. A null result makes decide and
// onGameDraw continue without the display.
PanelTextShowPoint* BaseGameRule::pointsDisplay() const {
    GameObject* panel = mPanlShowPoint.get();
    if (!panel) return nullptr;
    for (const auto& component : panel->components())
        if (auto* found = dynamic_cast<PanelTextShowPoint*>(component.get())) return found;
    return nullptr;
}

PanelEndRound* BaseGameRule::roundPanel() const {
    GameObject* panel = mPanlEndGame.get();
    if (!panel) return nullptr;
    for (const auto& component : panel->components())
        if (auto* found = dynamic_cast<PanelEndRound*>(component.get())) return found;
    return nullptr;
}

PanelWinClose* BaseGameRule::matchPanel() const {
    GameObject* panel = mPanlWinLose.get();
    if (!panel) return nullptr;
    for (const auto& component : panel->components())
        if (auto* found = dynamic_cast<PanelWinClose*>(component.get())) return found;
    return nullptr;
}
