#include "BigGin.h"

void BigGin::init(BasePlayer* player1, BasePlayer* player2, int finishPoint,
                  platform::GameObject* dummyOnBoard, platform::GameObject* dummyRecycle) {
    BaseGameRule::init(player1, player2, finishPoint, dummyOnBoard, dummyRecycle);
    KnockPoint = 0;
}

void BigGin::removeOddCard(BasePlayer& player) {
    // Eleven melded cards stay in the hand: that is the big gin.
    if (player.checkPoint(false) != 0) BaseGameRule::removeOddCard(player);
}

CardList BigGin::checkMoveToPlayer(BasePlayer&, BasePlayer&) {
    return {};
}
