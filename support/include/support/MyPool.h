#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "support/MyPoolTemplate.h"

// The objects cloned from one template (by resource path): free ones wait inactive under "Free",
// handed-out ones start under "Occupied". The pool never destroys what it handed out; objects that
// die elsewhere simply drop out of its lists.
class MyPool {
  public:
    MyPool(std::string path, platform::GameObject* rootFree, platform::GameObject* rootOccupied);

    const std::string& Name() const { return mPath; }
    const std::string& ObjectName() const { return mObjectName; }

    // A free object made fresh again (see MyPoolTemplate), or a new clone when none is free.
    // Handed out inactive; nullptr when the template is missing.
    platform::GameObject* Use();
    // Always a new clone, handed out inactive; nullptr (logged) when the template is missing.
    platform::GameObject* Create();
    void Return(platform::GameObject* object);

    bool HoldersAlive() const { return mFree && mOccupied; }
    platform::GameObject* FreeHolder() const { return mFree.get(); }
    platform::GameObject* OccupiedHolder() const { return mOccupied.get(); }
    size_t FreeCount();
    size_t OccupiedCount();
    bool IsFree(const platform::GameObject* object) const;
    bool IsOccupied(const platform::GameObject* object) const;

  private:
    bool makeFresh(platform::GameObject* object);
    void markAsPooled(platform::GameObject* object);
    void prune();

    std::string mPath;
    std::string mObjectName;
    std::shared_ptr<const nlohmann::json> mTemplate;
    std::unique_ptr<MyPoolTemplate> mFreshState;  // built on the first reuse
    platform::Ref<platform::GameObject> mFree;
    platform::Ref<platform::GameObject> mOccupied;
    std::vector<platform::Ref<platform::GameObject>> mListFreeObject;
    std::vector<platform::Ref<platform::GameObject>> mListOccupiedObject;
};
