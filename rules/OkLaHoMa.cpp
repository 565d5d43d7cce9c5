#include "OkLaHoMa.h"

#include <string>

void OkLaHoMa::startGame(bool isResetPoint) {
    BaseGameRule::startGame(isResetPoint);
    onUpCardTurned();
}

void OkLaHoMa::onUpCardTurned() {
    if (!mFirstCard) return;
    // Set before either seat can act: the first decision of the round comes later.
    KnockPoint = mFirstCard->_CardValue;
    if (mTxtToKnockOklahoma) mTxtToKnockOklahoma->text = "To knock: " + std::to_string(KnockPoint);
    const bool spade = mFirstCard->_CardType == CardType::SPADE;
    mRatePoint = spade ? 2 : 1;
    if (platform::GameObject* text = mTxtX2Point.get()) text->setActive(spade);
}
