/*
 * Tests two ways of broadcasting: an emitter that calls the callbacks registered under an event
 * number with a std::any, and an executor that applies a function to the registered objects of one
 * type. Both are shared by the whole process, so the fixtures empty them around each test. In
 * both, a change made during a broadcast counts from the next one. The calls heard are collected
 * in order in a vector.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/World.h"
#include "support/MyEventEmitter.h"
#include "support/MyEventExecutor.h"

namespace {

struct EventEmitter : ::testing::Test {
    std::vector<std::string> heard;
    void SetUp() override { MyEventEmitter::UnregisterAll(); }
    void TearDown() override { MyEventEmitter::UnregisterAll(); }
    // Notes "name:value" for an int or a std::string; a value of another type makes the any_cast
    // throw. The callback captures the fixture, so it must be unregistered before the fixture is
    // gone, which TearDown sees to.
    MyEventEmitter::Callback listener(const std::string& name) {
        return [this, name](const std::any& value) {
            heard.push_back(name + ":" +
                            (value.type() == typeid(int) ? std::to_string(std::any_cast<int>(value))
                                                         : std::any_cast<std::string>(value)));
        };
    }
};

}  // namespace

TEST_F(EventEmitter, EmitCallsTheEventsCallbacksInOrderWithAnyValue) {
    MyEventEmitter::Register(1, listener("a"));
    // The token names this one registration. Two equal callbacks could not be told apart
    // otherwise, as std::function objects cannot be compared with each other.
    const auto second = MyEventEmitter::Register(1, listener("a"));  // the same callback twice
    MyEventEmitter::Register(2, listener("b"));
    MyEventEmitter::Emit(1, 7);
    MyEventEmitter::Emit(2, std::string("go"));
    MyEventEmitter::Emit(3, 1);  // no list: nothing
    EXPECT_EQ(heard, (std::vector<std::string>{"a:7", "a:7", "b:go"}));

    heard.clear();
    MyEventEmitter::Unregister(1, second);
    MyEventEmitter::Emit(1, 8);
    // Without a token the whole list of the event goes.
    MyEventEmitter::Unregister(2);
    MyEventEmitter::Emit(2, std::string("gone"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:8"}));
    MyEventEmitter::UnregisterAll();
    MyEventEmitter::Emit(1, 9);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:8"}));
}

TEST_F(EventEmitter, ChangesMadeDuringAnEmitApplyFromTheNextOne) {
    // Declared ahead of the first callback, which captures it by reference and reads it only
    // during Emit, when the real token has been assigned.
    MyEventEmitter::Token second = 0;
    // Keeps the second Emit from registering "added" once more.
    bool changed = false;
    MyEventEmitter::Register(1, [&](const std::any&) {
        heard.push_back("first");
        if (changed) return;
        changed = true;
        MyEventEmitter::Register(1, listener("added"));
        MyEventEmitter::Unregister(1, second);
    });
    second = MyEventEmitter::Register(1, listener("second"));
    MyEventEmitter::Emit(1, 1);  // walks the list as it was: "second" still hears this one
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second:1"}));
    heard.clear();
    MyEventEmitter::Emit(1, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added:2"}));
}

namespace {

struct Listener : platform::Object {
    explicit Listener(std::string name_) : name(std::move(name_)) {}
    std::string name;
};
struct Other : platform::Object {};

struct EventExecutor : ::testing::Test {
    MyEventExecutor& executor = *MyEventExecutor::Instance();
    std::vector<std::string> called;
    void SetUp() override { executor.UnregisterAll(); }
    void TearDown() override { executor.UnregisterAll(); }
    void execute() {
        executor.Execute<Listener>([&](Listener& listener) { called.push_back(listener.name); });
    }
};

}  // namespace

TEST_F(EventExecutor, HighPriorityGoesFirstDuplicatesAreIgnoredAndOnlyTheTypeIsCalled) {
    // These locals die before TearDown empties the executor, which therefore holds pointers to
    // destroyed objects for a moment; the next test shows that such entries are skipped.
    Listener a("a"), b("b"), c("c");
    Other other;
    executor.Register(&a);
    executor.Register(&b, true);
    executor.Register(&other);
    executor.Register(&c);
    executor.Register(&a, true);  // already there: stays where it is
    execute();
    // The high priority puts b ahead of a, which was registered earlier. The object of type Other
    // is registered too, but Execute<Listener> passes it over.
    EXPECT_EQ(called, (std::vector<std::string>{"b", "a", "c"}));
    called.clear();
    executor.Unregister(&b);
    execute();
    EXPECT_EQ(called, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(MyEventExecutor::Instance(), &executor);
}

TEST_F(EventExecutor, DestroyedListenersAreSkipped) {
    Listener kept("kept");
    auto gone = std::make_unique<Listener>("gone");
    executor.Register(gone.get());
    executor.Register(&kept);
    // The object is destroyed without an Unregister, so its registration is still there when
    // execute() runs.
    gone.reset();
    execute();
    EXPECT_EQ(called, (std::vector<std::string>{"kept"}));
}

TEST_F(EventExecutor, ChangesMadeDuringAnExecuteApplyFromTheNextOne) {
    Listener a("a"), b("b"), late("late");
    executor.Register(&a);
    executor.Register(&b);
    // While being called, a removes itself and puts late in front. This round still goes on to b
    // and does not reach late.
    executor.Execute<Listener>([&](Listener& listener) {
        called.push_back(listener.name);
        if (listener.name == "a") {
            executor.Unregister(&a);
            executor.Register(&late, true);
        }
    });
    EXPECT_EQ(called, (std::vector<std::string>{"a", "b"}));
    called.clear();
    execute();
    EXPECT_EQ(called, (std::vector<std::string>{"late", "b"}));
}
