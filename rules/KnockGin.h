#pragma once

#include "BaseGameRule.h"

// Gin with knocking: a seat may end the round with up to 10 points of deadwood.
class KnockGin : public BaseGameRule {
  public:
    void init(BasePlayer* player1, BasePlayer* player2, int finishPoint, platform::GameObject* dummyOnBoard,
              platform::GameObject* dummyRecycle) override;
    GameType gameType() const override { return GameType::KNOCK_GIN; }
};
