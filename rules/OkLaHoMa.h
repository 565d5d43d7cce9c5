#pragma once

#include "BaseGameRule.h"

// Oklahoma: the up-card's value is the round's knock limit, and a spade up-card doubles the deadwood
// points of the round.
class OkLaHoMa : public BaseGameRule {
  public:
    GameType gameType() const override { return GameType::OKLAHOMA; }
    void startGame(bool isResetPoint) override;

  protected:
    void onUpCardTurned() override;
};
