#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"

// Puts a used clone back into the state of a fresh one: names, tags, layers, active flags and local
// placement of every object, the enabled flag of every component, and every template field, those
// the template leaves out at their class defaults. References are resolved inside the clone.
class MyPoolTemplate {
  public:
    explicit MyPoolTemplate(const nlohmann::json& tree);

    // False (and the object untouched) when its objects or components no longer match the template,
    // for instance when code added a child; such an object cannot be made fresh and must be replaced.
    bool Restore(platform::GameObject* object) const;

  private:
    nlohmann::json mPristine;  // the template with every component entry completed by class defaults
};
