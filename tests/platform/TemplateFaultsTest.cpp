// Templates and levels are data a player can edit: every malformed part is reported and skipped, and
// nothing in them may end the program or take a value its field cannot hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Recorder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;
using nlohmann::json;

namespace {
// gtest makes a new fixture for each test, so every test starts with its own World. The component
// registry is reached through instance() and shared between them, which is why SetUp repeats the
// same registrations each time.
struct TemplateFaults : ::testing::Test {
    World world;
    // The names registered here are the ones the templates put in "type". An unregistered name
    // would add a message of its own and upset the exact warning counts below.
    void SetUp() override {
        registerPlatformComponents();
        ComponentRegistry::instance().add<Sample>("Sample");
    }
};

// The part of every faulty template that is well formed: it must be built whatever else is wrong.
const std::string kGoodChild = R"({"name": "Good", "components": [{"type": "Sample", "number": 5}]})";

// Swaps the marker for kGoodChild. Only the first GOOD is replaced, so a text may hold it once at
// most; a text without it comes back unchanged. The search is case-sensitive, so the "Good" in the
// inserted child is not taken for a marker.
std::string withGoodChild(std::string text) {
    if (auto at = text.find("GOOD"); at != std::string::npos) text.replace(at, 4, kGoodChild);
    return text;
}

// `levels` children each holding the next, the innermost with a Sample.
std::string nestedChildren(int levels) {
    // The text is put together by loops, so its depth costs no stack here. With levels = 2 it
    // gives two objects named "n", one inside the other, around "last". Each level opens an object
    // and a list, hence the "]}" that closes it.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "n", "children": [)";
    text += R"({"name": "last", "components": [{"type": "Sample"}]})";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

// One row of the table below. A text must hold exactly one fault, because the test insists on a
// single warning for it.
struct MalformedCase {
    const char* what;
    const char* text;     // GOOD stands for the well-formed child
    // The path of the template is left out of the fragment, since the test looks for it
    // separately.
    const char* warning;  // a fragment of the one warning it gives
};

// The numbers are chosen to pass the JSON parser and fail at the field. 4294967297 is 2^32 + 1 and
// would wrap to 1 in a 32-bit int, which is also the default of "number", so only the warning can
// show that it was refused. 1e300 fits a double but not a float. A whole number written as 1e12 is
// read as a double and so is reported as 1000000000000.0. When the name itself is the bad part,
// the message falls back on "GameObject".
const MalformedCase kMalformed[] = {
    {"a component entry that is not an object", R"({"name": "Root", "components": [5], "children": [GOOD]})",
     "Component entry 0 of \"Root\" is not an object"},
    {"a type that is not a string", R"({"name": "Root", "components": [{"type": 7}], "children": [GOOD]})",
     "Component entry 0 of \"Root\" has a \"type\" that is not a string"},
    {"a component list that is an object",
     R"({"name": "Root", "components": {"type": "Sample"}, "children": [GOOD]})",
     "\"components\" of \"Root\" is not a list"},
    {"children that are not a list", R"({"name": "Root", "children": 5, "components": [{"type": "Sample"}]})",
     "\"children\" of \"Root\" is not a list"},
    {"a child that is not an object", R"({"name": "Root", "children": [5, GOOD]})",
     "Child 0 of \"Root\" is not an object"},
    {"a name that is not a string", R"({"name": 7, "children": [GOOD]})",
     "Property \"name\" of \"GameObject\" has the wrong type"},
    {"a tag that is a list", R"({"name": "Root", "tag": [], "children": [GOOD]})",
     "Property \"tag\" of \"Root\" has the wrong type"},
    {"an active flag that is a word",
     R"({"name": "Root", "children": [GOOD, {"name": "x", "active": "no"}]})",
     "Property \"active\" of \"x\" has the wrong type"},
    {"a position that is a word", R"({"name": "Root", "position": "here", "children": [GOOD]})",
     "Property \"position\" of \"Root\" has the wrong type"},
    {"a rectangle that is a number", R"({"name": "Root", "rect": 5, "children": [GOOD]})",
     "Property \"rect\" of \"Root\" has the wrong type"},
    {"a rectangle size that is a word", R"({"name": "Root", "rect": {"size": "big"}, "children": [GOOD]})",
     "Property \"rect.size\" of \"Root\" has the wrong type"},
    {"an enabled flag that is a number",
     R"({"name": "Root", "components": [{"type": "Sample", "enabled": 3}], "children": [GOOD]})",
     "Property \"enabled\" of Sample has the wrong type"},
    {"a whole number too large for an int",
     R"({"name": "Root", "components": [{"type": "Sample", "number": 1e12}], "children": [GOOD]})",
     "Field \"number\" of Sample is out of range: 1000000000000.0"},
    {"a large integer that would wrap",
     R"({"name": "Root", "components": [{"type": "Sample", "number": 4294967297}], "children": [GOOD]})",
     "Field \"number\" of Sample is out of range: 4294967297"},
    {"a number beyond a float",
     R"({"name": "Root", "components": [{"type": "Sample", "ratio": -1e300}], "children": [GOOD]})",
     "Field \"ratio\" of Sample is out of range"},
    {"a list item beyond an int",
     R"({"name": "Root", "components": [{"type": "Sample", "levels": [1, 1e20]}], "children": [GOOD]})",
     "Field \"levels\" of Sample is out of range"},
    {"a vector part beyond a float",
     R"({"name": "Root", "components": [{"type": "Sample", "offset": [1, 1e300, 0]}], "children": [GOOD]})",
     "Field \"offset\" of Sample is out of range"},
    {"a child index too large to read",
     R"({"name": "Root", "components": [{"type": "Sample", "target": "#99999999999999999999"}],
         "children": [GOOD]})",
     "The reference \"#99999999999999999999\" names no object"},
};
}  // namespace

