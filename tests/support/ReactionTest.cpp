/*
 * Drives a controller that holds typed parameters by id and reactions made of conditions on them.
 * Setting a parameter to a different value calls for an evaluation in the next frame, which
 * decides which reactions are active; active ones then run their action in every frame, even when
 * nothing more changes. The fixture's frame() steps the world once and returns the names logged by
 * the actions, so each expectation covers a single frame. Conditions are bound to parameters when
 * a reaction is added, so parameters must be added first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"
#include "support/MyReactionController.h"

using namespace MyClasses::CoReaction;
using platform::LogLevel;
using EType = MyReactionParameter::EType;

namespace {

// Unscoped, so the names convert to the plain int ids the controller takes. The numbers reappear
// in the warnings: parameterID=2 is kLives.
enum Parameter { kSpeed = 1, kLives = 2, kGrounded = 3, kJump = 4 };

// A controller with one parameter of each kind, and a log of the actions run in each frame.
struct Reactions : ::testing::Test {
    // Members are initialised in this order, and the controller is created from world, so world
    // must stay above it. The pointer does not own the component.
    platform::World world;
    platform::LogCapture capture;
    MyReactionController* controller = world.createObject("Reactions")->addComponent<MyReactionController>();
    std::vector<std::string> ran;

    // These starting values matter to the tests: setting one of them again is no change. Adding
    // parameters does not by itself cause an evaluation.
    void SetUp() override {
        controller->AddParameter(kSpeed, EType::Float, "speed", 0.0f);
        controller->AddParameter(kLives, EType::Int, "lives", 3);
        controller->AddParameter(kGrounded, EType::Bool, "grounded", true);
        controller->AddParameter(kJump, EType::Trigger, "jump", false);
    }
    std::shared_ptr<MyReaction> reaction(const std::string& name) {
        auto made = std::make_shared<MyReaction>();
        // The name is copied because the action runs long after this call returns. The fixture is
        // held by pointer and must outlive the reaction's use.
        made->SetAction([this, name] { ran.push_back(name); });
        return made;
    }
    // One frame; the actions it ran.
    std::vector<std::string> frame() {
        // Cleared first so that actions from earlier frames do not show up in the result.
        ran.clear();
        world.step(0.016f);
        return ran;
    }
    std::vector<std::string> warnings() const { return capture.lines(LogLevel::Warning); }
    using Ran = std::vector<std::string>;
};

}  // namespace

TEST_F(Reactions, ATriggerRunsItsReactionOncePerSetting) {
    auto jump = reaction("jump");
    jump->AddCondition(kJump, EComparedType::Trigger, {});
    jump->AddCondition(kGrounded, EComparedType::BoolTrue, {});
    controller->AddReaction(jump);
    EXPECT_EQ(frame(), Ran{});
    controller->SetTrigger(kJump);
    controller->SetTrigger(kJump);  // twice before the frame counts once
    EXPECT_EQ(frame(), Ran{"jump"});
    // Running the reaction has used up the trigger, so the next frame runs nothing without a new
    // SetTrigger.
    EXPECT_EQ(std::get<bool>(controller->DictionaryParameter().at(kJump)->Value()), false);
    EXPECT_EQ(frame(), Ran{});
    // All conditions must hold: the trigger is set again, but grounded is now false.
    controller->SetBool(kGrounded, false);
    controller->SetTrigger(kJump);
    EXPECT_EQ(frame(), Ran{});
}

TEST_F(Reactions, AnActiveReactionRunsEveryFrameUntilAConditionFails) {
    auto fast = reaction("fast");
    fast->AddCondition(kSpeed, EComparedType::FloatGreater, 2.5f);
    auto alive = reaction("alive");
    alive->AddCondition(kLives, EComparedType::IntGreater, 0);
    alive->AddCondition(kLives, EComparedType::IntNotEqual, 7);
    controller->AddReaction(fast);
    controller->AddReaction(alive);
    EXPECT_EQ(frame(), Ran{});  // nothing changed yet: nothing evaluated
    // Changing speed alone also starts "alive", because an evaluation covers reactions on other
    // parameters too. Lives is 3, which is above 0 and not 7.
    controller->SetFloat(kSpeed, 3.0f);
    EXPECT_EQ(frame(), (Ran{"fast", "alive"}));
    EXPECT_EQ(frame(), (Ran{"fast", "alive"}));
    // 7 is above 0 but fails the not-equal test, so one failed condition stops "alive". "fast"
    // still has 3.0 above 2.5.
    controller->SetInt(kLives, 7);
    EXPECT_EQ(frame(), Ran{"fast"});
    controller->SetFloat(kSpeed, 1.0f);
    controller->SetInt(kLives, 0);
    EXPECT_EQ(frame(), Ran{});
}

TEST_F(Reactions, AReactionWithoutConditionsStartsAtTheFirstEvaluation) {
    controller->AddReaction(reaction("always"));
    EXPECT_EQ(frame(), Ran{});
    // With no conditions nothing can fail, but the reaction still needs an evaluation to become
    // active. Any change will do, here lives from 3 to 2.
    controller->SetInt(kLives, 2);
    EXPECT_EQ(frame(), Ran{"always"});
    EXPECT_EQ(frame(), Ran{"always"});
}

TEST_F(Reactions, SettingTheSameValueCausesNoEvaluation) {
    auto grounded = reaction("grounded");
    // This condition already holds, so the reaction would run if any of the three calls below
    // caused an evaluation.
    grounded->AddCondition(kGrounded, EComparedType::BoolTrue, {});
    controller->AddReaction(grounded);
    controller->SetBool(kGrounded, true);  // already true
    controller->SetInt(kLives, 3);
    controller->SetFloat(kSpeed, 0.0f);
    EXPECT_EQ(frame(), Ran{});
}

TEST_F(Reactions, AValueOfTheWrongTypeIsStoredAsZeroAndCountsAsAChange) {
    controller->AddParameter(5, EType::Float, "height", 2.0f);
    auto low = reaction("low");
    low->AddCondition(5, EComparedType::FloatLess, 1.0f);
    controller->AddReaction(low);
    // The int 9 does not fit a float parameter, so 0.0 is stored. That differs from 2.0, causes an
    // evaluation, and 0.0 is below 1.0.
    controller->SetInt(5, 9);
    EXPECT_EQ(frame(), Ran{"low"});
    EXPECT_EQ(controller->DictionaryParameter().at(5)->Value(), MyReactionValue{0.0f});
    controller->SetFloat(kLives, 4.0f);
    // The stored zero keeps the parameter's own type: int 0 here, 0.0f for the float above.
    EXPECT_EQ(controller->DictionaryParameter().at(kLives)->Value(), MyReactionValue{0});
}

TEST_F(Reactions, ConditionsPassOnlyForTheirOwnKindOfValue) {
    // Each row stores a value and tests it directly, without a frame. For numbers the parameter,
    // the comparison and the compared value must all be of one type; bool and trigger tests do not
    // look at the compared value.
    const struct {
        const char* what;
        EType type;
        MyReactionValue stored;
        EComparedType compared;
        MyReactionValue value;
        bool passes;
    } cases[] = {
        {"float greater", EType::Float, 2.0f, EComparedType::FloatGreater, 1.5f, true},
        {"float less", EType::Float, 2.0f, EComparedType::FloatLess, 1.5f, false},
        {"float against an int value", EType::Float, 2.0f, EComparedType::FloatGreater, 1, false},
        {"float with an int test", EType::Float, 2.0f, EComparedType::IntGreater, 1.5f, false},
        {"int equals", EType::Int, 4, EComparedType::IntEquals, 4, true},
        {"int less", EType::Int, 4, EComparedType::IntLess, 5, true},
        {"int against a float value", EType::Int, 4, EComparedType::IntEquals, 4.0f, false},
        {"bool false", EType::Bool, false, EComparedType::BoolFalse, {}, true},
        {"bool true ignores the value", EType::Bool, true, EComparedType::BoolTrue, false, true},
        {"trigger set", EType::Trigger, true, EComparedType::Trigger, {}, true},
        {"trigger with a bool test", EType::Trigger, true, EComparedType::BoolTrue, {}, false},
    };
    // Ids start at 101, clear of the four the fixture has already added, since a duplicate id
    // would be refused.
    int id = 100;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        controller->AddParameter(++id, test.type, test.what, test.stored);
        EXPECT_EQ(controller->DictionaryParameter().at(id)->IsPass(test.compared, test.value), test.passes);
    }
}

TEST_F(Reactions, EqualityOfFloatsAllowsOnlyTheSmallestStep) {
    MyReactionFloatParameter parameter("x", 1.0f);
    EXPECT_TRUE(parameter.IsEqual(1.0f));
    // The next float after 1.0 is about 0.00000012 away, far more than the tolerance, so at this
    // size only identical values are equal.
    EXPECT_FALSE(parameter.IsEqual(std::nextafter(1.0f, 2.0f)));
    EXPECT_FALSE(parameter.IsEqual(1));
    MyReactionFloatParameter zero("z", 0.0f);
    // The smallest positive float is exactly one step from zero and still counts as equal.
    EXPECT_TRUE(zero.IsEqual(std::numeric_limits<float>::denorm_min()));
}

TEST_F(Reactions, AnUnboundConditionNeverPasses) {
    auto missing = reaction("missing");
    missing->AddCondition(99, EComparedType::IntEquals, 0);
    controller->AddReaction(missing);
    // Read before "late" is added, so the only warning is for the id that AddReaction could not
    // bind.
    EXPECT_EQ(warnings(), Ran{"[MyReactionController] AddReaction(): Could not find parameterID=99"});
    auto late = reaction("late");
    controller->AddReaction(late);
    late->AddCondition(kLives, EComparedType::IntGreater, 0);  // after adding: never bound
    // Lives of 5 would satisfy the condition on "late" if it were bound.
    controller->SetInt(kLives, 5);
    EXPECT_EQ(frame(), Ran{});
}

TEST_F(Reactions, AnActionThatAddsAReactionDoesNotDisturbThePassUnderWay) {
    auto spawner = reaction("spawner");
    bool spawned = false;
    // Replaces the action set by the helper, so each run logs "spawner" once. Captures by
    // reference are valid because the frames run inside this test.
    spawner->SetAction([&] {
        ran.push_back("spawner");
        // The action runs in every active frame; without this flag each one would add another
        // child.
        if (spawned) return;
        spawned = true;
        controller->AddReaction(reaction("child"));
    });
    controller->AddReaction(spawner);
    controller->SetInt(kLives, 1);
    EXPECT_EQ(frame(), Ran{"spawner"});
    EXPECT_EQ(frame(), Ran{"spawner"});  // the child waits for the next evaluation
    controller->SetInt(kLives, 2);
    EXPECT_EQ(frame(), (Ran{"spawner", "child"}));
}

TEST_F(Reactions, MistakesAreWarnedAndChangeNothing) {
    // A second world gives a controller without parameters. Its warning lands in the same capture,
    // ahead of the others because its call comes first.
    platform::World fresh;
    auto* empty = fresh.createObject("Empty")->addComponent<MyReactionController>();
    empty->AddReaction(std::make_shared<MyReaction>());
    controller->AddReaction(nullptr);
    controller->AddParameter(kLives, EType::Bool, "again", true);
    controller->AddParameter(50, static_cast<EType>(9), "odd", 0);
    controller->SetInt(42, 1);
    EXPECT_EQ(warnings(), (Ran{
                              "[MyReactionController] AddReaction(): You must setup parameters first.",
                              "[MyReactionController] AddReaction(): Null reaction.",
                              "[MyReactionController] AddParameter(): Duplicate parameterID=2.",
                              "[MyReactionController] AddParameter(): Unknown parameter type=9.",
                              "[MyReactionController] _SetParameterValue(): Could not find parameterID=42",
                          }));
    // The refused duplicate left the original int parameter in place.
    EXPECT_EQ(controller->DictionaryParameter().at(kLives)->Type(), EType::Int);
    EXPECT_FALSE(controller->DictionaryParameter().contains(50));
    EXPECT_TRUE(empty->ListReaction().empty());
}

TEST_F(Reactions, ReactionConditionsCanBeRemoved) {
    MyReaction reaction;
    reaction.AddCondition(kLives, EComparedType::IntEquals, 1);
    reaction.AddCondition(kSpeed, EComparedType::FloatLess, 1.0f);
    reaction.AddCondition(kLives, EComparedType::IntLess, 9);
    // Removes both conditions on lives, not just the first, and leaves the one on speed.
    reaction.RemoveCondition(kLives);
    ASSERT_EQ(reaction.ListCondition().size(), 1u);
    EXPECT_EQ(reaction.ListCondition().front().ParameterID(), kSpeed);
    // The reaction was never added to a controller, so its remaining condition has no parameter to
    // read and fails.
    reaction.CheckConditionsAndActive();
    EXPECT_FALSE(reaction.IsActive());  // unbound
    reaction.RemoveAllConditions();
    reaction.CheckConditionsAndActive();
    // With the last condition gone nothing can fail, so the same check now activates it.
    EXPECT_TRUE(reaction.IsActive());
}
