#pragma once

#include <string>
#include <vector>

#include "BasePlayer.h"
#include "Card.h"
#include "CardIdentity.h"
#include "CardList.h"
#include "ResultPanels.h"
#include "RoundSummary.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

// The round controller: it holds the deck and the two seats, starts every round (new deck, up-card,
// deal, who moves first), carries the turns between the human's seat (mPlayer1) and the computer's
// (mPlayer2), tells the game screen which of the Pass, Knock, Gin and Big Gin buttons to show, ends the
// round (BaseGameRuleEnd.cpp: reveal, discard, lay-offs, scoring) and hands it to the result panels.
// The variants derive from it and set the knock limit and the scoring rate.
//
// The seats are held as BasePlayer; what only the human's seat does (following the discard card's
// drag) and what only the computer's says are reached through HumanSeatDrag and ComputerSpeech.
class BaseGameRule : public platform::Component,
                     public platform::PointerClickHandler,
                     public platform::PointerDownHandler,
                     public platform::DragHandler,
                     public platform::PointerUpHandler {
  public:
    static constexpr const char* kCardPath = "Prefabs/UI/Card";
    static constexpr int kGinBonus = 25;
    static constexpr int kBigGinBonus = 31;
    static constexpr int kUndercutBonus = 25;

    ~BaseGameRule() override;

    // The controller that started last; the seats and the panels read it.
    static BaseGameRule* Instance();

    int FinishPoint = 0;  // given to init; no decision reads it
    int KnockPoint = 0;   // the highest deadwood, after the discard, a seat may knock with; 0: none

    platform::Ref<BasePlayer> mPlayer1;  // the human's seat
    platform::Ref<BasePlayer> mPlayer2;  // the computer's seat

    // The deck for one round: every card, the stock (top last), the discard pile (top last) and their
    // container, which lies just above the discard marker in drawing order.
    CardList mListCardAll;
    CardList mListCardOnBoard;
    CardList mListCardRecycle;
    platform::Ref<platform::GameObject> mCardGroup;
    Card* mFirstCard = nullptr;        // the round's up-card
    Card* mCardHightlight1 = nullptr;  // the discard card offered to the human
    Card* mCardHightlight2 = nullptr;  // the stock card offered to the human

    int mRatePoint = 1;   // deadwood multiplier of the scoring
    int mMatchPoint = 0;  // the match target, copied from the profile by init
    std::string mPlayerName;
    bool mIsInited = false;
    platform::Ref<platform::GameObject> mDummyOnBoardPos;
    platform::Ref<platform::GameObject> mDummyRecyclePos;

    // The result kept while an interstitial is on screen.
    platform::Ref<BasePlayer> mPLayerResult;
    platform::Ref<BasePlayer> mOtherResult;
    int mRountPointResult = 0;
    bool mIsTie = false;
    bool mIsAfterShowAds = false;
    bool mIsShowAdsComplete = false;
    bool mIsShowResult = false;  // a result panel is open

    // Towards the game screen: true shows the button, false hides it.
    platform::Event<bool> OnRequestShowButtonPass;
    platform::Event<bool> OnRequestShowButtonKnock;
    platform::Event<bool> OnRequestShowButtonGin;
    platform::Event<bool> OnRequestShowButtonBigGin;
    // Every scored round (a drawn one too), once its points are added.
    platform::Event<const RoundSummary&> OnRoundScored;

    // Widgets of the game screen, found by init among the controller object's descendants.
    platform::Ref<platform::Text> mTextNumberCard;
    platform::Ref<platform::Text> mTextCardPointPlayer1;
    platform::Ref<platform::Text> mTextCardPointPlayer2;
    platform::Ref<platform::Text> mTextCardPointRound;
    platform::Ref<platform::Text> mTxtToKnockOklahoma;
    platform::Ref<platform::GameObject> mTxtX2Point;
    platform::Ref<platform::Image> mParentPanl;
    platform::Ref<platform::GameObject> mPanlEndGame;
    platform::Ref<platform::GameObject> mPanlWinLose;
    platform::Ref<platform::GameObject> mPanlShowPoint;
    platform::Ref<platform::GameObject> mPanlDraw;
    platform::Ref<platform::GameObject> mBtnQuitDrawGame;
    platform::Ref<platform::GameObject> mBtnContinueDrawGame;
    platform::Ref<platform::Text> mTextCoinTotalBet;
    platform::Ref<platform::Image> mDummyPreventClick;
    platform::Ref<platform::GameObject> mFadeShowPoint;
    platform::Ref<platform::Image> mImgBgGame;

    // Called by the game screen: once per controller, then a round at a time (true: a new match).
    virtual void init(BasePlayer* player1, BasePlayer* player2, int finishPoint,
                      platform::GameObject* dummyOnBoard, platform::GameObject* dummyRecycle);
    virtual void startGame(bool isResetPoint);
    void onClickPass();
    void onClickKnock();
    void onClickGin();
    void onClickBigGin();
    // Empties the stock and the pile, refreshes both seats and gives every card back to the pool.
    void refresh(bool isResetPoint);

    // A set position instead of a deal, for the reckoning command and the tests: a fresh deck, these
    // hands (left to right as on screen), the up-card alone on the discard pile and every other card in
    // the stock; the seat holding 11 cards has drawn and may discard or end the round. No sequence runs.
    // False (logged) when a card is unknown, repeated or missing from the deck.
    bool dealPosition(const std::vector<CardCode>& human, const std::vector<CardCode>& computer,
                      CardCode upcard);

    // The top card of the discard pile, or nullptr.
    Card* LastCardRecycle() const;
    // The round is being ended (a request was honoured or the stock ran down) and not yet restarted.
    bool IsRoundOver() const { return mIsRoundOver; }
    // The deal of the round is still going on.
    bool IsDealing() const { return mIsDealing; }

    // Touches on the table go to both seats, the human's first.
    void onPointerClick(platform::PointerEventData& eventData) override;
    void onPointerDown(platform::PointerEventData& eventData) override;
    void onDrag(platform::PointerEventData& eventData) override;
    void onPointerUp(platform::PointerEventData& eventData) override;

    // The end of a round (BaseGameRuleEnd.cpp). The knocking seat's discard and the lay-offs on its
    // melds; Big Gin replaces both.
    virtual void removeOddCard(BasePlayer& player);
    virtual CardList checkMoveToPlayer(BasePlayer& player, BasePlayer& other);
    void onAddClose();

    // The variant this controller plays.
    virtual GameType gameType() const { return GameType::KNOCK_GIN; }

  protected:
    // The up-card has been turned (a new round or a set position); Oklahoma reads its limit from it.
    virtual void onUpCardTurned() {}

    void awake() override;
    void update(float deltaTime) override;
    void onDestroy() override;

    // Seat requests.
    void onPlayer1RemoveCard(Card* card);
    void onPlayer2RemoveCard(Card* card);
    void onPlayer1RequestEndGame();
    void onPlayer2RequestEndGame();
    void onPlayer1RequestCardOnBoard();
    void onPlayer2RequestCardOnBoard();
    void onPlayer1RequestCardRecycle();
    void onPlayer2RequestCardRecycle();

  private:
    void findWidgets();
    void initDataCanReload();
    void applyBackground();
    void clearDeck();
    void initCard();
    platform::Routine delayDealPocker();
    void firstTurn();
    void offerRecycleToHuman();
    void setEventCardForPlayer();
    void hideHightlight();
    void buttonRule();
    void hideEndButtons();
    void moveRing(BasePlayer* seat);
    void playerRemoveCard(Card* card, float time);
    void computerAfterDraw();
    bool endIfDrawn();
    void showNumberCard();
    void setPreventClick(bool catchTouches);
    void playFlip();
    void stopDragging();

    // BaseGameRuleEnd.cpp.
    bool endRequestHonoured(BasePlayer& seat);
    void beginEnd(BasePlayer& knocker);
    platform::Routine Player1EndGame();
    platform::Routine Player2EndGame();
    platform::Routine onGameDraw();
    // The reveal, the discard, the lay-offs and the final layout, shared by both end sequences; fills
    // the reckoning below.
    platform::Routine endSequence(BasePlayer& knocker, BasePlayer& defender);
    void decide(bool humanKnocked);
    void beginSummary();
    void score(BasePlayer& winner, BasePlayer& loser, int point);
    platform::Routine result(BasePlayer* player, BasePlayer* other, int roundPoint, bool isTie);
    void showResult(BasePlayer* player, BasePlayer* other, int roundPoint, bool isTie);
    void showPanel(platform::GameObject* panel, bool show);
    PanelTextShowPoint* pointsDisplay() const;
    PanelEndRound* roundPanel() const;
    PanelWinClose* matchPanel() const;

    bool mIsRoundOver = false;
    bool mIsDealing = false;
    platform::SubscriptionToken mSeatTokens[8] = {};
    platform::SubscriptionToken mChooseItemToken = 0;
    platform::Ref<PlayerInfo> mProfile;

    // The reckoning of the round being ended: the knocking seat's melds as its analysis found them at
    // the request (less its discard, plus what was laid off on them), its deadwood then, and the
    // defending seat's deadwood then.
    CardGroups mKnockerMelds;
    int mKnockerDeadwood = 0;
    CardList mDefenderDeadwood;
    CardList mLaidOff;
    RoundSummary mSummary;
};