// Runs each row through the same steps: put the text at one path, instantiate it, compare the log,
// then look at what was built. The ASSERT lines leave the whole test and not just the current row,
// so the rows after a failed one are not tried.
TEST_F(TemplateFaults, EachMalformedPartIsOneWarningAndTheRestIsBuilt) {
    for (const MalformedCase& fault : kMalformed) {
        SCOPED_TRACE(fault.what);
        // Made anew for each row and before the instantiate, so that the count below covers this
        // row alone.
        LogCapture capture;
        world.resources().setOverride("Prefabs/Faulty", withGoodChild(fault.text));
        GameObject* root = world.instantiate("Prefabs/Faulty");
        ASSERT_NE(root, nullptr);
        auto warnings = capture.lines(LogLevel::Warning);
        // This has to be an ASSERT because warnings[0] is read next. The message checks for an
        // empty list first, as back() on an empty vector is undefined.
        ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "no warning" : warnings.back());
        EXPECT_NE(warnings[0].find(fault.warning), std::string::npos) << warnings[0];
        // The player must be able to tell which template to mend, so the warning has to name its
        // path as well as the bad part.
        EXPECT_NE(warnings[0].find("in \"Prefabs/Faulty\""), std::string::npos) << warnings[0];
        EXPECT_TRUE(capture.lines(LogLevel::Error).empty());
        // The well-formed part is built as written; a bad value left its field at the class default.
        if (std::string(fault.text).find("GOOD") != std::string::npos) {
            // Rows without the marker have no such child, and find() would give nothing to read
            // from.
            GameObject* good = root->find("Good");
            ASSERT_NE(good, nullptr);
            // 5 differs from the class default of 1, so this shows the field was really read from
            // the template.
            EXPECT_EQ(good->getComponent<Sample>()->number, 5);
        }
        // Covers the Samples that carry the bad value, wherever they sit in the tree. A list or
        // vector with one bad part is dropped whole: [1, 1e20] leaves "levels" empty, without the
        // valid 1, and [1, 1e300, 0] leaves "offset" at Vec3().
        for (Sample* sample : world.findObjectsOfType<Sample>()) {
            if (sample->gameObject()->name() == "Good") continue;
            EXPECT_EQ(sample->number, 1);
            EXPECT_EQ(sample->ratio, 0.5f);
            EXPECT_EQ(sample->offset, Vec3());
            EXPECT_TRUE(sample->levels.empty());
        }
        // The search above covers the whole world, so this row's objects must be gone before the
        // next row is built. The next row also reuses the path, hence the unload.
        world.destroy(root);
        world.flushDestroyed();
        world.resources().unloadAll();
    }
}

