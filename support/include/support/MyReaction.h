#pragma once

#include <functional>
#include <vector>

#include "support/MyReactionCondition.h"

namespace MyClasses::CoReaction {

// An action that runs every frame while all of its conditions pass.
class MyReaction {
  public:
    virtual ~MyReaction() = default;

    const std::vector<MyReactionCondition>& ListCondition() const { return mListCondition; }
    std::vector<MyReactionCondition>& ListCondition() { return mListCondition; }
    bool IsActive() const { return mIsActive; }

    virtual void AddCondition(int parameterID, EComparedType conditionType, MyReactionValue comparedValue);
    // Every condition on that parameter.
    virtual void RemoveCondition(int parameterID);
    virtual void RemoveAllConditions();
    virtual void SetAction(std::function<void()> action);
    virtual void SetActive(bool isActive);
    // The action, when the reaction is active and has one.
    virtual void Run();
    // Active exactly when every condition passes (or there are none); the first failure settles it.
    virtual void CheckConditionsAndActive();

  private:
    std::vector<MyReactionCondition> mListCondition;
    std::function<void()> mAction;
    bool mIsActive = false;
};

}  // namespace MyClasses::CoReaction
