#include "platform/ui/Graphic.h"

#include "platform/Fields.h"

namespace platform {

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

void Graphic::visitFields(FieldVisitor& fields) {
    fields.field("color", color);
    fields.field("raycastTarget", raycastTarget);
    fields.field("effect", effect);
}

void CanvasGroup::visitFields(FieldVisitor& fields) {
    fields.field("alpha", alpha);
    fields.field("interactable", interactable);
    fields.field("blocksRaycasts", blocksRaycasts);
}

}  // namespace platform