// Restoring has to match the template's entries with the objects and components that exist.
// Skipped entries have no counterpart, so matching by plain position in the lists would go wrong:
// the Sample is entry 2 in "components" but the only component on the root.
TEST_F(TemplateFaults, MalformedPartsCanStillBeRestoredAndCloned) {
    // A pool puts used instances back from the same template, and copies live ones.
    json tree =
        json::parse(withGoodChild(R"({"name": "Root", "components": [5, {"type": 7}, {"type": "Sample"}],
                                             "children": [3, GOOD, {"name": 8}]})"));
    LogCapture capture;
    GameObject* root = world.instantiateTree(tree);
    ASSERT_NE(root, nullptr);
    // Of the three entries only the 3 is dropped. The object whose name is 8 is still built,
    // because a bad property costs the property and not the object.
    EXPECT_EQ(root->childCount(), 2);
    // 40 and 41 appear nowhere in the template, so the values read after the restore can only have
    // come from it or from the class.
    root->getComponent<Sample>()->number = 40;
    root->find("Good")->getComponent<Sample>()->number = 41;
    EXPECT_TRUE(world.restoreTree(root, tree));
    // The root's entry gives no number, so it returns to the class default of 1, while the child
    // returns to the 5 written for it.
    EXPECT_EQ(root->getComponent<Sample>()->number, 1);
    EXPECT_EQ(root->find("Good")->getComponent<Sample>()->number, 5);
    GameObject* copy = world.clone(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->childCount(), 2);
}

TEST_F(TemplateFaults, ALevelWithMalformedObjectsBuildsTheGoodOnes) {
    struct Case {
        const char* what;
        const char* level;
        const char* warning;
        // In the first case 5 and "x" are dropped while the good child and "B" are built, which
        // makes 2; the bad component of "B" does not cost the object. In the second the list
        // itself is unusable, so there are 0, yet the level still counts as loaded.
        int roots;  // objects the level puts in the scene
    } cases[] = {
        {"objects that are not objects", R"({"objects": [5, "x", GOOD, {"name": "B", "components": [7]}]})",
         "A template must be a JSON object", 2},
        {"a list of objects that is a number", R"({"objects": 5})", "\"objects\" of the level", 0},
    };
    for (const Case& level : cases) {
        SCOPED_TRACE(level.what);
        // The text goes in under "Levels/Faulty" while loadLevel() is given just "Faulty": it adds
        // the folder itself.
        world.resources().setOverride("Levels/Faulty", withGoodChild(level.level));
        LogCapture capture;
        ASSERT_TRUE(world.loadLevel("Faulty"));
        // The objects of the level before must be fully removed before the roots are counted. The
        // second case expects 0 after a level that had 2.
        world.flushDestroyed();
        EXPECT_TRUE(capture.contains(level.warning));
        EXPECT_EQ(world.roots().size(), static_cast<size_t>(level.roots));
        world.resources().unloadAll();
    }
    EXPECT_EQ(world.findRoot("Good"), nullptr);  // the last level had none
}

