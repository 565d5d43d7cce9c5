#pragma once

#include <functional>
#include <string>

class BasePlayer;

// The three panels the round controller hands a finished round to, as the controller sees them. Each
// is a component on its named object of the game screen ("pnlShowPoint", "pnlEndRound", "pnlWinLose");
// the controller shows and hides those objects and fills the handler slots before it hands over.

// The points display: the reckoning of one round, then OnShowPointDone.
class PanelTextShowPoint {
  public:
    virtual ~PanelTextShowPoint() = default;
    // typeWin: "Knock", "Undercut", "Gin", "Big Gin" or "Tie".
    virtual void setValue(int playerPoint, int compPoint, const std::string& typeWin, int bonus,
                          bool isPlayerWin) = 0;
    std::function<void()> OnShowPointDone;  // one handler; each round's replaces the last
};

// The round result panel with the match's history; the human's seat always comes first.
class PanelEndRound {
  public:
    virtual ~PanelEndRound() = default;
    virtual void addNewReslut(BasePlayer& player, BasePlayer& computer, int playerPoint, int compPoint,
                              int totalPlayerPoint, int totalCompPoint, bool isTie) = 0;
    // A new match: the history starts empty.
    virtual void refresh() = 0;
    std::function<void()> OnClickContinue;
    std::function<void()> OnClickQuit;
};

// The match result panel; currentCoin is the gold this match won, totalCoin the balance after it.
class PanelWinClose {
  public:
    virtual ~PanelWinClose() = default;
    virtual void setData(BasePlayer& player, BasePlayer& computer, int playerPoint, int compPoint,
                         int currentCoin, int totalCoin) = 0;
    std::function<void()> OnClickNewGame;
    std::function<void()> OnClickQuit;
};
