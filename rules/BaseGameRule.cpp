// The round controller's set-up: the seats' handlers, the table's widgets and background, the deck and
// the deal. The turns are in BaseGameRuleTurns.cpp, the end of the round in BaseGameRuleEnd.cpp.
#include "BaseGameRule.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "profile/GoldHelper.h"
#include "profile/SpriteManager.h"
#include "support/MyPoolManager.h"
#include "support/MyRandom.h"
#include "support/MySoundManager.h"

using platform::GameObject;
using platform::PointerEventData;

namespace {
// One slot shared by awake, onDestroy and Instance. It is a function-local static, so it is built
// at first use and not at program start.
platform::Ref<BaseGameRule>& instanceRef() {
    static platform::Ref<BaseGameRule> instance;
    return instance;
}

// The search must start at item 1: asking about it sets up the first choice of a new profile, and
// the lowest item wins if an interrupted change left two marked. 0 means that none is chosen.
int chosenItem(PlayerInfo& profile, TypeItem type) {
    for (int item = 1; item <= SpriteManager::kItemCount; ++item)
        if (profile.isChoose(type, item)) return item;
    return 0;
}

// A widget that was not found is passed over, so a layout may leave some out.
void setActive(const platform::Ref<GameObject>& object, bool active) {
    if (GameObject* found = object.get()) found->setActive(active);
}
}  // namespace

BaseGameRule* BaseGameRule::Instance() {
    return instanceRef().get();
}

BaseGameRule::~BaseGameRule() = default;

void BaseGameRule::awake() {
    instanceRef() = this;
    if (PlayerInfo* profile = PlayerInfo::Instance()) mPlayerName = profile->PlayerName();
}

void BaseGameRule::onDestroy() {
    // Either seat may be gone before the controller, so both are checked before their handlers are
    // removed.
    BasePlayer* seats[2] = {mPlayer1.get(), mPlayer2.get()};
    for (int i = 0; i < 2; ++i) {
        BasePlayer* seat = seats[i];
        if (!seat) continue;
        // Each seat owns four tokens in the order in which init stored them: the recycle request
        // of the second seat is at 1 * 4 + 3 = 7. A handler added in init needs its place here as
        // well.
        seat->OnRemoveCard.remove(mSeatTokens[i * 4]);
        seat->OnRequestEndGame.remove(mSeatTokens[i * 4 + 1]);
        seat->OnRequestCardOnBoard.remove(mSeatTokens[i * 4 + 2]);
        seat->OnRequestCardRecycle.remove(mSeatTokens[i * 4 + 3]);
    }
    if (PlayerInfo* profile = mProfile.get()) profile->OnChooseItem.remove(mChooseItemToken);
    mProfile.reset();
    // Another controller may have woken and taken the slot by now; clearing it without this test
    // would hide that one.
    if (instanceRef().get() == this) instanceRef().reset();
}