// Counting each object and list, this tree is 40,003 deep: two for each of the 20,000 levels and
// three for the innermost object, its component list and the entry in it. It must be turned down
// before anything is created, so the test checks the roots and components as well as the null
// result.
TEST_F(TemplateFaults, ATreeNestedTooDeepIsRefusedWhole) {
    // 20,000 levels overflowed the stack; the parser itself reads them without recursing.
    std::string deep = nestedChildren(20000);
    world.resources().setOverride("Prefabs/Deep", deep);
    LogCapture capture;
    size_t rootsBefore = world.roots().size();
    EXPECT_EQ(world.instantiate("Prefabs/Deep"), nullptr);
    EXPECT_EQ(world.roots().size(), rootsBefore);
    EXPECT_TRUE(world.liveComponents().empty());
    auto errors = capture.lines(LogLevel::Error);
    // One error for the whole tree, however many levels are over the limit.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Prefabs/Deep\" is nested deeper than"), std::string::npos) << errors[0];

    // Restoring walks the same tree, so it refuses it too; a deep value inside a field is as deep.
    json tree = json::parse(deep);
    GameObject* object = world.createObject("n");
    EXPECT_FALSE(world.restoreTree(object, tree));
    // Here the depth lies in a field's value and not in "children": 5,000 lists inside one
    // another, all empty of numbers. A check that followed only child objects would let this
    // through.
    std::string deepList = std::string(5000, '[') + std::string(5000, ']');
    EXPECT_EQ(world.instantiateTree(
                  json::parse(R"({"components": [{"type": "Sample", "levels": )" + deepList + "}]}")),
              nullptr);
    // One error was counted above, so the restore and the deep list account for the other two.
    EXPECT_EQ(capture.lines(LogLevel::Error).size(), 3u);
}

// The counterpart of the refusal above: 200 levels make 403 nested objects and lists by the same
// count, and must pass without a message. A lower limit that caught this tree would fail here.
TEST_F(TemplateFaults, AGenerouslyDeepTreeIsStillBuilt) {
    LogCapture capture;
    GameObject* root = world.instantiateTree(json::parse(nestedChildren(200)));
    ASSERT_NE(root, nullptr);
    // The only Sample sits in the innermost object, so finding one live component shows that the
    // chain was built to its end.
    EXPECT_EQ(world.liveComponents().size(), 1u);
    EXPECT_TRUE(capture.entries().empty());
    // Cloning and restoring must accept the same depth as instantiating, or an object could be
    // built and then not be pooled.
    EXPECT_NE(world.clone(root), nullptr);
    EXPECT_TRUE(world.restoreTree(root, json::parse(nestedChildren(200))));
}

