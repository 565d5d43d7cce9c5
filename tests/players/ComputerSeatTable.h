#pragma once

// The game screen's table, its seats laid out by their templates, with the real computer's seat against
// the human's rule seat.
#include <functional>
#include <vector>

#include "AIMessage.h"
#include "Computer.h"
#include "PlayersComponents.h"
#include "RoundFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The real computer's seat, noting how long each decision took in game time.
class TimedComputer : public Computer {
  public:
    std::vector<double> pauses;     // from a turn phase's start to the seat's answer
    std::vector<double> endDelays;  // from the discard phase's start to an end-of-round request

    void inFirstTurn(std::function<void(bool)> callback) override {
        askedAt = now();
        Computer::inFirstTurn(std::move(callback));
    }
    void inTurnChooseCard() override {
        askedAt = now();
        Computer::inTurnChooseCard();
    }
    void inTurnRemoveCard() override {
        askedAt = now();
        Computer::inTurnRemoveCard();
    }
    void onClickPass() override {
        answered(pauses);
        Computer::onClickPass();
    }
    AIMessage* speech() const { return dynamic_cast<AIMessage*>(mAIMessController.get()); }

  protected:
    void awake() override {
        Computer::awake();
        // Noted before the controller's own handlers run, which may start the next phase.
        OnRequestCardOnBoard.add([this] { answered(pauses); });
        OnRequestCardRecycle.add([this] { answered(pauses); });
        OnRemoveCard.add([this](Card*) { answered(pauses); });
        OnRequestEndGame.add([this] { answered(endDelays); });
    }

  private:
    double askedAt = -1;
    double now() const { return world().time().time; }
    void answered(std::vector<double>& into) {
        if (askedAt >= 0) into.push_back(now() - askedAt);
        askedAt = -1;
    }
};

// A seat's place gets the bubble ("imgMessBox" with its text) and the ring ("imgOutlinePlayer").
inline void dressSeatPlace(platform::World& world, platform::GameObject* place) {
    platform::GameObject* box = world.createObject("imgMessBox", place);
    auto* text = world.createObject("txtMess", box)->addComponent<platform::Text>();
    box->addComponent<AIMessage>()->mTextMess = text;
    box->setActive(false);
    world.createObject("imgOutlinePlayer", place)->addComponent<platform::Image>();
}

// The seats' classes are known before the game screen's layout, which places the seat templates, is built.
struct PlayersRegistered {
    PlayersRegistered() { registerPlayersComponents(); }
};

struct ComputerTable : PlayersRegistered, RoundTableOf<TimedComputer> {
    explicit ComputerTable(GameType type, std::uint64_t seed = 0x5EED)
        : RoundTableOf<TimedComputer>(type, seed) {}
};
