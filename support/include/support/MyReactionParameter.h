#pragma once

#include <string>
#include <variant>

namespace MyClasses::CoReaction {

// A parameter's value: none, a float, an int or a bool. Held tagged, so a value of the wrong kind is
// told apart from a right one (and is stored as zero or false).
using MyReactionValue = std::variant<std::monostate, float, int, bool>;

enum class EComparedType {
    FloatGreater = 0,
    FloatLess = 1,
    IntGreater = 2,
    IntLess = 3,
    IntEquals = 4,
    IntNotEqual = 5,
    BoolTrue = 6,
    BoolFalse = 7,
    Trigger = 8,
};

// A named, typed value that conditions compare against. The base stores nothing and passes nothing;
// each kind below stores its own type.
class MyReactionParameter {
  public:
    enum class EType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    virtual ~MyReactionParameter() = default;

    EType Type() const { return mType; }
    const std::string& Name() const { return mName; }
    const MyReactionValue& Value() const { return mValue; }
    void SetName(const std::string* name) { mName = name ? *name : std::string(); }
    void SetName(const std::string& name) { mName = name; }

    virtual void SetValue(const MyReactionValue& value) { (void)value; }
    virtual bool IsEqual(const MyReactionValue& comparedValue) const {
        (void)comparedValue;
        return false;
    }
    virtual bool IsPass(EComparedType comparedType, const MyReactionValue& comparedValue) const {
        (void)comparedType;
        (void)comparedValue;
        return false;
    }

  protected:
    MyReactionParameter() = default;

    EType mType = EType::Float;
    std::string mName;
    MyReactionValue mValue;
};

class MyReactionFloatParameter : public MyReactionParameter {
  public:
    MyReactionFloatParameter(const std::string& name, const MyReactionValue& defaultValue);
    void SetValue(const MyReactionValue& value) override;
    // Equal within the smallest positive float.
    bool IsEqual(const MyReactionValue& comparedValue) const override;
    bool IsPass(EComparedType comparedType, const MyReactionValue& comparedValue) const override;
};

class MyReactionIntParameter : public MyReactionParameter {
  public:
    MyReactionIntParameter(const std::string& name, const MyReactionValue& defaultValue);
    void SetValue(const MyReactionValue& value) override;
    bool IsEqual(const MyReactionValue& comparedValue) const override;
    bool IsPass(EComparedType comparedType, const MyReactionValue& comparedValue) const override;
};

class MyReactionBoolParameter : public MyReactionParameter {
  public:
    MyReactionBoolParameter(const std::string& name, const MyReactionValue& defaultValue);
    void SetValue(const MyReactionValue& value) override;
    bool IsEqual(const MyReactionValue& comparedValue) const override;
    // The compared value is not used: BoolTrue and BoolFalse test the stored value.
    bool IsPass(EComparedType comparedType, const MyReactionValue& comparedValue) const override;
};

// A bool that the controller sets back to false after the frame it was set in.
class MyReactionTriggerParameter : public MyReactionParameter {
  public:
    MyReactionTriggerParameter(const std::string& name, const MyReactionValue& defaultValue);
    void SetValue(const MyReactionValue& value) override;
    bool IsEqual(const MyReactionValue& comparedValue) const override;
    bool IsPass(EComparedType comparedType, const MyReactionValue& comparedValue) const override;
};

}  // namespace MyClasses::CoReaction
