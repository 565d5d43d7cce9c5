#include "support/MyPoolTemplate.h"

#include "platform/World.h"
#include "support/MyPooledObject.h"

MyPoolTemplate::MyPoolTemplate(const nlohmann::json& tree) : mTree(tree) {}

bool MyPoolTemplate::Restore(platform::GameObject* object) const {
    if (!object) return false;
    // The pool marker belongs to the pool, which keeps its state itself.
    auto isMarker = [](const platform::Component& component) {
        return dynamic_cast<const MyPooledObject*>(&component) != nullptr;
    };
    return object->world().restoreTree(object, mTree, isMarker);
}
