#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/PointerEvents.h"

// A slot that takes a widget dragged onto it (see MyTrellisDragHandler): the widget moves under the slot,
// to its centre, and takes the slot's size unless told otherwise. A slot holds one widget; it is free
// again once that widget has been moved elsewhere. Every drop raises the slot's event, taken or not.
class MyTrellisDropHandler : public platform::Component, public platform::DropHandler {
  public:
    using PointerEvent = platform::Event<platform::PointerEventData&>;

    bool IsEnable() const { return mIsEnable; }
    void IsEnable(bool isEnable) { mIsEnable = isEnable; }
    bool IsAutoFitSize() const { return mIsAutoFitSize; }
    void IsAutoFitSize(bool isAutoFit) { mIsAutoFitSize = isAutoFit; }
    // The widget the slot holds, or none once it has left the slot.
    platform::GameObject* Item();

    PointerEvent& OnEventPointerDrop() { return mOnEventPointerDrop; }
    void onDrop(platform::PointerEventData& event) override;

    void visitFields(platform::FieldVisitor& fields) override;

  private:
    bool mIsEnable = true;
    bool mIsAutoFitSize = true;
    platform::Ref<platform::GameObject> mItem;
    PointerEvent mOnEventPointerDrop;
};
