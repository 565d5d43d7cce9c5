/*
 * Wires the close button once, at awake, to deactivate the panel.
 */
#include "PanelRoomLevel.h"

#include "platform/GameObject.h"
#include "support/MyUtilities.h"

void PanelRoomLevel::awake() {
    platform::GameObject* close = MyUtilities::FindObject(gameObject(), "btnClose");
    mBtnClose = close ? close->getComponent<MyTrellisButton>() : nullptr;
    if (mBtnClose)
        mBtnClose->OnEventPointerClick().add(
            [self = platform::Ref<PanelRoomLevel>(this)](platform::PointerEventData&) {
                // No token is kept to remove this handler, so it tests its reference to the panel
                // on each click.
                if (self) self->gameObject()->setActive(false);
            });
}
