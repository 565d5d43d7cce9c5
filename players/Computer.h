#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BasePlayer.h"
#include "CompInfo.h"
#include "ComputerSpeech.h"
#include "platform/Routine.h"

class AIMessage;

// The computer opponent's seat. It answers each turn phase after a short random pause, as if
// thinking: it takes the discard when that card lands in a meld or is lower than its worst deadwood
// card, knocks or goes gin at the first chance, and otherwise discards its highest-ranked deadwood
// card. Its hand lies face down in a straight row until the round is over. It also draws the
// opponent's name, avatar and gold.
class Computer : public BasePlayer, public ComputerSpeech {
  public:
    static constexpr float kMinPause = 1.5f;  // the thinking pause, seconds of game time
    static constexpr float kMaxPause = 3.0f;
    static constexpr float kCountdownSeconds = 10.0f;

    std::vector<CompInfo> mListComp;  // the ten identities, built when the seat first starts

    // The opponent ignores touches.
    void onPointerClick(platform::PointerEventData&) override {}
    void onPointerDown(platform::PointerEventData&) override {}
    void onDrag(platform::PointerEventData&) override {}
    void onPointerUp(platform::PointerEventData&) override {}

    void inFirstTurn(std::function<void(bool)> callbackFirstTurnIsPass) override;
    void inTurnChooseCard() override;
    void inTurnRemoveCard() override;
    void receiveCard(Card* card, int position) override;
    void showCardEndGame() override;

    void textGoingGin() override;
    void textKnocking() override;

    // True when the opponent wants `candidate`: it lands in a meld of the hand with it, or its value is
    // strictly below the highest-ranked deadwood card's.
    bool shouldIChooseRecycle(Card* candidate);
    void initInfoComputer();

  protected:
    void start() override;
    void onEnable() override;
    void setPositionByIndex(Card* card, int index, float time) override;

  private:
    AIMessage* bubble() const;
    void say(const std::string& message) const;
    float thinkingPause();

    platform::Routine WaitPass();
    platform::Routine WaitChooseCard();
    platform::Routine WaitRemoveCard();
    platform::Routine CountdownEffect();
    platform::Routine delaySetPosition();
};
