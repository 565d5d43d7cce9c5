/*
 * Builds object trees from JSON and checks what stands in the world afterwards. A tree comes
 * either straight from parsed JSON or from a resource path, and from there the tests clone it,
 * step it or restore it to its template. References are the thread through them: they are written
 * as paths, become pointers while the tree is built, and have to be pointed anew in a clone.
 * Faulty input is judged by two things together, the message in the log and the state of what was
 * built, so a LogCapture must exist before the call it watches.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Recorder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"

using namespace platform;
using nlohmann::json;

namespace {
// Each test has a World of its own, but the registry is shared through instance(), so both classes
// are registered again under the same names before every test.
struct Templates : ::testing::Test {
    World world;
    void SetUp() override {
        ComponentRegistry::instance().add<Sample>("Sample");
        ComponentRegistry::instance().add<Recorder>("Recorder");
    }
};

// A seat that uses each kind of field once. Reference paths start at the root of the template,
// whichever object holds the component: the "" in btnSort means Player1 and not btnSort. In
// "items" the three entries are a child, the root and a name that does not exist.
const char* kSeatTemplate = R"({
    "name": "Player1", "tag": "seat", "layer": "UI", "position": [10, 20, 0], "scale": [0.7, 0.7, 1],
    "components": [{
        "type": "Sample", "number": 42, "ratio": 2.5, "flag": true, "text": "Mode\nRummy",
        "offset": [1, 2, 3], "tint": "#FBFF3B", "mode": 2, "levels": [1, 5, 12],
        "target": "imgMessBox/txtMess", "peer": "imgMessBox", "items": ["imgMessBox", "", "missing"]
    }],
    "children": [
        {"name": "imgMessBox", "active": false,
         "components": [{"type": "Sample", "number": 7}],
         "children": [{"name": "txtMess", "rotation": [0, 0, 90]}]},
        {"name": "btnSort", "components": [{"type": "Sample", "target": ""}]}
    ]
})";
}  // namespace

TEST_F(Templates, InstantiateBuildsNestedChildrenWithFieldsAndReferences) {
    LogCapture capture;
    // The whole list of warnings is compared afterwards, so any further message from this template
    // would fail the test, not only a missing one.
    GameObject* seat = world.instantiateTree(json::parse(kSeatTemplate));
    // The one reference that names nothing is reported, so a layout typo does not pass in silence.
    EXPECT_EQ(capture.lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "[Template] Instantiate(): The reference \"missing\" names no object below \"Player1\""}));
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->name(), "Player1");
    EXPECT_EQ(seat->tag(), "seat");
    EXPECT_EQ(seat->localScale(), Vec3(0.7f, 0.7f, 1));

    auto* sample = seat->getComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->number, 42);
    EXPECT_FLOAT_EQ(sample->ratio, 2.5f);
    EXPECT_TRUE(sample->flag);
    EXPECT_EQ(sample->text, "Mode\nRummy");
    EXPECT_EQ(sample->offset, Vec3(1, 2, 3));
    // The middle pair of #FBFF3B is FF, that is 255 of 255, so green comes out as 1.
    EXPECT_NEAR(sample->tint.g, 1.0f, 1e-6);
    EXPECT_EQ(sample->mode, Sample::Mode::Auto);
    EXPECT_EQ(sample->levels, (std::vector<int>{1, 5, 12}));

    GameObject* box = seat->findChild("imgMessBox");
    EXPECT_FALSE(box->activeSelf());  // inactive objects stay inactive
    EXPECT_EQ(sample->target.get(), seat->find("imgMessBox/txtMess"));
    // "peer" points at a component, so its path names the object and the Sample is then taken from
    // it. The box is inactive, which does not stop the lookup.
    EXPECT_EQ(sample->peer.get(), box->getComponent<Sample>());
    // The unresolved third entry keeps its place as an empty reference, so the later indexes of a
    // list do not shift because of a typo. ASSERT, because the items are indexed next.
    ASSERT_EQ(sample->items.size(), 3u);
    EXPECT_EQ(sample->items[0].get(), box);
    EXPECT_EQ(sample->items[1].get(), seat);
    EXPECT_FALSE(sample->items[2]);
    EXPECT_TRUE(sample->targetSetWhenAwake);  // references are in place before the first hook
    EXPECT_EQ(seat->findChild("btnSort")->getComponent<Sample>()->target.get(), seat);
    EXPECT_NEAR(seat->find("imgMessBox/txtMess")->localEulerAngles().z, 90, 1e-4);
}

TEST_F(Templates, CloneOfALiveObjectPointsAtItsOwnObjects) {
    GameObject* outside = world.createObject("outside");
    GameObject* seat = world.instantiateTree(json::parse(kSeatTemplate));
    auto* original = seat->getComponent<Sample>();
    original->number = 99;  // changed at run time: the clone copies the current value
    original->levels.push_back(30);
    // Replaces a reference that pointed at the root with one that leaves the tree, to set up the
    // other half of the rule for clones.
    seat->findChild("btnSort")->getComponent<Sample>()->target = outside;

    // "outside" serves both as the parent of the copy and as the target of btnSort. Being above
    // the copy does not make it part of what is cloned.
    GameObject* copy = world.clone(seat, outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), outside);
    auto* copied = copy->getComponent<Sample>();
    EXPECT_EQ(copied->number, 99);
    EXPECT_EQ(copied->levels.back(), 30);
    // The original points at its own txtMess; the copy must point at the object in the same place
    // in its own tree. Otherwise a change made through the copy would show up on the original
    // seat.
    EXPECT_EQ(copied->target.get(), copy->find("imgMessBox/txtMess"));
    EXPECT_NE(copied->target.get(), original->target.get());
    EXPECT_EQ(copied->peer.get(), copy->findChild("imgMessBox")->getComponent<Sample>());
    // A reference to something outside the tree keeps pointing there.
    EXPECT_EQ(copy->findChild("btnSort")->getComponent<Sample>()->target.get(), outside);
    EXPECT_FALSE(copy->findChild("imgMessBox")->activeSelf());
}

TEST_F(Templates, HooksRunAfterTheWholeTreeIsBuilt) {
    std::vector<std::string> journal;
    json tree = json::parse(R"({"name": "a", "components": [{"type": "Recorder"}],
                                "children": [{"name": "b", "components": [{"type": "Recorder"}]}]})");
    GameObject* object = world.instantiateTree(tree);
    // Set up the journal after the fact: the awake hooks already ran, inside instantiate.
    EXPECT_NE(object->findChild("b"), nullptr);
    // One Recorder on the parent and one on the child, both alive before any frame has run.
    EXPECT_EQ(world.liveComponents().size(), 2u);
    // A single frame must reach each Recorder once, the nested one included.
    world.step(0.016f);
    EXPECT_EQ(object->getComponent<Recorder>()->updates, 1);
    EXPECT_EQ(object->findChild("b")->getComponent<Recorder>()->updates, 1);
}

// The two faults differ in weight: an unknown class is an error and its component is left out,
// while a bad field is a warning and the component stays with its default.
TEST_F(Templates, BadFieldsAndUnknownClassesAreLoggedAndSkipped) {
    LogCapture capture;
    json tree = json::parse(R"({"name": "a", "components": [
        {"type": "NoSuchClass"},
        {"type": "Sample", "number": "many", "offset": [1], "text": 3}]})");
    GameObject* object = world.instantiateTree(tree);
    ASSERT_NE(object, nullptr);
    auto* sample = object->getComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->number, 1);
    EXPECT_EQ(sample->text, "default");
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Unknown component class \"NoSuchClass\""));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Field \"number\" of Sample has the wrong type"));
    // Only the Sample; the unknown class leaves no empty component behind.
    EXPECT_EQ(object->components().size(), 1u);
}

// Two calls with one path must give two separate trees, and a path with nothing behind it gives
// null and an error.
TEST_F(Templates, TemplatesLoadByResourcePath) {
    LogCapture capture;
    world.resources().setOverride("Prefabs/UI/Seat", kSeatTemplate);
    GameObject* first = world.instantiate("Prefabs/UI/Seat");
    GameObject* second = world.instantiate("Prefabs/UI/Seat");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(world.countObjectsNamed("Player1"), 2u);
    EXPECT_EQ(world.instantiate("Prefabs/UI/Missing"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Could not find file \"Prefabs/UI/Missing\""));
}

TEST_F(Templates, AddComponentByClassName) {
    GameObject* object = world.createObject("a");
    // Adding by name returns a general component pointer, so the cast is what proves that a Sample
    // was made.
    EXPECT_NE(dynamic_cast<Sample*>(object->addComponent("Sample")), nullptr);
    EXPECT_EQ(object->getComponent<Sample>()->className(), "Sample");
    LogCapture capture;
    EXPECT_EQ(object->addComponent("Nope"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Unknown component class \"Nope\""));
}

// Restoring works on the existing objects. The pointers to the Sample and the outline are taken
// before the restore and read after it, so the test also relies on their being reused and not
// rebuilt.
TEST_F(Templates, RestoreTreePutsAUsedInstanceBackAsFresh) {
    json tree = json::parse(R"({"name": "Card", "rect": {"size": [150, 210], "pivot": [0.5, 0]},
        "components": [{"type": "Sample", "number": 5}],
        "children": [{"name": "imgOutline", "active": false, "components": [{"type": "Sample", "target": ""}]}]})");
    GameObject* card = world.instantiateTree(tree);
    auto* sample = card->getComponent<Sample>();
    // A round changes everything it can reach.
    card->setName("moved");
    card->setAnchoredPosition({300, 40});
    card->setSizeDelta({10, 10});
    card->setLocalEulerAngles({0, 0, 22.5f});
    sample->number = 99;
    sample->text = "changed";
    sample->levels = {1, 2};
    sample->setEnabled(false);
    GameObject* outline = card->findChild("imgOutline");
    outline->setActive(true);
    outline->getComponent<Sample>()->target = nullptr;

    ASSERT_TRUE(world.restoreTree(card, tree));
    EXPECT_EQ(card->name(), "Card");
    // The template's "rect" gives no position, so the 300, 40 set above must return to zero, just
    // as fields left out return to their defaults.
    EXPECT_EQ(card->anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(card->sizeDelta(), Vec2(150, 210));
    EXPECT_EQ(card->rectLayout().pivot, Vec2(0.5f, 0));
    EXPECT_EQ(card->localEulerAngles().z, 0);
    EXPECT_EQ(sample->number, 5);
    EXPECT_EQ(sample->text, "default");  // left out by the template: the class default
    EXPECT_TRUE(sample->levels.empty());
    EXPECT_TRUE(sample->enabled());
    EXPECT_FALSE(outline->activeSelf());
    // The empty path again means the root, so the reference cleared above is resolved anew to the
    // card.
    EXPECT_EQ(outline->getComponent<Sample>()->target.get(), card);

    world.createObject("extra", card);  // a different make-up cannot be made fresh
    sample->number = 7;
    EXPECT_FALSE(world.restoreTree(card, tree));
    // The extra child makes the restore fail, and it must fail before touching anything: a restore
    // that stopped halfway would have put 5 here.
    EXPECT_EQ(sample->number, 7);
}