// Takes effect once: a second call returns at once, which keeps the handlers from being added
// twice. A call with a seat missing leaves the controller uninitialised, so it can be repeated
// with both.
void BaseGameRule::init(BasePlayer* player1, BasePlayer* player2, int finishPoint, GameObject* dummyOnBoard,
                        GameObject* dummyRecycle) {
    if (mIsInited) return;
    if (!player1 || !player2) {
        platform::log::error("[BaseGameRule] init(): both seats are needed");
        return;
    }
    mDummyOnBoardPos = dummyOnBoard;
    mDummyRecyclePos = dummyRecycle;
    // The handlers keep a reference that is looked up at each call, not a bare pointer, so an
    // event raised after the controller is gone does nothing.
    platform::Ref<BaseGameRule> self(this);
    auto bind = [self](void (BaseGameRule::*handler)()) {
        return [self, handler] {
            if (BaseGameRule* rule = self.get()) (rule->*handler)();
        };
    };
    auto bindCard = [self](void (BaseGameRule::*handler)(Card*)) {
        return [self, handler](Card* card) {
            if (BaseGameRule* rule = self.get()) (rule->*handler)(card);
        };
    };
    mPlayer1 = player1;
    player1->setRectTouchGetCard(dummyOnBoard, dummyRecycle);
    mSeatTokens[0] = player1->OnRemoveCard.add(bindCard(&BaseGameRule::onPlayer1RemoveCard));
    mSeatTokens[1] = player1->OnRequestEndGame.add(bind(&BaseGameRule::onPlayer1RequestEndGame));
    mSeatTokens[2] = player1->OnRequestCardOnBoard.add(bind(&BaseGameRule::onPlayer1RequestCardOnBoard));
    mSeatTokens[3] = player1->OnRequestCardRecycle.add(bind(&BaseGameRule::onPlayer1RequestCardRecycle));
    mPlayer2 = player2;
    player2->setRectTouchGetCard(dummyOnBoard, dummyRecycle);
    mSeatTokens[4] = player2->OnRemoveCard.add(bindCard(&BaseGameRule::onPlayer2RemoveCard));
    mSeatTokens[5] = player2->OnRequestEndGame.add(bind(&BaseGameRule::onPlayer2RequestEndGame));
    mSeatTokens[6] = player2->OnRequestCardOnBoard.add(bind(&BaseGameRule::onPlayer2RequestCardOnBoard));
    mSeatTokens[7] = player2->OnRequestCardRecycle.add(bind(&BaseGameRule::onPlayer2RequestCardRecycle));
    FinishPoint = finishPoint;
    mIsInited = true;

    // The seats must be set by now, because their point texts are searched for below the seat
    // objects.
    findWidgets();
    setActive(mTxtX2Point, false);
    mRatePoint = 1;
    PlayerInfo* profile = PlayerInfo::Instance();
    const bool oklahoma = profile && profile->PlayerInPlayGameType == GameType::OKLAHOMA;
    // The knock label is shown in Oklahoma games only. Its dashes stand until a value is known,
    // and startGame puts them back for each round.
    if (GameObject* text = mTxtToKnockOklahoma ? mTxtToKnockOklahoma->gameObject() : nullptr) {
        text->setActive(oklahoma);
        mTxtToKnockOklahoma->text = "To knock:--";
    }
    initDataCanReload();
}

void BaseGameRule::findWidgets() {
    GameObject* root = gameObject();
    auto text = [root](const char* name) -> platform::Text* {
        GameObject* found = root->findDescendant(name);
        return found ? found->getComponent<platform::Text>() : nullptr;
    };
    auto image = [](GameObject* found) -> platform::Image* {
        return found ? found->getComponent<platform::Image>() : nullptr;
    };
    // Both seats use the same widget name, so the search starts from the seat and not from the
    // root, where one name could not tell them apart.
    auto seatText = [](BasePlayer* seat) -> platform::Text* {
        GameObject* found = seat ? seat->gameObject()->findDescendant("txtCardPoint") : nullptr;
        return found ? found->getComponent<platform::Text>() : nullptr;
    };
    mTextNumberCard = text("txtNumberCard");
    mTextCardPointPlayer1 = seatText(mPlayer1.get());
    mTextCardPointPlayer2 = seatText(mPlayer2.get());
    mTextCardPointRound = text("txtPointRound");
    mTxtToKnockOklahoma = text("txtOklahomaKnock");
    mTxtX2Point = root->findDescendant("txtX2Point");
    mParentPanl = image(root->findDescendant("pnlGame"));
    mPanlEndGame = root->findDescendant("pnlEndRound");
    mPanlWinLose = root->findDescendant("pnlWinLose");
    mPanlShowPoint = root->findDescendant("pnlShowPoint");
    mPanlDraw = root->findDescendant("pnlDraw");
    if (GameObject* draw = mPanlDraw.get()) {
        mBtnQuitDrawGame = draw->findDescendant("btnQuit");
        mBtnContinueDrawGame = draw->findDescendant("btnContinue");
    }
    mTextCoinTotalBet = text("txtCoinTotalBet");
    // This one is looked up among the root's direct children, unlike most of the widgets above.
    mDummyPreventClick = image(root->findChild("dummyRecycle"));
    mFadeShowPoint = root->findChild("imgFadeShowPoint");
    mImgBgGame = image(root->findDescendant("imgBgGame"));
}

