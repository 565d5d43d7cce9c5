#pragma once

#include "BaseGameRule.h"

// Big Gin: no knocking; a seat whose eleven cards all meld keeps them and scores a big gin, and the
// defender never lays off.
class BigGin : public BaseGameRule {
  public:
    void init(BasePlayer* player1, BasePlayer* player2, int finishPoint, platform::GameObject* dummyOnBoard,
              platform::GameObject* dummyRecycle) override;
    GameType gameType() const override { return GameType::BIG_GIN; }
    void removeOddCard(BasePlayer& player) override;
    CardList checkMoveToPlayer(BasePlayer& player, BasePlayer& other) override;
};
