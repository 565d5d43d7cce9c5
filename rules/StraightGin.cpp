/*
 * Runs the shared set-up, then sets the knock limit to zero points of deadwood.
 */
#include "StraightGin.h"

void StraightGin::init(BasePlayer* player1, BasePlayer* player2, int finishPoint,
                       platform::GameObject* dummyOnBoard, platform::GameObject* dummyRecycle) {
    BaseGameRule::init(player1, player2, finishPoint, dummyOnBoard, dummyRecycle);
    KnockPoint = 0;
}