// May be called again to pick up changed profile data. The background is applied first, and the
// rest needs a profile.
void BaseGameRule::initDataCanReload() {
    applyBackground();
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) return;
    mMatchPoint = profile->MatchPoint();
    // The old handler is removed before the new one is added; otherwise every repeat would add one
    // more background change per choice.
    if (PlayerInfo* old = mProfile.get()) old->OnChooseItem.remove(mChooseItemToken);
    mProfile = profile;
    mChooseItemToken =
        profile->OnChooseItem.add([self = platform::Ref<BaseGameRule>(this)](TypeItem type, int) {
            if (BaseGameRule* rule = self.get(); rule && type == TypeItem::BG) rule->applyBackground();
        });
}

void BaseGameRule::applyBackground() {
    PlayerInfo* profile = PlayerInfo::Instance();
    SpriteManager* sprites = SpriteManager::Instance();
    if (!profile || !sprites) return;
    const int background = chosenItem(*profile, TypeItem::BG);
    // Asking for the list loads the backgrounds if the sprite coroutine has not reached them yet.
    const auto& list = sprites->ListBG();
    // Items count from 1 and the list from 0, so item 3 is list[2]. No choice, a number past the
    // list or an empty entry keeps the present background.
    if (background <= 0 || static_cast<size_t>(background) > list.size() || !list[background - 1]) return;
    if (platform::Image* image = mImgBgGame.get()) image->setSprite(list[background - 1]);
    if (platform::Image* image = mParentPanl.get()) image->setSprite(list[background - 1]);
}

// Both piles grow and shrink at the back, so the last element is the top card. An empty pile gives
// null.
Card* BaseGameRule::LastCardRecycle() const {
    return mListCardRecycle.empty() ? nullptr : mListCardRecycle.back();
}

void BaseGameRule::showNumberCard() {
    if (platform::Text* text = mTextNumberCard.get()) text->text = std::to_string(mListCardOnBoard.size());
}

void BaseGameRule::setPreventClick(bool catchTouches) {
    if (platform::Image* image = mDummyPreventClick.get()) image->raycastTarget = catchTouches;
}

void BaseGameRule::playFlip() {
    if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX("Sounds/sfx_flip", 0.0f);
}

// Starts a round. With isResetPoint it also opens a new match: the stake is taken, the game is
// counted and a starting winner is drawn. The old round is shut down first, then the deck is
// rebuilt, the deal is started and the up card is turned.
void BaseGameRule::startGame(bool isResetPoint) {
    if (!mIsInited) {
        platform::log::error("[BaseGameRule] startGame(): init has not run");
        return;
    }
    // A deal still waiting from the last round would otherwise wake up and draw from the new
    // stock.
    stopAllCoroutines();
    if (mTxtToKnockOklahoma) mTxtToKnockOklahoma->text = "To knock:--";
    mRatePoint = 1;
    setActive(mFadeShowPoint, false);
    if (mParentPanl) mParentPanl->gameObject()->setActive(false);
    // A points display left running by the last round would score it into this one.
    setActive(mPanlShowPoint, false);
    setActive(mPanlEndGame, false);
    setActive(mPanlWinLose, false);
    setActive(mTxtX2Point, false);
    // A button left from the last round would end this one at once.
    hideEndButtons();
    OnRequestShowButtonPass(false);
    mIsRoundOver = false;
    mIsShowAdsComplete = false;
    mIsAfterShowAds = false;

    PlayerInfo* profile = PlayerInfo::Instance();
    const int bet = profile ? profile->PlayerInGameCoinBet : 0;
    if (isResetPoint) {
        if (profile) {
            profile->minusCoin(bet);
            profile->addGamePlay();
        }
        if (PanelEndRound* panel = roundPanel()) panel->refresh();
        // A new match has no last winner, so one is drawn at random. The two flags are set as
        // opposites, so exactly one seat holds it.
        const bool humanWonLast = world().random().range(0, 10) <= 4;
        mPlayer1->IsLastWin = humanWonLast;
        mPlayer2->IsLastWin = !humanWonLast;
    }
    // The pot is both stakes together: a bet of 100 shows as 200. Without a profile the bet is 0.
    if (platform::Text* pot = mTextCoinTotalBet.get()) pot->text = GoldHelper::parseLargeGold(2 * bet);

    // The old cards must be back in the pool before initCard asks for a deck, or it could not
    // reuse them.
    refresh(isResetPoint);
    initCard();
    mIsDealing = true;
    startCoroutine(delayDealPocker(), "delayDealPocker");

    // The up card leaves the stock before the hands do, because the deal waits before its first
    // card. From a full deck of 52 this leaves 51, and 31 once both seats have their 10.
    mFirstCard = mListCardOnBoard.back();
    mListCardOnBoard.pop_back();
    mListCardRecycle.push_back(mFirstCard);
    GameObject* up = mFirstCard->gameObject();
    up->setParent(mCardGroup.get(), false);
    if (GameObject* marker = mDummyRecyclePos.get()) up->setLocalPosition(marker->localPosition());
    up->setLocalScale({1, 1, 1});
    mFirstCard->showCardName(true);
    showNumberCard();

    // The winner flags still stand while the first turn is decided and are cleared right after it,
    // so they do not carry over into the next round.
    firstTurn();
    mPlayer1->IsLastWin = false;
    mPlayer2->IsLastWin = false;
}

