/*
 * Ties an action to a list of conditions through an active flag. CheckConditionsAndActive sets the
 * flag from the conditions, and Run calls the action each time while the flag is set, so the check
 * has to come before the run.
 */
#include "support/MyReaction.h"

#include <algorithm>

namespace MyClasses::CoReaction {

void MyReaction::AddCondition(int parameterID, EComparedType conditionType, MyReactionValue comparedValue) {
    mListCondition.emplace_back(parameterID, conditionType, std::move(comparedValue));
}

void MyReaction::RemoveCondition(int parameterID) {
    std::erase_if(mListCondition, [&](const MyReactionCondition& condition) {
        return condition.ParameterID() == parameterID;
    });
}

void MyReaction::RemoveAllConditions() {
    mListCondition.clear();
}

void MyReaction::SetAction(std::function<void()> action) {
    mAction = std::move(action);
}

void MyReaction::SetActive(bool isActive) {
    mIsActive = isActive;
}

void MyReaction::Run() {
    if (mIsActive && mAction) mAction();
}

void MyReaction::CheckConditionsAndActive() {
    // With no conditions nothing can fail, and the reaction becomes active.
    for (const MyReactionCondition& condition : mListCondition) {
        if (!condition.IsPass()) {
            SetActive(false);
            return;
        }
    }
    SetActive(true);
}

}  // namespace MyClasses::CoReaction
