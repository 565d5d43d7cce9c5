#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "support/MyPool.h"
#include "support/MyVesselSingleton.h"

// Recycles objects cloned from templates in the resources, one pool per template path. Its object
// survives level loads and holds, per path, an object named after the path with "Free" and
// "Occupied" below it.
//
// Reuse: Use(path) hands out a returned object made exactly like a fresh clone (every template field,
// name, flag and placement, and MyPoolable::OnPoolReuse for state outside the fields), so a caller
// that returns what it took keeps the object count flat. Use(path, true) always clones.
class MyPoolManager : public platform::Component, public MyVesselSingleton<MyPoolManager> {
  public:
    static MyPoolManager* Instance();

    platform::GameObject* Use(const std::string& path, bool isForceCreate = false);
    // Objects that came from no pool are left where they are.
    void Return(platform::GameObject* object);

    MyPool* GetPool(std::string_view path) const;

  private:
    MyPool& poolFor(const std::string& path);

    std::map<std::string, std::unique_ptr<MyPool>, std::less<>> mDictPooler;
};