void BaseGameRule::refresh(bool isResetPoint) {
    if (isResetPoint) {
        // The screen refreshes before it destroys this controller: the points display must not call
        // back into it, nor replay this reckoning on the next visit.
        setActive(mPanlShowPoint, false);
        if (PanelTextShowPoint* display = pointsDisplay()) display->OnShowPointDone = nullptr;
    }
    // The piles and the seats let go of their cards before clearDeck hands them back, so none of
    // them points at a pooled card.
    mListCardOnBoard.clear();
    mListCardRecycle.clear();
    if (BasePlayer* seat = mPlayer1.get()) seat->refresh(isResetPoint);
    if (BasePlayer* seat = mPlayer2.get()) seat->refresh(isResetPoint);
    clearDeck();
}

void BaseGameRule::clearDeck() {
    MyPoolManager* pool = MyPoolManager::Instance();
    // Cards may be in a hand, in the stock or on the recycle pile. This list keeps them all
    // wherever they went, so the whole deck comes back.
    for (Card* card : mListCardAll) {
        card->refresh();
        if (pool) pool->Return(card->gameObject());
    }
    mListCardAll.clear();
    // These point into the deck just returned, and a pooled card may come back as a different one.
    mFirstCard = nullptr;
    mCardHightlight1 = nullptr;
    mCardHightlight2 = nullptr;
    // The group goes last, after the cards parented to it have been handed back.
    if (GameObject* group = mCardGroup.get()) world().destroy(group);
    mCardGroup.reset();
}

// Builds a full, shuffled stock under a new group. It expects clearDeck to have run: the lists are
// emptied here without returning any card to the pool.
void BaseGameRule::initCard() {
    GameObject* group = world().createObject("CardGroup", gameObject());
    group->setLocalPosition({0, 0, 0});
    group->setLocalScale({1, 1, 1});
    if (GameObject* marker = mDummyRecyclePos.get()) group->setSiblingIndex(marker->siblingIndex() + 1);
    mCardGroup = group;
    mListCardOnBoard.clear();
    mListCardAll.clear();
    mListCardRecycle.clear();

    MyPoolManager* pool = MyPoolManager::Instance();
    const platform::Vec3 stock =
        mDummyOnBoardPos ? mDummyOnBoardPos->localPosition() : platform::Vec3{0, 0, 0};
    // The loop numbers are cast straight to the enums, so ranks must run from 1 to 13 and suits
    // from 1 to 4. That makes 13 * 4 = 52 cards, each pair once.
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 1; suit <= 4; ++suit) {
            // Returned cards come back fresh, so the deck reuses last round's.
            GameObject* object = pool ? pool->Use(kCardPath) : nullptr;
            Card* card = object ? object->getComponent<Card>() : nullptr;
            if (!card) {
                platform::log::error("[BaseGameRule] initCard(): no card from \"" + std::string(kCardPath) +
                                     "\"");
                // A card that cannot be had is logged and left out, and the round goes on with a
                // shorter deck.
                continue;
            }
            object->setActive(true);
            card->init(static_cast<CardName>(rank), static_cast<CardType>(suit));
            object->setParent(group, false);
            object->setLocalPosition(stock);
            object->setLocalScale({1, 1, 1});
            object->setLocalEulerAngles({0, 0, 0});
            card->showCardName(false);
            // The same pointer goes into both lists: this one shrinks as cards are drawn, the
            // other stays whole for clearDeck.
            mListCardOnBoard.push_back(card);
            mListCardAll.push_back(card);
        }
    MyRandom::Shuffle(mListCardOnBoard);
    // The sibling order follows the shuffled list, so the card drawn next, at the back, also has
    // the highest index.
    for (size_t i = 0; i < mListCardOnBoard.size(); ++i)
        mListCardOnBoard[i]->gameObject()->setSiblingIndex(static_cast<int>(i));
}

