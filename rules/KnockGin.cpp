/*
 * Runs the shared set-up, then gives the game its fixed knock limit.
 */
#include "KnockGin.h"

#include "GamePlayConst.h"

void KnockGin::init(BasePlayer* player1, BasePlayer* player2, int finishPoint,
                    platform::GameObject* dummyOnBoard, platform::GameObject* dummyRecycle) {
    BaseGameRule::init(player1, player2, finishPoint, dummyOnBoard, dummyRecycle);
    // Set after the base call, so this value stands.
    KnockPoint = GamePlayConst::KNOCK_POINT;
}
