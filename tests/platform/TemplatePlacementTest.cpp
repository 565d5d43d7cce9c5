// Templates that place other templates: a seat or a button style written once and placed many times,
// each copy with its own overrides and its references resolved inside itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Recorder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"

using namespace platform;

namespace {

struct PlacedTemplates : ::testing::Test {
    World world;
    void SetUp() override {
        ComponentRegistry::instance().add<Sample>("Sample");
        // A seat: its Sample points at its own bubble text and its own name plate.
        world.resources().setOverride("Prefabs/Seat", R"({"name": "Seat", "position": [0, 0, 0],
            "components": [{"type": "Sample", "number": 1, "text": "seat", "target": "imgMessBox/txtMess",
                            "peer": "Plate"}],
            "children": [
              {"name": "imgMessBox", "children": [{"name": "txtMess"}]},
              {"name": "Plate", "components": [{"type": "Sample", "number": 5, "text": "Player"}]}]})");
        world.resources().setOverride("Prefabs/Table", R"({"name": "Table",
            "components": [{"type": "Sample", "target": "Player2/imgMessBox"}],
            "children": [
              {"template": "Prefabs/Seat", "name": "Player1", "position": [0, -300, 0]},
              {"template": "Prefabs/Seat", "name": "Player2", "position": [0, 300, 0], "active": false,
               "overrides": {"": {"Sample": {"number": 2, "target": "Plate"}},
                             "Plate": {"Sample": {"text": "Computer"}}},
               "children": [{"name": "Crown"}]}]})");
    }
};

}  // namespace

TEST_F(PlacedTemplates, EachCopyTakesItsOwnSettingsOverridesAndReferences) {
    LogCapture logs;
    GameObject* table = world.instantiate("Prefabs/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(logs.entries().empty()) << logs.entries().front().text;
    GameObject* one = table->findChild("Player1");
    GameObject* two = table->findChild("Player2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The placing node's name, placement and active flag replace the template's.
    EXPECT_EQ(one->localPosition().y, -300);
    EXPECT_EQ(two->localPosition().y, 300);
    EXPECT_TRUE(one->activeSelf());
    EXPECT_FALSE(two->activeSelf());

    auto* first = one->getComponent<Sample>();
    auto* second = two->getComponent<Sample>();
    // Untouched fields come from the template; overrides change only the copy they are written for.
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(second->number, 2);
    EXPECT_EQ(second->text, "seat");
    EXPECT_EQ(one->find("Plate")->getComponent<Sample>()->text, "Player");
    EXPECT_EQ(two->find("Plate")->getComponent<Sample>()->text, "Computer");
    // References resolve inside each copy, an override's as well.
    EXPECT_EQ(first->target.get(), one->find("imgMessBox/txtMess"));
    EXPECT_EQ(first->peer.get(), one->find("Plate")->getComponent<Sample>());
    EXPECT_EQ(second->target.get(), two->find("Plate"));
    EXPECT_EQ(second->peer.get(), two->find("Plate")->getComponent<Sample>());
    // The outer tree reaches into a copy by its placed name; added children follow the copy's own.
    EXPECT_EQ(table->getComponent<Sample>()->target.get(), two->find("imgMessBox"));
    ASSERT_EQ(two->childCount(), 3);
    EXPECT_EQ(two->child(2)->name(), "Crown");

    // A clone of a placed copy is a plain tree: the same objects, references kept inside it.
    GameObject* copy = world.clone(one);
    EXPECT_EQ(copy->getComponent<Sample>()->target.get(), copy->find("imgMessBox/txtMess"));
}

TEST_F(PlacedTemplates, ATemplateThatPlacesItselfIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        const char* path;
        const char* cycle;
    };
    world.resources().setOverride("Prefabs/Mirror", R"({"name": "Mirror",
        "children": [{"template": "Prefabs/Mirror"}]})");
    world.resources().setOverride("Prefabs/Ping",
                                  R"({"name": "Ping", "children": [{"template": "Prefabs/Pong"}]})");
    world.resources().setOverride("Prefabs/Pong", R"({"name": "Pong",
        "children": [{"name": "Deep", "children": [{"template": "Prefabs/Ping"}]}]})");
    world.resources().setOverride("Prefabs/Room",
                                  R"({"name": "Room", "children": [{"template": "Prefabs/Ping"}]})");
    const std::vector<Case> cases = {
        {"directly", "Prefabs/Mirror", "Prefabs/Mirror -> Prefabs/Mirror"},
        {"through another", "Prefabs/Ping", "Prefabs/Pong -> Prefabs/Ping -> Prefabs/Pong"},
        {"a template placing one that loops", "Prefabs/Room", "Prefabs/Ping -> Prefabs/Pong -> Prefabs/Ping"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        LogCapture logs;
        const size_t before = world.roots().size();
        EXPECT_EQ(world.instantiate(test.path), nullptr);
        EXPECT_EQ(world.roots().size(), before);  // nothing half-made is left behind
        EXPECT_TRUE(logs.contains(LogLevel::Error, "places itself (" + std::string(test.cycle) + ")"))
            << testing::PrintToString(logs.lines(LogLevel::Error));
    }
}

TEST_F(PlacedTemplates, OverridesThatNameNothingAreReportedAndTheRestStands) {
    world.resources().setOverride("Prefabs/Odd", R"({"name": "Odd", "children": [
        {"template": "Prefabs/Seat", "overrides": {"Nowhere": {"Sample": {"number": 3}},
                                                   "imgMessBox": {"Sample": {"number": 4}},
                                                   "Plate": {"Sample": {"number": 6}}}}]})");
    LogCapture logs;
    GameObject* odd = world.instantiate("Prefabs/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->find("Seat/Plate")->getComponent<Sample>()->number, 6);
    EXPECT_TRUE(logs.contains(LogLevel::Warning,
                              "The override \"Nowhere\" of the placed template \"Prefabs/Seat\" "
                              "names no object"));
    EXPECT_TRUE(logs.contains(LogLevel::Warning,
                              "The override \"imgMessBox\" of the placed template "
                              "\"Prefabs/Seat\" names no Sample"));
}
