/*
 * Two components let tests see from outside what the platform does to a component. One turns its
 * lifecycle calls into an ordered journal that several instances can share, so their relative
 * order shows. The other offers its fields by name to a visitor and notes in awake() whether its
 * reference was already filled.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/World.h"

// A component that writes every hook it receives into a shared list, as "<label>.<hook>".
class Recorder : public platform::Component {
  public:
    // Not owned: the list must outlive the component, since onDestroy() writes to it too. Left
    // null, nothing is journaled but both counters still run.
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    int updates = 0;
    int fixedUpdates = 0;

  protected:
    void note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update(float) override {
        ++updates;
        note("update");
    }
    void lateUpdate(float) override { note("late"); }
    // Counted but not journaled, so fixed steps add no entries to a list that a test compares.
    void fixedUpdate(float) override { ++fixedUpdates; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

// A component with one field of every kind, for template tests.
class Sample : public platform::Component {
  public:
    enum class Mode { Off = 0, On = 1, Auto = 2 };
    int number = 1;
    float ratio = 0.5f;
    bool flag = false;
    std::string text = "default";
    platform::Vec3 offset;
    platform::Color tint;
    Mode mode = Mode::Off;
    std::vector<int> levels;
    platform::Ref<platform::GameObject> target;
    platform::Ref<Sample> peer;
    std::vector<platform::Ref<platform::GameObject>> items;
    bool targetSetWhenAwake = false;

    void visitFields(platform::FieldVisitor& v) override {
        v.field("number", number);
        v.field("ratio", ratio);
        v.field("flag", flag);
        v.field("text", text);
        v.field("offset", offset);
        v.field("tint", tint);
        // The first and last enumerators go along as bounds, so a mode added after Auto needs the
        // last argument changed too.
        v.field("mode", mode, Mode::Off, Mode::Auto);
        v.field("levels", levels);
        v.field("target", target);
        v.field("peer", peer);
        v.field("items", items);
    }

  protected:
    void awake() override { targetSetWhenAwake = static_cast<bool>(target); }
};
