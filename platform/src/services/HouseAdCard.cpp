/*
 * Runs an ad card from its presentation to its end. Time on screen is summed each update until
 * canClose permits closing and the button appears; a click then goes through close to end, which
 * tells the placement whether the ad was watched.
 */
#include "platform/services/HouseAdCard.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/services/AdPlacement.h"

namespace platform {

void HouseAdCard::visitFields(FieldVisitor& fields) {
    fields.field("closeDelay", closeDelay);
    fields.field("closeButton", closeButton);
}

void HouseAdCard::awake() {
    if (closeButton) closeButton->setActive(canClose());
}

void HouseAdCard::present(std::weak_ptr<AdPlacement> placement) {
    mPlacement = std::move(placement);
    mShownSeconds = 0;
    if (closeButton) closeButton->setActive(canClose());
}

void HouseAdCard::update(float deltaTime) {
    mShownSeconds += deltaTime;
    if (canClose() && closeButton && !closeButton->activeSelf()) closeButton->setActive(true);
}

void HouseAdCard::close() {
    if (!canClose() || mEnded) return;
    // The end is reported before the object is destroyed, so the end(false) from onDestroy finds
    // mEnded set and cannot replace the watched result.
    end(true);
    world().destroy(gameObject());
}

void HouseAdCard::onDestroy() {
    end(false);
}

void HouseAdCard::end(bool watched) {
    if (mEnded) return;
    mEnded = true;
    if (auto placement = mPlacement.lock()) placement->presentationEnded(watched);
}

void HouseAdCloseButton::onPointerClick(PointerEventData&) {
    if (auto* card = gameObject()->getComponentInParent<HouseAdCard>()) card->close();
}

}  // namespace platform
