#pragma once

#include "BaseGameRule.h"

// Straight Gin: no knocking, a round ends only by gin.
class StraightGin : public BaseGameRule {
  public:
    void init(BasePlayer* player1, BasePlayer* player2, int finishPoint, platform::GameObject* dummyOnBoard,
              platform::GameObject* dummyRecycle) override;
    GameType gameType() const override { return GameType::STRAIGHT_GIN; }
};
