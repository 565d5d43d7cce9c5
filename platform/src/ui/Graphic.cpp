/*
 * Works out the colour a graphic is drawn with and whether it takes touches, combining its own
 * settings with the enabled CanvasGroups on it and its ancestors. The tint needs no update per
 * frame: crossFadeTint stores the two colours, start time and duration, and tint computes the
 * blend from world time whenever it is asked.
 */
#include "platform/ui/Graphic.h"

#include "platform/Fields.h"
#include "platform/World.h"

namespace platform {

// Nested groups multiply: a colour alpha of 0.8 under two groups of 0.5 gives 0.2.
float Graphic::effectiveAlpha() const {
    float alpha = color.a;
    for (const GameObject* at = gameObject(); at; at = at->parent())
        for (const CanvasGroup* group : at->getComponents<CanvasGroup>())
            if (group->enabled()) alpha *= group->alpha;
    return alpha;
}

bool Graphic::catchesTouches() const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    for (const GameObject* at = gameObject(); at; at = at->parent())
        for (const CanvasGroup* group : at->getComponents<CanvasGroup>())
            if (group->enabled() && !group->blocksRaycasts) return false;
    return true;
}

Color Graphic::tint() const {
    if (mTintDuration <= 0) return mTintTo;
    float t = static_cast<float>((world().time().time - mTintStart) / mTintDuration);
    if (t >= 1) return mTintTo;
    if (t <= 0) return mTintFrom;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(mTintFrom.r, mTintTo.r), mix(mTintFrom.g, mTintTo.g), mix(mTintFrom.b, mTintTo.b),
            mix(mTintFrom.a, mTintTo.a)};
}

void Graphic::crossFadeTint(Color target, float duration) {
    // This must come before the other fields change, as tint reads them; a fade that interrupts
    // another then starts from the colour on show, without a jump.
    mTintFrom = tint();
    mTintTo = target;
    mTintStart = world().time().time;
    mTintDuration = duration;
}

Color Graphic::drawColor() const {
    Color shade = tint();
    return {color.r * shade.r, color.g * shade.g, color.b * shade.b, effectiveAlpha() * shade.a};
}

void Graphic::visitFields(FieldVisitor& fields) {
    fields.field("color", color);
    fields.field("raycastTarget", raycastTarget);
    fields.field("effect", effect, DrawEffect::None, DrawEffect::AlphaMask);
}

void CanvasGroup::visitFields(FieldVisitor& fields) {
    fields.field("alpha", alpha, 0.0f, 1.0f);
    fields.field("interactable", interactable);
    fields.field("blocksRaycasts", blocksRaycasts);
}

}  // namespace platform