platform::Routine BaseGameRule::delayDealPocker() {
    if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX("Sounds/sfx_deal", 0.0f);
    // Gives startGame the time to take the up card off the stock before the first card is dealt.
    co_await platform::WaitForSeconds{0.04f};
    for (int i = 0; i < 10; ++i) {
        // The seats are read again in each round because one may disappear during a wait. The
        // human's seat gets its card first.
        for (BasePlayer* seat : {mPlayer1.get(), mPlayer2.get()}) {
            // This leaves the inner loop only; the remaining rounds still run, but find nothing to
            // deal.
            if (mListCardOnBoard.empty() || !seat) break;
            Card* card = mListCardOnBoard.back();
            mListCardOnBoard.pop_back();
            seat->receiveCard(card, -1);
        }
        showNumberCard();
        // No wait follows the tenth round, so the deal ends together with its last card: 0.04 s at
        // the start and nine more waits make 0.4 s.
        if (i < 9) co_await platform::WaitForSeconds{0.04f};
    }
    mIsDealing = false;
    // A human who drew during the deal had their buttons judged on a short hand.
    if (mPlayer1 && mPlayer1->CanRemoveCard && !mIsRoundOver) buttonRule();
}

// Sets up a given position at once, with no deal animation, stake or counted game. It returns
// false at the first card the deck cannot supply, and what was placed up to then stays on the
// table.
bool BaseGameRule::dealPosition(const std::vector<CardCode>& human, const std::vector<CardCode>& computer,
                                CardCode upcard) {
    if (!mIsInited) {
        platform::log::error("[BaseGameRule] dealPosition(): init has not run");
        return false;
    }
    // As in startGame, a running deal must stop before the stock is rebuilt under it.
    stopAllCoroutines();
    mIsRoundOver = false;
    mIsDealing = false;
    mRatePoint = 1;
    hideEndButtons();
    OnRequestShowButtonPass(false);
    refresh(false);
    // The deck is shuffled here, so the stock left after the named cards are taken is in random
    // order.
    initCard();
    auto take = [this](CardCode code) -> Card* {
        for (Card* card : mListCardOnBoard)
            if (card->_CardName == code.name && card->_CardType == code.type) {
                // Removing the card invalidates the loop's iterators, so the function has to
                // return straight after it.
                cardlist::removeFirst(mListCardOnBoard, card);
                return card;
            }
        platform::log::error("[BaseGameRule] dealPosition(): no card " + cardCodeText(code.name, code.type) +
                             " left in the deck");
        return nullptr;
    };
    // The up card is taken first and each card exists once, so a hand that names it again, or
    // names any card twice, fails in take.
    mFirstCard = take(upcard);
    if (!mFirstCard) return false;
    playerRemoveCard(mFirstCard, 0);
    // The hands are paired by pointer, which spares copying the two vectors.
    for (auto [seat, codes] : {std::pair{mPlayer1.get(), &human}, std::pair{mPlayer2.get(), &computer}})
        for (CardCode code : *codes) {
            Card* card = take(code);
            if (!card) return false;
            seat->receiveCard(card, -1);
        }
    showNumberCard();
    // Eleven cards mean that the seat has already drawn and must now discard; a hand of ten is
    // left waiting.
    for (BasePlayer* seat : {mPlayer1.get(), mPlayer2.get()})
        if (seat->ListCard().size() == 11) seat->inTurnRemoveCard();
    onUpCardTurned();
    return true;
}