TEST_F(TemplateFaults, NumbersOutOfAFieldsRangeKeepTheDefault) {
    struct Case {
        const char* component;  // one component entry
        const char* field;
        // The number as the warning prints it, which can differ from how the template writes it:
        // 1e12 becomes 1000000000000.0.
        const char* value;
        // Each case looks at a different component and field, so it brings its own check of the
        // default.
        std::function<bool(GameObject&)> keptDefault;
    } cases[] = {
        {R"({"type": "Text", "alignment": 99})", "alignment", "99",
         [](GameObject& o) { return o.getComponent<Text>()->alignment == Alignment::UpperLeft; }},
        {R"({"type": "Text", "alignment": -1})", "alignment", "-1",
         [](GameObject& o) { return o.getComponent<Text>()->alignment == Alignment::UpperLeft; }},
        {R"({"type": "Image", "imageType": 99})", "imageType", "99",
         [](GameObject& o) { return o.getComponent<Image>()->type == ImageType::Simple; }},
        {R"({"type": "Image", "fillMethod": -7})", "fillMethod", "-7",
         [](GameObject& o) { return o.getComponent<Image>()->fillMethod == FillMethod::Radial360; }},
        {R"({"type": "Image", "fillOrigin": 4})", "fillOrigin", "4",
         [](GameObject& o) { return o.getComponent<Image>()->fillOrigin == 0; }},
        {R"({"type": "Text", "fontSize": 0})", "fontSize", "0",
         [](GameObject& o) { return o.getComponent<Text>()->fontSize == 14; }},
        {R"({"type": "Text", "fontSize": -5})", "fontSize", "-5",
         [](GameObject& o) { return o.getComponent<Text>()->fontSize == 14; }},
        {R"({"type": "Text", "fontSize": 1e12})", "fontSize", "1000000000000.0",
         [](GameObject& o) { return o.getComponent<Text>()->fontSize == 14; }},
        {R"({"type": "Text", "horizontalOverflow": 2})", "horizontalOverflow", "2",
         [](GameObject& o) {
             return o.getComponent<Text>()->horizontalOverflow == HorizontalOverflow::Wrap;
         }},
        {R"({"type": "Sample", "mode": 3})", "mode", "3",
         [](GameObject& o) { return o.getComponent<Sample>()->mode == Sample::Mode::Off; }},
    };
    for (const Case& number : cases) {
        SCOPED_TRACE(number.component);
        std::string text = std::string(R"({"name": "Label", "components": [)") + number.component + "]}";
        world.resources().setOverride("Prefabs/Faulty", text);
        LogCapture capture;
        GameObject* object = world.instantiate("Prefabs/Faulty");
        ASSERT_NE(object, nullptr);
        // Reads from the object just returned, so the labels that earlier cases leave in the world
        // play no part.
        EXPECT_TRUE(number.keptDefault(*object));
        auto warnings = capture.lines(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        for (std::string part :
             {std::string("Field \"") + number.field + "\"", std::string("out of range: ") + number.value,
              std::string("\"Prefabs/Faulty\"")})
            EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0] << " lacks " << part;
        world.resources().unloadAll();
    }
}

// Pairs with the test above to pin the limits from both sides: fillOrigin takes 3 and refuses 4,
// fontSize takes 1 and refuses 0, horizontalOverflow takes 1 and refuses 2.
TEST_F(TemplateFaults, NumbersAtTheEdgesOfTheRangeAreTaken) {
    LogCapture capture;
    GameObject* object = world.instantiateTree(json::parse(R"({"components": [
        {"type": "Text", "alignment": 8, "fontSize": 1, "horizontalOverflow": 1},
        {"type": "Image", "imageType": 2, "fillMethod": 0, "fillOrigin": 3}]})"));
    ASSERT_NE(object, nullptr);
    // For horizontalOverflow the empty log is the only check, since its value is not read below.
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(object->getComponent<Text>()->alignment, Alignment::LowerRight);
    EXPECT_EQ(object->getComponent<Text>()->fontSize, 1);
    EXPECT_EQ(object->getComponent<Image>()->type, ImageType::Filled);
    EXPECT_EQ(object->getComponent<Image>()->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(object->getComponent<Image>()->fillOrigin, 3);
}

// Keyframes are counted from 0, so the message about keyframe 1 means [0.2, 1e300]. The time is
// fine and the value is not, and that is enough for the whole keyframe to be reported. Neither
// fault keeps the object from being built.
TEST_F(TemplateFaults, AnimationNumbersBeyondAFloatAreSkipped) {
    LogCapture capture;
    GameObject* object = world.instantiateTree(json::parse(R"({"components": [{"type": "Animator", "states":
        {"Show": {"length": 1e300, "scale": [[0, 0.5], [0.2, 1e300], [0.4, 1]]}}}]})"));
    ASSERT_NE(object, nullptr);
    // Both were taken before, through a conversion with no defined result.
    EXPECT_TRUE(capture.contains(LogLevel::Warning,
                                 "State \"Show\": keyframe 1 of \"scale\" is not [time, values...]"));
    EXPECT_TRUE(
        capture.contains(LogLevel::Warning, "State \"Show\": \"length\" must be a number of seconds"));
}
