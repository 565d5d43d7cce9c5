#pragma once

#include "platform/Component.h"

namespace platform {

// What a component says about the size its object would like along one axis. -1 means no opinion.
class LayoutSource {
  public:
    virtual ~LayoutSource() = default;
    // Runs once per axis in every layout pass, children before parents, before any size is read.
    virtual void calculateLayoutInput(int /*axis*/) {}
    virtual float minSize(int /*axis*/) const { return -1; }
    virtual float preferredSize(int /*axis*/) const { return -1; }
    virtual float flexibleSize(int /*axis*/) const { return -1; }
    // A source of higher priority overrides the others wherever it has an opinion.
    virtual int layoutPriority() const { return 0; }
    // The object asks the group above to leave it out.
    virtual bool ignoresLayout() const { return false; }
};

struct LayoutSizes {
    float min = 0;
    float preferred = 0;  // never below min
    float flexible = 0;   // share of the space left over once everyone has their preferred size
};

// The sizes an object's sources give together: for each value the highest priority with an opinion wins,
// and among equals the largest value.
LayoutSizes layoutSizes(const GameObject& object, int axis);

// Whether a layout group should leave this child out (and leave it where it is).
bool ignoresLayout(const GameObject& object);

// Overrides the sizes the object's other components report; a list row's height, a toast's width limit.
class LayoutElement : public Component, public LayoutSource {
  public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    // Back to automatic: the object's other components decide again.
    void resetPreferredWidth() { preferredWidth = -1; }
    void resetPreferredHeight() { preferredHeight = -1; }

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return 1; }
    bool ignoresLayout() const override { return ignoreLayout; }

    void visitFields(FieldVisitor& fields) override;
};

}  // namespace platform
