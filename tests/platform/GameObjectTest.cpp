/*
 * Checks the object tree of a world: lookup, sibling order, placement under moved, turned and
 * scaled parents, and colour parsing. The tests build small trees, set local values and compare
 * world values worked out by hand, or the other way round. Tolerances cover the rounding of sines
 * and divisions, while sums of whole-degree angles are compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/World.h"

using namespace platform;

namespace {
struct Hierarchy : ::testing::Test {
    World world;
    // Uses `world`, so it must stay declared after it: members are initialised in declaration
    // order.
    GameObject* root = world.createObject("root");

    GameObject* make(const char* name, GameObject* parent) { return world.createObject(name, parent); }
};

std::vector<std::string> names(const GameObject* parent) {
    std::vector<std::string> result;
    for (GameObject* child : parent->children())
        result.push_back(child->name());
    return result;
}
}  // namespace

TEST_F(Hierarchy, LookupByNameDescendantAndPathIncludesInactiveObjects) {
    GameObject* panel = make("pnlGame", root);
    GameObject* group = make("group", panel);
    GameObject* text = make("txtGold", group);
    // Turning off the panel makes everything below it inactive, which hides txtGold from
    // findActive but not from the tree lookups.
    panel->setActive(false);

    EXPECT_EQ(root->findChild("pnlGame"), panel);
    EXPECT_EQ(root->findChild("group"), nullptr);  // not a direct child
    EXPECT_EQ(root->findDescendant("txtGold"), text);
    EXPECT_EQ(root->find("pnlGame/group/txtGold"), text);
    EXPECT_EQ(root->find("/pnlGame/group"), group);  // a leading "/" is ignored
    EXPECT_EQ(root->find("pnlGame/missing/txtGold"), nullptr);
    // The path leaves out the starting object's own name, so root->find takes it back unchanged.
    EXPECT_EQ(text->pathFrom(root), "pnlGame/group/txtGold");
    EXPECT_EQ(world.findActive("txtGold"), nullptr);
    EXPECT_EQ(world.findAnywhere("txtGold"), text);
}

TEST_F(Hierarchy, DescendantSearchIsDepthFirst) {
    GameObject* first = make("a", root);
    // The inner make runs first and gives root/a/b/target. A breadth-first search would meet the
    // shallower target made next.
    GameObject* deep = make("target", make("b", first));
    make("target", root);  // a later sibling of "a"
    EXPECT_EQ(root->findDescendant("target"), deep);
}

TEST_F(Hierarchy, SiblingIndexIsTheDrawingOrderAndClamps) {
    for (const char* name : {"a", "b", "c", "d"})
        make(name, root);
    GameObject* c = root->findChild("c");
    EXPECT_EQ(c->siblingIndex(), 2);
    c->setSiblingIndex(0);
    EXPECT_EQ(names(root), (std::vector<std::string>{"c", "a", "b", "d"}));
    // Past the last index 3, so c simply becomes last.
    c->setSiblingIndex(99);
    EXPECT_EQ(names(root), (std::vector<std::string>{"a", "b", "d", "c"}));
    root->findChild("a")->setAsLastSibling();
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "d", "c", "a"}));
    root->findChild("a")->setAsFirstSibling();
    EXPECT_EQ(names(root), (std::vector<std::string>{"a", "b", "d", "c"}));
}

TEST_F(Hierarchy, ReparentingKeepsOrResetsTheWorldPlacement) {
    GameObject* seat = make("seat", root);
    seat->setLocalPosition({100, 50, 0});
    seat->setLocalEulerAngles({0, 0, 90});
    seat->setLocalScale({2, 2, 1});
    GameObject* card = make("card", root);
    card->setLocalPosition({110, 70, 0});

    card->setParent(seat, true);
    EXPECT_NEAR(card->position().x, 110, 1e-3);
    EXPECT_NEAR(card->position().y, 70, 1e-3);
    EXPECT_NEAR(card->localPosition().x, 10, 1e-3);  // (10, 20) in world, turned back by 90 and halved
    // Turned back by 90, (10, 20) becomes (20, -10); the seat's scale of 2 halves it to (10, -5).
    EXPECT_NEAR(card->localPosition().y, -5, 1e-3);
    EXPECT_NEAR(card->localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(card->localEulerAngles().z, 270, 1e-3);  // turned back against the seat
    EXPECT_NEAR(card->worldRotationZ(), 0, 1e-3);

    GameObject* other = make("other", root);
    card->setParent(other, false);
    EXPECT_NEAR(card->localPosition().x, 10, 1e-3);  // local values kept as they were
    EXPECT_EQ(card->parent(), other);
    card->setParent(nullptr);
    EXPECT_EQ(card->parent(), nullptr);
    EXPECT_EQ(world.findRoot("card"), card);
}

TEST_F(Hierarchy, WorldPositionFollowsRotationAndScaleOfAncestors) {
    GameObject* fan = make("fan", root);
    fan->setLocalPosition({500, 100, 0});
    fan->setLocalEulerAngles({0, 0, -22.5f});
    GameObject* card = make("card", fan);
    card->setLocalPosition({0, 100, 0});
    Vec3 world = card->position();
    // A negative angle turns clockwise, so the card leans right: about (538.3, 192.4).
    EXPECT_NEAR(world.x, 500 + 100 * std::sin(22.5f * kDegToRad), 1e-3);
    EXPECT_NEAR(world.y, 100 + 100 * std::cos(22.5f * kDegToRad), 1e-3);
    EXPECT_NEAR(card->up().x, std::sin(22.5f * kDegToRad), 1e-5);
    // Given in world space, so the fan's offset and rotation must be undone to find the local
    // value.
    card->setPosition({0, 0, 0});
    EXPECT_NEAR(card->position().x, 0, 1e-3);
    EXPECT_NEAR(card->position().y, 0, 1e-3);
    card->setLocalEulerAngles({0, 0, -5 * 4.5f});
    EXPECT_NEAR(card->localEulerAngles().z, 337.5f, 1e-3);  // read back in [0, 360)
}

TEST_F(Hierarchy, WorldAnglesAddUpAlongTheParentsAndReadInOneTurn) {
    GameObject* group = world.createObject("grpLogo");
    GameObject* logo = world.createObject("imgLogo", group);
    group->setLocalEulerAngles({0, 30, 200});
    logo->setWorldEulerAngles({0, 90, 0});  // edge-on
    EXPECT_EQ(logo->worldEulerAngles(), Vec3(0, 90, 0));
    // Parent angles are subtracted axis by axis and wrapped into one turn: 90 - 30 = 60, and 0 -
    // 200 + 360 = 160.
    EXPECT_EQ(logo->localEulerAngles(), Vec3(0, 60, 160));
    EXPECT_FLOAT_EQ(logo->worldRotationZ(), 0);
    logo->setLocalEulerAngles({0, 340, 170});
    // 30 + 340 and 200 + 170 both make 370, read as 10.
    EXPECT_EQ(logo->worldEulerAngles(), Vec3(0, 10, 10));
}

TEST_F(Hierarchy, ReparentingUnderADescendantIsRefused) {
    GameObject* child = make("child", root);
    // Accepting this would close a loop, and walks up or down the tree would not end.
    root->setParent(child);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(child->parent(), root);
}

TEST_F(Hierarchy, HtmlColoursParse) {
    Color color;
    ASSERT_TRUE(parseHtmlColor("#FBFF3B", color));
    EXPECT_NEAR(color.r, 251 / 255.0f, 1e-6);
    EXPECT_NEAR(color.b, 59 / 255.0f, 1e-6);
    EXPECT_EQ(color.a, 1.0f);
    // Five digits, then a digit outside hexadecimal: both are refused.
    EXPECT_FALSE(parseHtmlColor("#FBFF3", color));
    EXPECT_FALSE(parseHtmlColor("#GGFF3B", color));
    EXPECT_EQ(toHtmlColor({1, 0, 0, 1}), "#FF0000FF");
}
