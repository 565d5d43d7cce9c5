#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/TriggerArea.h"
#include "platform/motion/TriggerSystem.h"

using namespace platform;

namespace {

// Writes what it hears as "enter <other tag>" / "exit <other tag>".
class Listener : public Component, public TriggerHandler {
  public:
    std::vector<std::string> heard;
    std::function<void(GameObject*)> onEnter;

    void onTriggerEnter(GameObject* other) override {
        heard.push_back("enter " + other->tag());
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(GameObject* other) override { heard.push_back("exit " + other->tag()); }
};

using Heard = std::vector<std::string>;

struct Triggers : ::testing::Test {
    World world;
    GameObject* canvas = world.createObject("Canvas");
    TriggerSystem* triggers = nullptr;

    void SetUp() override {
        installMotionSystems(world);
        triggers = world.system<TriggerSystem>();
        canvas->setRootSize({1920, 1080});
        canvas->setLocalPosition({960, 540, 0});
    }

    // A widget of that size whose centre sits at `centre` (canvas pixels from the lower-left corner).
    GameObject* area(const std::string& name, const std::string& tag, Vec2 centre, Vec2 size,
                     GameObject* parent = nullptr) {
        GameObject* object = world.createObject(name, parent ? parent : canvas);
        object->setTag(tag);
        object->setRectLayout({{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size});
        if (parent) object->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        object->addComponent<TriggerArea>();
        object->addComponent<Listener>();
        return object;
    }
    static Heard& heard(GameObject* object) { return object->getComponent<Listener>()->heard; }
    void fixedStep() { world.step(world.time().fixedDeltaTime); }
};

}  // namespace

TEST_F(Triggers, BothSidesHearTheBeginOnceAndTheEndOnceWithTheOtherTag) {
    GameObject* recycle = area("dummyCardRecycle", "dummyCardRecycle", {960, 540}, {300, 300});
    GameObject* card = area("Card", "Card", {200, 200}, {150, 210});
    fixedStep();
    EXPECT_TRUE(heard(card).empty());

    card->setAnchoredPosition({900, 500});
    world.step(0.005f);  // no fixed step in this frame: nothing is checked yet
    EXPECT_TRUE(heard(card).empty());
    fixedStep();
    EXPECT_EQ(heard(card), (Heard{"enter dummyCardRecycle"}));
    EXPECT_EQ(heard(recycle), (Heard{"enter Card"}));
    EXPECT_EQ(triggers->overlapping(card), std::vector<GameObject*>{recycle});
    EXPECT_EQ(triggers->overlapping(card)[0]->tag(), "dummyCardRecycle");

    // Dragging about inside the area begins nothing new.
    for (int i = 0; i < 10; ++i) {
        card->setAnchoredPosition({900.0f + 10 * i, 500});
        fixedStep();
    }
    EXPECT_EQ(heard(card).size(), 1u);

    card->setAnchoredPosition({200, 200});
    fixedStep();
    fixedStep();
    EXPECT_EQ(heard(card), (Heard{"enter dummyCardRecycle", "exit dummyCardRecycle"}));
    EXPECT_EQ(heard(recycle), (Heard{"enter Card", "exit Card"}));
    EXPECT_TRUE(triggers->overlapping(card).empty());

    card->setAnchoredPosition({960, 540});
    fixedStep();
    EXPECT_EQ(heard(card).back(), "enter dummyCardRecycle");
    EXPECT_EQ(heard(card).size(), 3u);
}

TEST_F(Triggers, TurnedAndScaledBoxesOverlapByTheirRealOutline) {
    // A 100x100 card turned by 45 degrees is a diamond reaching 70.7 px out along the axes.
    struct Case {
        const char* name;
        float cardTurn;
        Vec2 probeOffset;  // from the card's centre
        Vec2 probeSize;
        bool overlaps;
    };
    const Case cases[] = {
        {"inside the bounding box, outside the diamond", 45, {58, 58}, {10, 10}, false},
        {"beyond the square, inside the diamond's tip", 45, {65, 0}, {10, 10}, true},
        {"the same probe against the upright card", 0, {65, 0}, {10, 10}, false},
        {"a corner of the upright card", 0, {54, 54}, {10, 10}, true},
        {"a long thin probe crossing the diamond", 45, {0, 0}, {400, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* card = area("Card", "Card", {500, 500}, {100, 100});
        card->setLocalEulerAngles({0, 0, c.cardTurn});
        GameObject* probe = area("Probe", "Probe", Vec2{500, 500} + c.probeOffset, c.probeSize);
        fixedStep();
        EXPECT_EQ(triggers->isOverlapping(card, probe), c.overlaps);
        EXPECT_EQ(heard(probe).size(), c.overlaps ? 1u : 0u);
        world.destroy(card);
        world.destroy(probe);
        fixedStep();
    }

    // Turn and scale come from the parents too: a seat turned by 90 and doubled.
    GameObject* seat = world.createObject("Player2", canvas);
    seat->setLocalPosition({0, 0, 0});  // the canvas centre (960, 540)
    seat->setLocalEulerAngles({0, 0, 90});
    seat->setLocalScale({2, 2, 1});
    GameObject* card = area("Card", "Card", {0, 0}, {100, 20}, seat);  // 40 wide, 200 high on screen
    GameObject* above = area("Above", "Above", {960, 540 + 95}, {10, 10});
    GameObject* beside = area("Beside", "Beside", {960 + 60, 540}, {10, 10});
    fixedStep();
    EXPECT_TRUE(triggers->isOverlapping(card, above));
    EXPECT_FALSE(triggers->isOverlapping(card, beside));
}

TEST_F(Triggers, AnExplicitBoxFromTheTemplateReplacesTheRectangle) {
    registerPlatformComponents();
    GameObject* holder = world.instantiateTree(nlohmann::json::parse(R"({"name": "Holder", "tag": "Holder",
            "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [500, 500], "size": [10, 10]},
            "components": [{"type": "TriggerArea", "size": [50, 50], "offset": [100, 0]}]})"),
                                               canvas);
    ASSERT_NE(holder, nullptr);
    GameObject* atOffset = area("AtOffset", "AtOffset", {600, 500}, {4, 4});
    GameObject* atRectangle = area("AtRectangle", "AtRectangle", {500, 500}, {4, 4});
    fixedStep();
    EXPECT_TRUE(triggers->isOverlapping(holder, atOffset));
    EXPECT_FALSE(triggers->isOverlapping(holder, atRectangle));
}

TEST_F(Triggers, DeactivatingDisablingOrDestroyingAnAreaEndsItsOverlapsAtOnce) {
    GameObject* recycle = area("dummyCardRecycle", "dummyCardRecycle", {960, 540}, {300, 300});
    GameObject* pool = world.createObject("MyPoolManager", canvas);
    GameObject* card = area("Card", "Card", {960, 540}, {150, 210}, pool);
    card->setAnchoredPosition({0, 0});
    fixedStep();
    ASSERT_EQ(heard(card), (Heard{"enter dummyCardRecycle"}));

    // Back to the pool: the end is reported in the call, to both sides, before any step.
    pool->setActive(false);
    EXPECT_EQ(heard(card), (Heard{"enter dummyCardRecycle", "exit dummyCardRecycle"}));
    EXPECT_EQ(heard(recycle), (Heard{"enter Card", "exit Card"}));
    EXPECT_TRUE(triggers->overlapping(recycle).empty());
    fixedStep();
    EXPECT_EQ(heard(recycle).size(), 2u);

    // Taken out again where it was: a fresh begin.
    pool->setActive(true);
    fixedStep();
    EXPECT_EQ(heard(recycle).back(), "enter Card");

    card->getComponent<TriggerArea>()->setEnabled(false);
    EXPECT_EQ(heard(recycle).back(), "exit Card");
    card->getComponent<TriggerArea>()->setEnabled(true);
    fixedStep();
    EXPECT_EQ(heard(recycle).back(), "enter Card");

    world.destroy(card);
    world.step(0.001f);  // destruction happens at the end of the frame
    EXPECT_EQ(heard(recycle),
              (Heard{"enter Card", "exit Card", "enter Card", "exit Card", "enter Card", "exit Card"}));
    fixedStep();
    EXPECT_TRUE(triggers->overlapping(recycle).empty());
    EXPECT_EQ(triggers->areaCount(), 1u);
}

// The checks skip their bookkeeping while the same areas meet in the same pairs: a stack at rest hears
// nothing more, and a card leaving it, or put away and back between two checks, is still heard.
TEST_F(Triggers, AStackAtRestHearsNothingNewAndEveryChangeInItIsHeard) {
    GameObject* recycle = area("dummyCardRecycle", "dummyCardRecycle", {960, 540}, {300, 300});
    GameObject* pool = world.createObject("MyPoolManager", canvas);
    GameObject* top = area("Top", "Top", {960, 540}, {150, 210}, pool);
    top->setAnchoredPosition({0, 0});
    GameObject* under = area("Under", "Under", {970, 540}, {150, 210});
    for (int i = 0; i < 5; ++i)
        fixedStep();
    EXPECT_EQ(heard(recycle), (Heard{"enter Top", "enter Under"}));
    EXPECT_EQ(heard(under), (Heard{"enter dummyCardRecycle", "enter Top"}));

    // Put away and back before the next check: the end is heard at once, a fresh begin at the check.
    pool->setActive(false);
    pool->setActive(true);
    fixedStep();
    EXPECT_EQ(heard(top), (Heard{"enter dummyCardRecycle", "enter Under", "exit dummyCardRecycle",
                                 "exit Under", "enter dummyCardRecycle", "enter Under"}));

    // Moving inside the stack changes no pair; moving out ends both of its overlaps, once.
    under->setAnchoredPosition({975, 545});
    fixedStep();
    EXPECT_EQ(heard(under).size(), 4u);
    under->setAnchoredPosition({200, 200});
    fixedStep();
    fixedStep();
    EXPECT_EQ(heard(under), (Heard{"enter dummyCardRecycle", "enter Top", "exit Top", "enter Top",
                                   "exit dummyCardRecycle", "exit Top"}));
    EXPECT_EQ(triggers->overlapping(recycle), std::vector<GameObject*>{top});
}

TEST_F(Triggers, AHandlerThatPutsTheOtherAwayOnBeginLeavesNoHalfReportedOverlap) {
    GameObject* recycle = area("dummyCardRecycle", "dummyCardRecycle", {960, 540}, {300, 300});
    GameObject* card = area("Card", "Card", {960, 540}, {150, 210});
    GameObject* other = area("Other", "Other", {960, 540}, {10, 10});
    recycle->getComponent<Listener>()->onEnter = [](GameObject* entering) {
        if (entering->tag() == "Card") entering->setActive(false);
    };
    fixedStep();
    // The recycle area heard the card come and go; the card, put away first, heard neither.
    EXPECT_EQ(heard(recycle), (Heard{"enter Card", "exit Card", "enter Other"}));
    EXPECT_TRUE(heard(card).empty());
    EXPECT_EQ(heard(other), (Heard{"enter dummyCardRecycle"}));
    fixedStep();
    EXPECT_EQ(heard(recycle).size(), 3u);
}

TEST(TriggersWithoutSystem, AreasInstalledLaterJoinTheChecks) {
    World world;
    LogCapture capture;
    GameObject* first = world.createObject("First");
    first->setRectLayout({{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    first->addComponent<TriggerArea>();
    GameObject* second = world.createObject("Second");
    second->setRectLayout({{0, 0}, {0, 0}, {0.5f, 0.5f}, {5, 5}, {10, 10}});
    second->addComponent<TriggerArea>();
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "[TriggerArea] OnEnable(): No TriggerSystem"));
    installMotionSystems(world);
    world.step(0.02f);
    EXPECT_TRUE(world.system<TriggerSystem>()->isOverlapping(first, second));
}
