/*
 * Four kinds of parameter, each keeping its value in a variant and answering the comparisons that
 * reaction conditions ask for. SetValue stores the class's own type whatever it is given, which is
 * why the other methods can read mValue with std::get and no check. A value of another type is
 * never equal, and a comparison kind meant for another class fails.
 */
#include "support/MyReactionParameter.h"

#include <cmath>
#include <limits>

namespace MyClasses::CoReaction {

namespace {
// The type of the fallback selects the alternative looked for, and nothing is converted: an int 3
// given to a float parameter is stored as 0.0.
template <class T>
T valueOr(const MyReactionValue& value, T fallback) {
    const T* held = std::get_if<T>(&value);
    return held ? *held : fallback;
}
}  // namespace

// ---- float ----

MyReactionFloatParameter::MyReactionFloatParameter(const std::string& name,
                                                   const MyReactionValue& defaultValue) {
    SetName(name);
    // Has to run in the constructor so that mValue holds a float before anything reads it.
    SetValue(defaultValue);
    mType = EType::Float;
}

void MyReactionFloatParameter::SetValue(const MyReactionValue& value) {
    mValue = valueOr(value, 0.0f);
}

bool MyReactionFloatParameter::IsEqual(const MyReactionValue& comparedValue) const {
    const float* other = std::get_if<float>(&comparedValue);
    // The tolerance is the smallest positive float, so in practice values must be identical to
    // match; 1.0 and 1.001 count as different. NaN equals nothing, itself included.
    return other && std::fabs(std::get<float>(mValue) - *other) <= std::numeric_limits<float>::denorm_min();
}

bool MyReactionFloatParameter::IsPass(EComparedType comparedType,
                                      const MyReactionValue& comparedValue) const {
    const float* compared = std::get_if<float>(&comparedValue);
    if (!compared) return false;
    const float stored = std::get<float>(mValue);
    // Both comparisons are strict: a stored 5.0 is neither greater nor less than 5.0.
    switch (comparedType) {
        case EComparedType::FloatGreater:
            return stored > *compared;
        case EComparedType::FloatLess:
            return stored < *compared;
        default:
            return false;
    }
}

// ---- int ----

MyReactionIntParameter::MyReactionIntParameter(const std::string& name, const MyReactionValue& defaultValue) {
    SetName(name);
    SetValue(defaultValue);
    mType = EType::Int;
}

void MyReactionIntParameter::SetValue(const MyReactionValue& value) {
    mValue = valueOr(value, 0);
}

bool MyReactionIntParameter::IsEqual(const MyReactionValue& comparedValue) const {
    const int* other = std::get_if<int>(&comparedValue);
    return other && std::get<int>(mValue) == *other;
}

bool MyReactionIntParameter::IsPass(EComparedType comparedType, const MyReactionValue& comparedValue) const {
    const int* compared = std::get_if<int>(&comparedValue);
    // A value of another type fails every comparison, IntNotEqual included.
    if (!compared) return false;
    const int stored = std::get<int>(mValue);
    switch (comparedType) {
        case EComparedType::IntGreater:
            return stored > *compared;
        case EComparedType::IntLess:
            return stored < *compared;
        case EComparedType::IntEquals:
            return stored == *compared;
        case EComparedType::IntNotEqual:
            return stored != *compared;
        default:
            return false;
    }
}

// ---- bool ----

MyReactionBoolParameter::MyReactionBoolParameter(const std::string& name,
                                                 const MyReactionValue& defaultValue) {
    SetName(name);
    SetValue(defaultValue);
    mType = EType::Bool;
}

void MyReactionBoolParameter::SetValue(const MyReactionValue& value) {
    // Anything but a bool switches the parameter off, even an int 1.
    mValue = valueOr(value, false);
}

bool MyReactionBoolParameter::IsEqual(const MyReactionValue& comparedValue) const {
    const bool* other = std::get_if<bool>(&comparedValue);
    return other && std::get<bool>(mValue) == *other;
}

// The comparison kind alone says which state is expected, so the compared value is ignored.
bool MyReactionBoolParameter::IsPass(EComparedType comparedType, const MyReactionValue&) const {
    const bool stored = std::get<bool>(mValue);
    if (comparedType == EComparedType::BoolTrue) return stored;
    if (comparedType == EComparedType::BoolFalse) return !stored;
    return false;
}

// ---- trigger ----

MyReactionTriggerParameter::MyReactionTriggerParameter(const std::string& name,
                                                       const MyReactionValue& defaultValue) {
    SetName(name);
    SetValue(defaultValue);
    mType = EType::Trigger;
}

void MyReactionTriggerParameter::SetValue(const MyReactionValue& value) {
    mValue = valueOr(value, false);
}

bool MyReactionTriggerParameter::IsEqual(const MyReactionValue& comparedValue) const {
    const bool* other = std::get_if<bool>(&comparedValue);
    return other && std::get<bool>(mValue) == *other;
}

// Passes while the trigger is set; the controller's lateUpdate puts it back to false after the
// reactions have run.
bool MyReactionTriggerParameter::IsPass(EComparedType comparedType, const MyReactionValue&) const {
    return comparedType == EComparedType::Trigger && std::get<bool>(mValue);
}

}  // namespace MyClasses::CoReaction
