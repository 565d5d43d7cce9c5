/*
 * Answers what size an object wants and whether it stays out of its parent's layout. Both
 * questions go first to the running LayoutPass, which has already gathered the object's sources,
 * and fall back to scanning the enabled components when no pass runs or the object is not in its
 * tree.
 */
#include "platform/ui/LayoutElement.h"

#include <vector>

#include "LayoutPass.h"
#include "platform/Fields.h"

namespace platform {

LayoutSizes layoutSizes(const GameObject& object, int axis) {
    LayoutSizes known;
    if (LayoutPass* pass = LayoutPass::active(); pass && pass->sizes(object, axis, known)) return known;
    std::vector<LayoutSource*> sources;
    for (auto& component : object.components()) {
        auto* source = dynamic_cast<LayoutSource*>(component.get());
        if (source && component->isActiveAndEnabled()) sources.push_back(source);
    }
    return combineSizes(sources.data(), static_cast<int>(sources.size()), axis);
}

bool ignoresLayout(const GameObject& object) {
    bool known = false;
    if (LayoutPass* pass = LayoutPass::active(); pass && pass->ignoresLayout(object, known)) return known;
    for (auto& component : object.components()) {
        auto* source = dynamic_cast<LayoutSource*>(component.get());
        // One enabled source asking to be left out is enough, whatever the others say.
        if (source && component->isActiveAndEnabled() && source->ignoresLayout()) return true;
    }
    return false;
}

void LayoutElement::visitFields(FieldVisitor& fields) {
    fields.field("ignoreLayout", ignoreLayout);
    fields.field("minWidth", minWidth);
    fields.field("minHeight", minHeight);
    fields.field("preferredWidth", preferredWidth);
    fields.field("preferredHeight", preferredHeight);
    fields.field("flexibleWidth", flexibleWidth);
    fields.field("flexibleHeight", flexibleHeight);
}

}  // namespace platform
