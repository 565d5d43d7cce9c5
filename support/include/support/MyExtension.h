#pragma once

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "support/MyUtilities.h"

// A few operations on scene objects, and list texts straight to the log.
class MyExtension {
  public:
    static platform::GameObject* GetFirstChild(const platform::GameObject* object) {
        return object && object->childCount() > 0 ? object->child(0) : nullptr;
    }
    static platform::GameObject* GetLastChild(const platform::GameObject* object) {
        return object && object->childCount() > 0 ? object->child(object->childCount() - 1) : nullptr;
    }
    // The object's component of that type, added when it has none; nullptr for no object.
    template <class T>
    static T* GetOrAddComponent(platform::GameObject* object) {
        if (!object) return nullptr;
        if (T* existing = object->getComponent<T>()) return existing;
        return object->addComponent<T>();
    }
    // Turns the object's position about the pivot (angles in degrees, as RotatePointAroundPivot).
    static void RotateAroundPivot(platform::GameObject* object, platform::Vec3 pivot,
                                  platform::Vec3 eulerDegrees) {
        if (object)
            object->setPosition(MyUtilities::RotatePointAroundPivot(object->position(), pivot, eulerDegrees));
    }

    template <class List>
    static void Log(const List& list) {
        platform::log::info(MyUtilities::ToString(list));
    }
    template <class List>
    static void LogWarning(const List& list) {
        platform::log::warning(MyUtilities::ToString(list));
    }
    template <class List>
    static void LogError(const List& list) {
        platform::log::error(MyUtilities::ToString(list));
    }
};
