#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"

// Puts a used clone back into the state of a fresh one (World::restoreTree), leaving the pool marker be.
class MyPoolTemplate {
  public:
    explicit MyPoolTemplate(const nlohmann::json& tree);

    // False (and the object untouched) when its objects or components no longer match the template,
    // for instance when code added a child; such an object cannot be made fresh and must be replaced.
    bool Restore(platform::GameObject* object) const;

  private:
    nlohmann::json mTree;
};
