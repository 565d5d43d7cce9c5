#pragma once

#include <functional>

#include "support/MyReactionParameter.h"

namespace MyClasses::CoReaction {

// One test of a reaction: its parameter's value compared with a fixed value. The controller binds the
// compared function (the parameter's IsPass) when the reaction is added; until then it has none.
class MyReactionCondition {
  public:
    using Function = std::function<bool(EComparedType, const MyReactionValue&)>;

    MyReactionCondition(int parameterID, EComparedType comparedType, MyReactionValue comparedValue)
        : mParameterID(parameterID), mComparedType(comparedType), mComparedValue(std::move(comparedValue)) {}

    int ParameterID() const { return mParameterID; }
    EComparedType ComparedType() const { return mComparedType; }
    const MyReactionValue& ComparedValue() const { return mComparedValue; }
    const Function& ComparedFunction() const { return mComparedFunction; }
    void SetComparedFunction(Function function) { mComparedFunction = std::move(function); }

    // An unbound condition (its parameter was missing, or it came after the reaction was added) does
    // not pass.
    bool IsPass() const { return mComparedFunction && mComparedFunction(mComparedType, mComparedValue); }

  private:
    int mParameterID;
    EComparedType mComparedType;
    MyReactionValue mComparedValue;
    Function mComparedFunction;
};

}  // namespace MyClasses::CoReaction
