/*
 * Moves a widget with the pointer and puts it back when no slot has taken it. onBeginDrag
 * publishes the widget through Item() and records its parent, sibling index, position, scale and
 * size; onDrag places it from the pointer, the touch offset and the boundary; onEndDrag compares
 * its parent with the recorded one to decide whether to restore it. A slot signals that it took
 * the widget only by reparenting it, so the drop has to arrive before onEndDrag, which empties
 * Item() first.
 */
#include "MyTrellisDragHandler.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

using platform::GameObject;

namespace {

// The widget being dragged: one per world, never shared between worlds through a static.
struct DraggedItem {
    platform::Ref<GameObject> item;
};

// The centre's allowed range along one axis; a widget wider than the boundary is centred on it.
float clampAxis(float value, float centre, float boundarySize, float size, float ratio) {
    // Half the widget is kept inside each edge, with sizes scaled to screen pixels by ratio.
    // Centre 500, boundarySize 400, size 100 and ratio 2 give 500 - 400 + 100 = 200 up to 800.
    const float low = centre - boundarySize * ratio / 2 + size * ratio / 2;
    const float high = centre + boundarySize * ratio / 2 - size * ratio / 2;
    // std::clamp is undefined when low exceeds high, so the oversized case has to leave first.
    if (low > high) return centre;
    return std::clamp(value, low, high);
}

}  // namespace

GameObject* MyTrellisDragHandler::Item() {
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    auto* slot = world->findInstance<DraggedItem>();
    return slot ? slot->item.get() : nullptr;
}

void MyTrellisDragHandler::Item(GameObject* item) {
    if (platform::World* world = platform::World::current()) world->instance<DraggedItem>().item = item;
}

platform::CanvasGroup* MyTrellisDragHandler::Group() {
    if (!mCanvasGroup) mCanvasGroup = getComponent<platform::CanvasGroup>();
    // The widget must let touches through while dragged: one without a group gets one.
    if (!mCanvasGroup) mCanvasGroup = gameObject()->addComponent<platform::CanvasGroup>();
    return mCanvasGroup.get();
}

void MyTrellisDragHandler::onBeginDrag(platform::PointerEventData& event) {
    GameObject* widget = gameObject();
    // Published before the begin event is raised, so its listeners already find the widget through
    // Item().
    Item(widget);
    if (!mCanvasScaler)
        for (GameObject* at = widget->parent(); at && !mCanvasScaler; at = at->parent())
            mCanvasScaler = at->getComponent<platform::CanvasScaler>();
    // Reset on each drag: a scaler in another mode must leave the ratio at 1, not at a factor
    // stored earlier.
    mScreenCanvasRatio = {1, 1};
    // The scaler sizes both axes by one factor, so that factor is the ratio on both.
    if (mCanvasScaler &&
        mCanvasScaler->scaleMode() == platform::CanvasScaler::ScaleMode::ScaleWithScreenSize) {
        const float factor = mCanvasScaler->scaleFactorFor(platform::Screen::of(world()).size());
        mScreenCanvasRatio = {factor, factor};
    }
    // Otherwise the widget itself would catch the raycast and hide the slot beneath it.
    Group()->blocksRaycasts = false;
    mOnEventPointerBeginDrag(event);
    // Recorded after the begin event, so changes made by its listeners count as the state to
    // restore, and before the reparenting below, so the parent kept is not the dragging one.
    mOriginalParent = widget->parent();
    mOriginalPosition = widget->position();
    mOriginalScale = widget->localScale();
    mOriginalSizeDelta = widget->sizeDelta();
    mOriginalIndex = widget->siblingIndex();
    const platform::Vec3 position = widget->position();
    // From the pointer to the widget's position, added back on each move so the widget does not
    // jump: at x 120 grabbed at 100 it keeps 20, and a pointer at 150 puts it at 170.
    mTouchOffsetDistance = {position.x - event.position.x, position.y - event.position.y, 0};
    if (mParentObjectForDragging) widget->setParent(mParentObjectForDragging.get(), true);
}

void MyTrellisDragHandler::onDrag(platform::PointerEventData& event) {
    mIsDragging = true;
    GameObject* widget = gameObject();
    platform::Vec3 position{event.position.x, event.position.y, widget->position().z};
    if (mIsApplyTouchOffset) {
        position.x += mTouchOffsetDistance.x;
        position.y += mTouchOffsetDistance.y;
    }
    if (GameObject* boundary = mBoundary.get()) {
        const platform::Vec3 centre = boundary->position();
        const platform::Vec2 area = boundary->size();
        const platform::Vec2 size = widget->size();
        position.x = clampAxis(position.x, centre.x, area.x, size.x, mScreenCanvasRatio.x);
        position.y = clampAxis(position.y, centre.y, area.y, size.y, mScreenCanvasRatio.y);
    }
    widget->setPosition(position);
}

void MyTrellisDragHandler::RestoreWhenNotTaken() {
    GameObject* widget = gameObject();
    GameObject* parent = widget->parent();
    // Still under the old parent or the dragging parent means that no slot took it.
    const bool isTaken = parent != mOriginalParent.get() &&
                         !(mParentObjectForDragging && parent == mParentObjectForDragging.get());
    if (isTaken || !mOriginalParent) return;
    // It stays where it was let go, even when the dragging parent is placed unlike the old one.
    widget->setParent(mOriginalParent.get(), true);
    widget->setSiblingIndex(mOriginalIndex);
    if (mIsResetPositionAfterDragging) widget->setPosition(mOriginalPosition);
    // Written after setParent, so the recorded values override whatever the reparenting changed.
    widget->setLocalScale(mOriginalScale);
    widget->setSizeDelta(mOriginalSizeDelta);
}

void MyTrellisDragHandler::onEndDrag(platform::PointerEventData& event) {
    Item(nullptr);
    mIsDragging = false;
    Group()->blocksRaycasts = true;
    // Restored before the end event, so its listeners see the widget in its final place.
    RestoreWhenNotTaken();
    mOnEventPointerEndDrag(event);
}

void MyTrellisDragHandler::Cancel() {
    if (!Item()) return;
    Group()->blocksRaycasts = true;
    RestoreWhenNotTaken();
}

void MyTrellisDragHandler::Abandon() {
    // Makes a second call, or one on an idle widget, do nothing, and leaves another widget's drag
    // alone.
    if (Item() != gameObject()) return;
    // Its end never comes: no slot may take a widget that is gone.
    Item(nullptr);
    mIsDragging = false;
    // Uses the cached group, since Group() could add a component to an object that is being
    // destroyed.
    if (mCanvasGroup) mCanvasGroup->blocksRaycasts = true;
}

void MyTrellisDragHandler::onDisable() {
    Abandon();
}

void MyTrellisDragHandler::onDestroy() {
    Abandon();
}

void MyTrellisDragHandler::visitFields(platform::FieldVisitor& fields) {
    fields.field("mBoundary", mBoundary);
    fields.field("mParentObjectForDragging", mParentObjectForDragging);
    fields.field("mIsApplyTouchOffset", mIsApplyTouchOffset);
    fields.field("mIsResetPositionAfterDragging", mIsResetPositionAfterDragging);
    fields.field("mIsAlwaysRefindCanvasScaler", mIsAlwaysRefindCanvasScaler);
}
