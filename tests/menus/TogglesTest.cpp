// The two toggle components on a toggle of their own, outside any dialog.
#include <nlohmann/json.hpp>

#include "DialogsFixture.h"
#include "ToggleCustom.h"
#include "TogglePlus.h"
#include "platform/ui/Toggle.h"

namespace {

// A toggle with a background and a check mark, on the screen manager's canvas.
platform::GameObject* placeToggle(platform::World& world, const std::string& name,
                                  const std::vector<std::string>& components, bool isOn) {
    // The outer braces make a JSON array with one object in it, which push_back can then extend;
    // the inner lists of name and value pairs become objects.
    nlohmann::json list = {
        {{"type", "Image"}, {"sprite", "Sprites/UI/btn_sound_on"}, {"raycastTarget", true}}};
    for (const std::string& type : components) {
        nlohmann::json component = {{"type", type}};
        // The state and the check mark belong to the toggle itself, so a TogglePlus entry gets
        // nothing but its type and has to work with the Toggle beside it.
        if (type == "Toggle" || type == "ToggleCustom") {
            component["isOn"] = isOn;
            // This must match the name of the child built below, which is stretched over the whole
            // background.
            component["checkGraphic"] = "imgCheck";
        }
        list.push_back(component);
    }
    nlohmann::json tree = {
        {"name", name},
        {"rect", {{"size", {120, 120}}}},
        {"components", list},
        {"children",
         {{{"name", "imgCheck"},
           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
           {"components",
            {{{"type", "Image"}, {"sprite", "Sprites/UI/btn_sound_off"}, {"raycastTarget", true}}}}}}}};
    // The canvas comes from the screen manager, so the manager has to exist before this is called.
    return world.instantiateTree(tree, MyTrellisManager::FindInstance()->Canvas());
}

}  // namespace

TEST_F(DialogsTest, ACustomToggleClicksAudiblyEveryTimeItFlips) {
    platform::GameObject* object = placeToggle(*world, "tglCustom", {"ToggleCustom"}, false);
    ASSERT_NE(object, nullptr);
    driver->step();
    auto* toggle = object->getComponent<ToggleCustom>();
    ASSERT_NE(toggle, nullptr);
    std::vector<bool> changes;
    toggle->onValueChanged.add([&](bool isOn) { changes.push_back(isOn); });
    // Drops sounds recorded during setup, so the count below covers the two flips alone.
    clearSounds();
    ASSERT_TRUE(driver->toggle("tglCustom"));
    ASSERT_TRUE(driver->toggle("tglCustom"));
    // Starting from off, the flips announce true and then false, and both directions make a sound.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(soundsPlayed(), 2u);
}

TEST_F(DialogsTest, APlusToggleShowsItsBackgroundWhenOffAndItsCheckWhenOn) {
    struct Case {
        const char* what;
        bool startsOn;
    };
    for (const Case& test : {Case{"laid out off", false}, Case{"laid out on", true}}) {
        SCOPED_TRACE(test.what);
        // The first toggle is still on the canvas when the second is placed, and the driver finds
        // them by name, so each needs its own.
        std::string name = std::string("tglPlus") + (test.startsOn ? "On" : "Off");
        platform::GameObject* object = placeToggle(*world, name, {"Toggle", "TogglePlus"}, test.startsOn);
        ASSERT_NE(object, nullptr);
        driver->step();
        // Exactly one of the two pictures may be enabled at a time, and which one must agree with
        // the toggle's state.
        auto looks = [&](bool isOn) {
            EXPECT_EQ(driver->toggleIsOn(name), isOn);
            EXPECT_EQ(driver->isGraphicEnabled(name), !isOn);
            EXPECT_EQ(driver->isGraphicEnabled(name + "/imgCheck"), isOn);
        };
        looks(test.startsOn);
        ASSERT_TRUE(driver->toggle(name));
        looks(!test.startsOn);
        // Set by code as well as by a tap.
        object->getComponent<platform::Toggle>()->setIsOn(test.startsOn);
        // No frame is stepped after setIsOn, so the pictures have to change within the call.
        looks(test.startsOn);
        // Hidden and shown again, it binds once more without doubling up.
        object->setActive(false);
        object->setActive(true);
        ASSERT_TRUE(driver->toggle(name));
        looks(!test.startsOn);
        // A listener left over from before the hiding would make this 2, and each further hiding
        // would add another.
        EXPECT_EQ(object->getComponent<platform::Toggle>()->onShown.size(), 1u);
    }
}
