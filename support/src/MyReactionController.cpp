/*
 * Holds typed parameters and the reactions that depend on them. Parameters are added first, then
 * reactions, whose conditions are bound to the parameters at that moment. Setting a different
 * value marks a change; the next lateUpdate checks the reactions again and then runs the active
 * ones, and the run repeats on each update while they stay active. Triggers are put back to false
 * after the run.
 */
#include "support/MyReactionController.h"

#include "platform/Log.h"

namespace MyClasses::CoReaction {

namespace {
void warn(const char* method, const std::string& text) {
    platform::log::warning(platform::log::message("MyReactionController", method, text));
}
}  // namespace

void MyReactionController::AddParameter(int parameterID, EType type, const std::string& name,
                                        const MyReactionValue& defaultValue) {
    if (mDictionaryParameter.contains(parameterID)) {
        warn("AddParameter", "Duplicate parameterID=" + std::to_string(parameterID) + ".");
        return;
    }
    std::unique_ptr<MyReactionParameter> parameter;
    switch (type) {
        case EType::Float:
            parameter = std::make_unique<MyReactionFloatParameter>(name, defaultValue);
            break;
        case EType::Int:
            parameter = std::make_unique<MyReactionIntParameter>(name, defaultValue);
            break;
        case EType::Bool:
            parameter = std::make_unique<MyReactionBoolParameter>(name, defaultValue);
            break;
        case EType::Trigger:
            parameter = std::make_unique<MyReactionTriggerParameter>(name, defaultValue);
            break;
    }
    // A type outside the cases above matches nothing and leaves the pointer empty.
    if (!parameter) {
        warn("AddParameter", "Unknown parameter type=" + std::to_string(static_cast<int>(type)) + ".");
        return;
    }
    mDictionaryParameter.emplace(parameterID, std::move(parameter));
    mCountParameter = static_cast<int>(mDictionaryParameter.size());
}

void MyReactionController::AddReaction(std::shared_ptr<MyReaction> reaction) {
    if (mDictionaryParameter.empty()) {
        warn("AddReaction", "You must setup parameters first.");
        return;
    }
    if (!reaction) {
        warn("AddReaction", "Null reaction.");
        return;
    }
    // Conditions given to the reaction after this call are not bound here. An unknown id is
    // logged, and the reaction is added all the same.
    for (MyReactionCondition& condition : reaction->ListCondition()) {
        auto it = mDictionaryParameter.find(condition.ParameterID());
        if (it == mDictionaryParameter.end()) {
            warn("AddReaction", "Could not find parameterID=" + std::to_string(condition.ParameterID()));
            continue;
        }
        const MyReactionParameter* parameter = it->second.get();
        // The captured pointer stays valid as the dictionary grows, because the dictionary holds
        // owning pointers rather than the parameters themselves. The parameter must outlive the
        // checks of this reaction.
        condition.SetComparedFunction([parameter](EComparedType comparedType, const MyReactionValue& value) {
            return parameter->IsPass(comparedType, value);
        });
    }
    mListReaction.push_back(std::move(reaction));
    mCountReaction = static_cast<int>(mListReaction.size());
}

void MyReactionController::setParameterValue(int parameterID, const MyReactionValue& value) {
    auto it = mDictionaryParameter.find(parameterID);
    if (it == mDictionaryParameter.end()) {
        warn("_SetParameterValue", "Could not find parameterID=" + std::to_string(parameterID));
        return;
    }
    MyReactionParameter& parameter = *it->second;
    // Setting the same value again does not cause a new check.
    if (parameter.IsEqual(value)) return;
    parameter.SetValue(value);
    mIsHasParameterChange = true;
    if (parameter.Type() == EType::Trigger) mIsHasTriggerParameterChange = true;
}

void MyReactionController::lateUpdate(float) {
    // Each pass covers the reactions present when it begins: an action may add reactions.
    if (mIsHasParameterChange) {
        const std::vector<std::shared_ptr<MyReaction>> reactions = mListReaction;
        for (const auto& reaction : reactions)
            reaction->CheckConditionsAndActive();
        mIsHasParameterChange = false;
    }
    const std::vector<std::shared_ptr<MyReaction>> reactions = mListReaction;
    for (const auto& reaction : reactions)
        reaction->Run();
    // A trigger set before this update passes the check, has its reactions run and is cleared
    // here. Marking a change makes the next update check them again, now against false, so they
    // turn inactive before the run.
    if (mIsHasTriggerParameterChange) {
        for (auto& [id, parameter] : mDictionaryParameter)
            if (parameter->Type() == EType::Trigger) parameter->SetValue(false);
        mIsHasParameterChange = true;
        mIsHasTriggerParameterChange = false;
    }
}

}  // namespace MyClasses::CoReaction
