#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {

// The active, enabled components of one object that implement a handler kind, as handles: a handler
// may destroy or deactivate others while the list is being served.
template <class Handler>
std::vector<Ref<Component>> handlersOn(const GameObject* object) {
    std::vector<Ref<Component>> result;
    if (!object) return result;
    for (const auto& component : object->components())
        if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled())
            result.emplace_back(component.get());
    return result;
}

// The object itself or its nearest ancestor that handles this kind, or nullptr (event bubbling).
template <class Handler>
GameObject* nearestHandler(GameObject* from) {
    for (GameObject* at = from; at; at = at->parent())
        if (!handlersOn<Handler>(at).empty()) return at;
    return nullptr;
}

// Calls every handler of this kind on the object; true when there was one.
template <class Handler, class Call>
bool sendTo(GameObject* target, Call&& call) {
    auto handlers = handlersOn<Handler>(target);
    for (const Ref<Component>& component : handlers)
        if (component && component->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(component.get()));
    return !handlers.empty();
}

}  // namespace platform
