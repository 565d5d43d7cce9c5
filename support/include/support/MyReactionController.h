#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "support/MyReaction.h"
#include "support/MyReactionParameter.h"

namespace MyClasses::CoReaction {

// Runs actions while conditions on typed parameters hold. Code sets parameter values by ID; in the
// late update, after every ordinary update, the controller re-evaluates the reactions when a value
// changed, runs every active reaction, and sets the triggers back to false, so a reaction on a trigger
// runs once per setting. Parameters come first, then the reactions that test them.
class MyReactionController : public platform::Component {
  public:
    using EType = MyReactionParameter::EType;

    // Refused with a warning for an ID already present (the first stays) or an unknown type.
    void AddParameter(int parameterID, EType type, const std::string& name,
                      const MyReactionValue& defaultValue);
    // Binds the reaction's conditions to their parameters and appends it.
    void AddReaction(std::shared_ptr<MyReaction> reaction);

    void SetFloat(int parameterID, float newValue) { setParameterValue(parameterID, newValue); }
    void SetInt(int parameterID, int newValue) { setParameterValue(parameterID, newValue); }
    void SetBool(int parameterID, bool newValue) { setParameterValue(parameterID, newValue); }
    void SetTrigger(int parameterID) { setParameterValue(parameterID, true); }

    const std::map<int, std::unique_ptr<MyReactionParameter>>& DictionaryParameter() const {
        return mDictionaryParameter;
    }
    const std::vector<std::shared_ptr<MyReaction>>& ListReaction() const { return mListReaction; }

  protected:
    void lateUpdate(float deltaTime) override;

  private:
    void setParameterValue(int parameterID, const MyReactionValue& value);

    std::map<int, std::unique_ptr<MyReactionParameter>> mDictionaryParameter;
    std::vector<std::shared_ptr<MyReaction>> mListReaction;
    int mCountParameter = 0;
    int mCountReaction = 0;
    bool mIsHasParameterChange = false;
    bool mIsHasTriggerParameterChange = false;
};

}  // namespace MyClasses::CoReaction
