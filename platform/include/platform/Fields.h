#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

// One function per component class lists its template fields; a reader fills them from a template and a
// writer copies them out (cloning a live object). References to objects travel as paths inside the tree.
class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, float& value) = 0;
    virtual void field(const char* name, double& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, Vec2& value) = 0;
    virtual void field(const char* name, Vec3& value) = 0;
    virtual void field(const char* name, Color& value) = 0;
    virtual void field(const char* name, std::vector<int>& value) = 0;
    virtual void field(const char* name, std::vector<float>& value) = 0;
    virtual void field(const char* name, std::vector<std::string>& value) = 0;
    virtual void field(const char* name, Ref<GameObject>& value) = 0;
    virtual void field(const char* name, std::vector<Ref<GameObject>>& value) = 0;
    // Structured data kept as it stands in the template (animation states); visitors may ignore it.
    virtual void field(const char* /*name*/, nlohmann::json& /*value*/) {}

    // A number with bounds: a template value outside min..max is refused (readers report it) and the
    // field keeps the value it has.
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) void field(const char* name, N& value,
                                                                             std::type_identity_t<N> min,
                                                                             std::type_identity_t<N> max) {
        N given = value;
        field(name, given);
        if (given == value) return;
        if (given >= min && given <= max)
            value = given;
        else
            refused(name, static_cast<double>(given), static_cast<double>(min), static_cast<double>(max));
    }

    // Enumerations are stored as their integer values and name their first and last value, so a number
    // that is none of them never becomes one.
    template <class E>
    requires std::is_enum_v<E>
    void field(const char* name, E& value, E first, E last) {
        int number = static_cast<int>(value);
        field(name, number, static_cast<int>(first), static_cast<int>(last));
        value = static_cast<E>(number);
    }

    // A reference to a component: stored as the path of its object; resolved to the first component of
    // that type there.
    template <class T>
    requires(!std::is_same_v<T, GameObject>) void field(const char* name, Ref<T>& value) {
        Ref<GameObject> object = value ? value->gameObject() : nullptr;
        Ref<T>* target = &value;
        referenceField(name, object, [target](GameObject* resolved) {
            *target = resolved ? resolved->getComponent<T>() : nullptr;
        });
    }

  protected:
    // A reader reports a number it did not take; writers change nothing, so they never get here.
    virtual void refused(const char* /*name*/, double /*value*/, double /*min*/, double /*max*/) {}

    // Readers resolve references after the whole tree exists and then call `assign`.
    virtual void referenceField(const char* name, Ref<GameObject>& object,
                                std::function<void(GameObject*)> assign) = 0;
};

}  // namespace platform
