/*
 * Takes the widget published by MyTrellisDragHandler by reparenting it to this slot, centring it
 * and optionally fitting its size. The new parent tells the drag handler that the widget was
 * taken, and Item() checks it on each call to notice when the slot is free again.
 */
#include "MyTrellisDropHandler.h"

#include "MyTrellisDragHandler.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

using platform::GameObject;

GameObject* MyTrellisDropHandler::Item() {
    if (mItem && mItem->parent() != gameObject()) mItem = nullptr;
    return mItem.get();
}

void MyTrellisDropHandler::onDrop(platform::PointerEventData& event) {
    if (Item()) return;
    // Nothing is being dragged (a drop with no drag handler behind it): nothing to take.
    GameObject* dragged = MyTrellisDragHandler::Item();
    if (mIsEnable && dragged) {
        mItem = dragged;
        dragged->setParent(gameObject(), true);
        dragged->setLocalPosition({0, 0, 0});
        if (mIsAutoFitSize) {
            // Adding the difference works for stretched anchors too: 200 against 150 wide adds 50.
            const platform::Vec2 gap = gameObject()->size() - dragged->size();
            dragged->setSizeDelta(dragged->sizeDelta() + gap);
        }
    }
    mOnEventPointerDrop(event);
}

void MyTrellisDropHandler::visitFields(platform::FieldVisitor& fields) {
    fields.field("mIsEnable", mIsEnable);
    fields.field("mIsAutoFitSize", mIsAutoFitSize);
}
