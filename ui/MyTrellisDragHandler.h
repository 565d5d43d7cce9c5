#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class CanvasScaler;
}

// Lets a widget be dragged with the pointer and dropped into a slot (MyTrellisDropHandler). While it is
// dragged it lets touches through, so the slot under the pointer gets the drop; the one widget being
// dragged is `Item`, which is how a slot learns what it was given. Released outside every slot, it goes
// back under its old parent where it was released (or where it started, with the reset flag), with its
// old scale and size. A boundary keeps it inside a rectangle, in screen pixels.
class MyTrellisDragHandler : public platform::Component,
                             public platform::BeginDragHandler,
                             public platform::DragHandler,
                             public platform::EndDragHandler {
  public:
    using PointerEvent = platform::Event<platform::PointerEventData&>;

    // The object being dragged in the current world, or none.
    static platform::GameObject* Item();
    static void Item(platform::GameObject* item);

    platform::GameObject* Boundary() const { return mBoundary.get(); }
    void Boundary(platform::GameObject* boundary) { mBoundary = boundary; }
    platform::GameObject* ParentOjectWhenDragging() const { return mParentObjectForDragging.get(); }
    void ParentOjectWhenDragging(platform::GameObject* parent) { mParentObjectForDragging = parent; }
    bool IsApplyTouchOffset() const { return mIsApplyTouchOffset; }
    void IsApplyTouchOffset(bool isApply) { mIsApplyTouchOffset = isApply; }
    bool IsResetPositionAfterDragging() const { return mIsResetPositionAfterDragging; }
    void IsResetPositionAfterDragging(bool isReset) { mIsResetPositionAfterDragging = isReset; }
    bool IsAlwaysRefindCanvasScaler() const { return mIsAlwaysRefindCanvasScaler; }
    void IsAlwaysRefindCanvasScaler(bool isRefind) { mIsAlwaysRefindCanvasScaler = isRefind; }
    bool IsDragging() const { return mIsDragging; }
    void IsDragging(bool isDragging) { mIsDragging = isDragging; }
    platform::GameObject* RectTransform() const { return gameObject(); }

    PointerEvent& OnEventPointerBeginDrag() { return mOnEventPointerBeginDrag; }
    PointerEvent& OnEventPointerEndDrag() { return mOnEventPointerEndDrag; }

    void onBeginDrag(platform::PointerEventData& event) override;
    void onDrag(platform::PointerEventData& event) override;
    void onEndDrag(platform::PointerEventData& event) override;
    // Puts the widget back as a release outside every slot would, without ending the drag.
    void Cancel();

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void onDisable() override;
    void onDestroy() override;

  private:
    platform::CanvasGroup* Group();
    // Back under the old parent, at its old place among the siblings, with its old scale and size.
    void RestoreWhenNotTaken();
    // Ends a drag its widget can no longer finish (switched off or destroyed mid-drag).
    void Abandon();

    platform::Ref<platform::GameObject> mBoundary;
    platform::Ref<platform::GameObject> mParentObjectForDragging;
    bool mIsApplyTouchOffset = true;
    bool mIsResetPositionAfterDragging = false;
    bool mIsAlwaysRefindCanvasScaler = false;
    platform::Ref<platform::CanvasScaler> mCanvasScaler;
    platform::Ref<platform::CanvasGroup> mCanvasGroup;
    platform::Ref<platform::GameObject> mOriginalParent;
    platform::Vec3 mOriginalPosition;
    platform::Vec3 mOriginalScale;
    platform::Vec2 mOriginalSizeDelta;
    int mOriginalIndex = 0;
    platform::Vec3 mTouchOffsetDistance;
    platform::Vec2 mScreenCanvasRatio{1, 1};
    bool mIsDragging = false;
    PointerEvent mOnEventPointerBeginDrag;
    PointerEvent mOnEventPointerEndDrag;
};
