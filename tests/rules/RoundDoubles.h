#pragma once

// Stand-ins for what the round controller talks to and that comes later: seats that play by a simple
// rule, and result panels that record what they were handed. They live in the tests only.
#include <string>
#include <vector>

#include "AnalysisSeat.h"
#include "BaseGameRule.h"
#include "ComputerSpeech.h"
#include "HumanSeatDrag.h"
#include "ResultPanels.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

// A seat that plays by a simple rule when asked to act: on the up-card offer it takes the card when
// `takeUpCard` says so, otherwise passes; it draws from the stock; it discards its highest deadwood card.
class RuleSeat : public AnalysisSeat {
  public:
    bool takeUpCard = false;

    // One decision in the phase the seat is in; false when it has nothing to do.
    bool act() {
        if (IsFirstTurn && CanSelectCard) {
            if (takeUpCard)
                OnRequestCardRecycle();
            else
                onClickPass();
            return true;
        }
        if (CanSelectCard) {
            OnRequestCardOnBoard();
            return true;
        }
        if (CanRemoveCard && mListCard.size() == 11) {
            discard(highestDeadwood());
            return true;
        }
        return false;
    }

    void discard(Card* card) {
        if (!card) return;
        CanRemoveCard = false;
        removeOddCard(card);
        TotalCardInHand = static_cast<int>(mListCard.size());
        if (IsFirstTurn) {
            // A seat that took the up-card answers the first-turn offer when it discards.
            IsFirstTurn = false;
            OnCallbackFirstTurnIsPass(false);
        }
        OnRemoveCard(card);
    }

    Card* highestDeadwood() {
        sortCard(false);
        CardList deadwood = ListOddAfterSort();
        if (deadwood.empty()) return mListCard.back();
        Card* worst = nullptr;
        for (Card* card : deadwood)
            if (!worst || card->_CardValue >= worst->_CardValue) worst = card;
        return worst;
    }
};

// The human's seat: it records the discard card's drag as the real seat would follow it.
class HumanRuleSeat : public RuleSeat, public HumanSeatDrag {
  public:
    std::vector<std::string> dragCalls;
    int dropPosition = -1;
    void onPointDownCardRecycle(Card* card, platform::PointerEventData&) override {
        dragCalls.push_back("down " + card->code());
    }
    void onDragCardRecycle(Card* card, platform::PointerEventData&) override {
        dragCalls.push_back("drag " + card->code());
    }
    void onPointUpCardRecycle(Card* card, platform::PointerEventData&) override {
        dragCalls.push_back("up " + card->code());
    }
    int getPositionInHand() override { return dropPosition; }
};

// The computer's seat: it records what it was asked to say.
class ComputerRuleSeat : public RuleSeat, public ComputerSpeech {
  public:
    std::vector<std::string> said;
    void textGoingGin() override { said.push_back("Going Gin"); }
    void textKnocking() override { said.push_back("Knocking"); }
};

// The points display: records each reckoning and finishes at once, or when the test says.
class PointsDisplayDouble : public platform::Component, public PanelTextShowPoint {
  public:
    struct Shown {
        int playerPoint, compPoint;
        std::string typeWin;
        int bonus;
        bool isPlayerWin;
    };
    std::vector<Shown> shown;
    bool finishAtOnce = true;
    void setValue(int playerPoint, int compPoint, const std::string& typeWin, int bonus,
                  bool isPlayerWin) override {
        shown.push_back({playerPoint, compPoint, typeWin, bonus, isPlayerWin});
        if (finishAtOnce) finish();
    }
    void finish() {
        gameObject()->setActive(false);
        if (auto done = OnShowPointDone) done();
    }
};

class RoundPanelDouble : public platform::Component, public PanelEndRound {
  public:
    struct Row {
        int playerPoint, compPoint, totalPlayerPoint, totalCompPoint;
        bool isTie;
        bool humanFirst;
    };
    std::vector<Row> rows;
    int refreshes = 0;
    platform::Ref<BasePlayer> human;
    void addNewReslut(BasePlayer& player, BasePlayer&, int playerPoint, int compPoint, int totalPlayerPoint,
                      int totalCompPoint, bool isTie) override {
        rows.push_back(
            {playerPoint, compPoint, totalPlayerPoint, totalCompPoint, isTie, &player == human.get()});
    }
    void refresh() override {
        ++refreshes;
        rows.clear();
    }
    // The player taps Continue: the panel starts the next round.
    void pressContinue() {
        if (auto handler = OnClickContinue) handler();
        BaseGameRule::Instance()->startGame(false);
    }
};

class MatchPanelDouble : public platform::Component, public PanelWinClose {
  public:
    struct Shown {
        int playerPoint, compPoint, currentCoin, totalCoin;
        bool humanFirst;
    };
    std::vector<Shown> shown;
    platform::Ref<BasePlayer> human;
    void setData(BasePlayer& player, BasePlayer&, int playerPoint, int compPoint, int currentCoin,
                 int totalCoin) override {
        shown.push_back({playerPoint, compPoint, currentCoin, totalCoin, &player == human.get()});
    }
    // The player taps New Game: the panel starts a new match.
    void pressNewGame() {
        if (auto handler = OnClickNewGame) handler();
        gameObject()->setActive(false);
        BaseGameRule::Instance()->startGame(true);
    }
};
