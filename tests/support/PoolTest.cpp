/*
 * Puts the object pool through the life of a card: taken with Use, changed in every way a game
 * might, given back with Return and taken again. The manager keeps one pool for each template
 * path, and each pool parks its objects under a Free and an Occupied holder below the manager. A
 * reused object has to look like a new clone: fields visited through visitFields go back to the
 * template or to their defaults, and OnPoolReuse clears the rest. Further tests cover objects that
 * are destroyed, altered, reactivated or unknown to the pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/ComponentRegistry.h"
#include "platform/Event.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/MyPoolManager.h"
#include "support/MyPooledObject.h"
#include "support/SupportComponents.h"

using namespace platform;

namespace {
// The whole path identifies the pool; its last part, Card, becomes the name of the objects.
const std::string kCard = "Prefabs/UI/Card";

// A card-like component: template fields, a field the template leaves at its default, and state set
// only by code, which it clears when the pool hands it out again.
class TestCard : public Component, public MyPoolable {
  public:
    int mValue = -1;
    bool mFaceUp = true;
    std::string mLabel = "unset";
    Color mTint;
    Vec3 mOffset{1, 2, 3};  // not in the template: stays at this default
    std::vector<int> mLevels;
    Ref<GameObject> mOutline;
    Ref<TestCard> mPeer;  // not in the template
    bool mSelected = false;
    Callback<> mOnTap;
    int mReuses = 0;

    // Only what is listed here can be matched with the template. mSelected, mOnTap and mReuses are
    // left out on purpose, so resetting them is up to OnPoolReuse.
    void visitFields(FieldVisitor& v) override {
        v.field("mValue", mValue);
        v.field("mFaceUp", mFaceUp);
        v.field("mLabel", mLabel);
        v.field("mTint", mTint);
        v.field("mOffset", mOffset);
        v.field("mLevels", mLevels);
        v.field("mOutline", mOutline);
        v.field("mPeer", mPeer);
    }
    void OnPoolReuse() override {
        mSelected = false;
        mOnTap.reset();
        // Not cleared, so it counts how often this very object was handed out again.
        ++mReuses;
    }
};

struct Pool : ::testing::Test {
    World world{WorldConfig{TEST_ASSETS_DIR}};
    LogCapture logs;
    MyPoolManager* manager = nullptr;

    void SetUp() override {
        registerSupportComponents();
        // The card template names this component, so the type must be registered before the first
        // Use loads it.
        ComponentRegistry::instance().add<TestCard>("TestCard");
        manager = MyPoolManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // What the round does to a card it deals: every kind of change a game makes.
    static void playWith(GameObject* card, GameObject* table, int value) {
        card->setActive(true);
        card->setParent(table, false);
        card->setLocalPosition({100.0f + value, 50, 0});
        card->setLocalScale({1, 1, 1});
        card->setLocalEulerAngles({0, 0, 15});
        card->setName("card " + std::to_string(value));
        card->setTag("dealt");
        auto* face = card->getComponent<TestCard>();
        face->mValue = value;
        face->mFaceUp = true;
        face->mLabel = "ace";
        face->mTint = Color::black();
        face->mOffset = {9, 9, 9};
        face->mLevels.push_back(value);
        face->mOutline = table;
        // A reference to itself checks that a field absent from the template is emptied on reuse,
        // not merely left alone.
        face->mPeer = face;
        face->mSelected = true;
        face->mOnTap = [] {};
        card->findChild("imgOutline")->setActive(true);
        card->findChild("imgMain")->setLocalPosition({7, 7, 7});
        card->findChild("img_hightlight")->getComponent<TestCard>()->setEnabled(true);
    }

    // Three sources are checked: template values such as 0 and "back", which differ from the class
    // defaults -1 and "unset"; defaults for fields the template omits, such as mOffset; and state
    // cleared by OnPoolReuse. Children are compared as well.
    static void expectFresh(GameObject* card) {
        SCOPED_TRACE(card->name());
        EXPECT_EQ(card->name(), "Card");
        EXPECT_EQ(card->tag(), "card");
        EXPECT_EQ(card->layer(), "UI");
        EXPECT_FALSE(card->activeSelf());
        EXPECT_EQ(card->localPosition(), Vec3(5, 6, 0));
        EXPECT_EQ(card->localScale(), Vec3(0.9f, 0.9f, 1));
        EXPECT_EQ(card->localEulerAngles(), Vec3(0, 0, 0));
        auto* face = card->getComponent<TestCard>();
        EXPECT_EQ(face->mValue, 0);
        EXPECT_FALSE(face->mFaceUp);
        EXPECT_EQ(face->mLabel, "back");
        EXPECT_EQ(face->mTint, (Color{1, 128.0f / 255.0f, 0, 1}));
        EXPECT_EQ(face->mOffset, Vec3(1, 2, 3));
        EXPECT_EQ(face->mLevels, (std::vector<int>{1, 2}));
        // Must be this card's own child, not the table that playWith put here and not a child of
        // some other clone.
        EXPECT_EQ(face->mOutline.get(), card->findChild("imgOutline"));
        EXPECT_FALSE(face->mPeer);
        EXPECT_FALSE(face->mSelected);
        EXPECT_FALSE(face->mOnTap);
        EXPECT_FALSE(card->findChild("imgOutline")->activeSelf());
        EXPECT_EQ(card->findChild("imgMain")->localPosition(), Vec3(0, 1, 0));
        EXPECT_EQ(card->findChild("imgMain")->getComponent<TestCard>()->mLabel, "face");
        EXPECT_FALSE(card->findChild("img_hightlight")->getComponent<TestCard>()->enabled());
        ASSERT_NE(card->getComponent<MyPooledObject>(), nullptr);
        EXPECT_EQ(card->getComponent<MyPooledObject>()->Pool(), kCard);
    }

    std::vector<GameObject*> deal(GameObject* table, int count = 52, bool force = false) {
        std::vector<GameObject*> cards;
        for (int i = 0; i < count; ++i) {
            GameObject* card = manager->Use(kCard, force);
            EXPECT_NE(card, nullptr);
            if (!card) break;
            // Playing moves the card under the table, so a dealt card no longer sits under the
            // Occupied holder but still counts as occupied.
            playWith(card, table, i);
            cards.push_back(card);
        }
        return cards;
    }
    void giveBack(const std::vector<GameObject*>& cards) {
        for (GameObject* card : cards)
            manager->Return(card);
    }
};
}  // namespace

TEST_F(Pool, ManagerIsOneObjectThatSurvivesLevelLoadsWithItsPools) {
    world.resources().setOverride("Levels/Table", R"({"objects": [{"name": "Canvas"}]})");
    GameObject* host = manager->gameObject();
    EXPECT_EQ(host->name(), "MyPoolManager");
    EXPECT_TRUE(host->dontDestroyOnLoad());
    GameObject* card = manager->Use(kCard);
    // Returning the card parks it below the manager, whose object is kept across loads, so the
    // card is kept with it.
    manager->Return(card);

    ASSERT_TRUE(world.loadLevel("Table"));
    world.step(0.02f);
    EXPECT_EQ(MyPoolManager::Instance(), manager);
    EXPECT_EQ(world.countObjectsNamed("MyPoolManager"), 1u);
    EXPECT_EQ(manager->Use(kCard), card);  // the free card came through the load
}

TEST_F(Pool, ManagerAlreadyInTheLevelIsTheInstance) {
    World level{WorldConfig{TEST_ASSETS_DIR}};
    GameObject* placed = level.createObject("Managers");
    auto* existing = placed->addComponent<MyPoolManager>();
    // The second world is the current one now, so Instance() searches it and finds the component
    // placed there, without creating a host of its own.
    EXPECT_EQ(MyPoolManager::Instance(), existing);
    EXPECT_EQ(level.countObjectsNamed("MyPoolManager"), 0u);
    EXPECT_FALSE(logs.contains("more than one"));
    // Makes the fixture's world current again before the local one is destroyed at the end of the
    // block.
    world.makeCurrent();
}

TEST_F(Pool, UseHandsOutInactiveNamedMarkedObjectsUnderOccupied) {
    GameObject* card = manager->Use(kCard);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->name(), "Card");
    // The slashes are part of one child name, not steps down a hierarchy.
    GameObject* holder = manager->gameObject()->findChild(kCard);  // named by the whole path
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(card->parent(), holder->findChild("Occupied"));
    EXPECT_EQ(card->localPosition(), Vec3(5, 6, 0));  // the template's own placement
    EXPECT_EQ(card->getComponent<MyPooledObject>()->Pool(), kCard);
    EXPECT_EQ(card->getComponents<MyPooledObject>().size(), 1u);  // the template's marker, not a second one
    EXPECT_TRUE(manager->GetPool(kCard)->IsOccupied(card));
}

TEST_F(Pool, ReturnParksTheObjectInactiveUnderFreeAndTwiceListsItOnce) {
    GameObject* table = world.createObject("CardGroup");
    GameObject* card = deal(table, 1).front();
    ASSERT_TRUE(card->activeInHierarchy());
    manager->Return(card);
    // The second return must change nothing; listed twice, the card would be handed to two users.
    manager->Return(card);
    MyPool* pool = manager->GetPool(kCard);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->parent(), pool->FreeHolder());
    EXPECT_EQ(pool->FreeCount(), 1u);
    EXPECT_EQ(pool->OccupiedCount(), 0u);
    EXPECT_EQ(manager->Use(kCard), card);
    EXPECT_NE(manager->Use(kCard), card);  // it was handed out once only
}

TEST_F(Pool, ObjectsFromNowhereAreIgnoredOnReturn) {
    // Three cases are ignored: an object without a marker, a null pointer, and a marker naming a
    // pool that does not exist.
    GameObject* table = world.createObject("CardGroup");
    GameObject* stranger = world.createObject("stranger", table);
    manager->Return(stranger);
    manager->Return(nullptr);
    GameObject* foreign = world.createObject("foreign", table);
    foreign->addComponent<MyPooledObject>()->SetPool("Prefabs/NeverUsed");
    manager->Return(foreign);
    EXPECT_EQ(stranger->parent(), table);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(foreign->parent(), table);
    // Neither the return nor this question creates the pool.
    EXPECT_EQ(manager->GetPool("Prefabs/NeverUsed"), nullptr);
}

TEST_F(Pool, AFullDeckTakenReturnedAndTakenAgainIsReusedFreshWithNoGrowth) {
    GameObject* table = world.createObject("CardGroup");
    std::vector<GameObject*> first = deal(table);
    ASSERT_EQ(first.size(), 52u);
    // Compared as sets because the order in which free cards come back does not matter.
    const std::set<GameObject*> firstSet(first.begin(), first.end());
    for (int round = 0; round < 20; ++round) {
        giveBack(first);
        world.step(0.02f);
        MyPool* pool = manager->GetPool(kCard);
        EXPECT_EQ(pool->FreeCount(), 52u);

        std::vector<GameObject*> again;
        for (int i = 0; i < 52; ++i)
            again.push_back(manager->Use(kCard));
        EXPECT_EQ(std::set<GameObject*>(again.begin(), again.end()), firstSet) << "round " << round;
        for (GameObject* card : again) {
            expectFresh(card);
            // The first deal created the cards and was no reuse, so after round 0 each count is 1.
            EXPECT_EQ(card->getComponent<TestCard>()->mReuses, round + 1);
        }
        EXPECT_EQ(pool->FreeCount(), 0u);
        EXPECT_EQ(pool->OccupiedCount(), 52u);
        // Dirties every card again; otherwise later rounds would reset cards that were already
        // fresh.
        for (size_t i = 0; i < again.size(); ++i)
            playWith(again[i], table, static_cast<int>(i));
        first = again;
    }
    EXPECT_EQ(world.countObjectsNamed("imgMain"), 52u);  // one face per card ever made
}

TEST_F(Pool, ForcedCreationClonesEveryTimeSoReturnedCardsOnlyPileUp) {
    GameObject* table = world.createObject("CardGroup");
    // With force set, Use skips the free list. The first 52 cards stay free while 52 more are
    // cloned, which makes 104 faces.
    giveBack(deal(table, 52, true));
    deal(table, 52, true);
    MyPool* pool = manager->GetPool(kCard);
    EXPECT_EQ(pool->FreeCount(), 52u);
    EXPECT_EQ(pool->OccupiedCount(), 52u);
    EXPECT_EQ(world.countObjectsNamed("imgMain"), 104u);
}

TEST_F(Pool, MissingTemplateIsLoggedPerAttemptAndLoadedOnceItAppears) {
    const std::string path = "Prefabs/UI/Chip";
    // Both the normal and the forced attempt log an error, so the failure is not remembered and a
    // later Use looks for the template again.
    EXPECT_EQ(manager->Use(path), nullptr);
    EXPECT_EQ(manager->Use(path, true), nullptr);
    auto errors = logs.lines(LogLevel::Error);
    const std::string message = "[MyPool] Create(): Could not find file \"Prefabs/UI/Chip\"";
    EXPECT_EQ(std::count(errors.begin(), errors.end(), message), 2);
    EXPECT_EQ(errors.size(), 2u);
    // The holders are made even though there was nothing to put in them.
    GameObject* holder = manager->gameObject()->findChild(path);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->findChild("Free"), nullptr);
    EXPECT_NE(holder->findChild("Occupied"), nullptr);

    world.resources().setOverride(path, R"({"name": "ChipTemplate"})");
    GameObject* chip = manager->Use(path);
    ASSERT_NE(chip, nullptr);
    // The name comes from the path and replaces the template's own, ChipTemplate.
    EXPECT_EQ(chip->name(), "Chip");
    EXPECT_EQ(manager->gameObject()->childCount(), 1);  // the holders were found again, not doubled
}

TEST_F(Pool, AReturnedObjectSomeoneReactivatesIsSkippedUntilInactiveAgain) {
    GameObject* table = world.createObject("CardGroup");
    GameObject* card = deal(table, 1).front();
    manager->Return(card);
    // An active object is in use by someone, so handing it out would give it two users. It stays
    // in the free list and is merely passed over.
    card->setActive(true);
    GameObject* other = manager->Use(kCard);
    EXPECT_NE(other, card);
    EXPECT_TRUE(manager->GetPool(kCard)->IsFree(card));
    card->setActive(false);
    EXPECT_EQ(manager->Use(kCard), card);
}

TEST_F(Pool, PathsWithTheSameLastPartShareTheNameButNotThePool) {
    GameObject* ours = manager->Use(kCard);
    GameObject* theirs = manager->Use("Prefabs/Other/Card");
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(ours->name(), theirs->name());
    // The label proves that the second path loaded its own template, although both objects are
    // named Card.
    EXPECT_EQ(theirs->getComponent<TestCard>()->mLabel, "other");
    manager->Return(theirs);
    EXPECT_EQ(manager->GetPool(kCard)->FreeCount(), 0u);
    EXPECT_EQ(manager->GetPool("Prefabs/Other/Card")->FreeCount(), 1u);
    EXPECT_NE(manager->Use(kCard), theirs);
}

TEST_F(Pool, ACardWhoseObjectsWereChangedIsReplacedByAFreshClone) {
    GameObject* table = world.createObject("CardGroup");
    GameObject* card = deal(table, 1).front();
    // Resetting values cannot undo an added child, so the pool discards the card and clones a new
    // one in its place.
    world.createObject("sticker", card);  // code added a child: no longer the template's shape
    manager->Return(card);
    Ref<GameObject> old = card;
    GameObject* next = manager->Use(kCard);
    // Destruction takes effect with the step; the Ref then turns empty, where a plain pointer
    // would dangle.
    world.step(0.02f);
    EXPECT_FALSE(old);  // the changed one is gone
    ASSERT_NE(next, nullptr);
    expectFresh(next);
    EXPECT_EQ(world.countObjectsNamed("imgMain"), 1u);
}

TEST_F(Pool, CardsDestroyedWithTheirTableDropOutOfThePool) {
    GameObject* table = world.createObject("CardGroup");
    std::vector<GameObject*> cards = deal(table, 5);
    // This card moves below the pool's Free holder, out of reach of the table's destruction. The
    // other four are still the table's children.
    manager->Return(cards[0]);
    world.destroy(table);  // the other four go with it, never returned
    world.step(0.02f);
    MyPool* pool = manager->GetPool(kCard);
    // Destroyed objects must leave the occupied count although nobody returned them.
    EXPECT_EQ(pool->OccupiedCount(), 0u);
    EXPECT_EQ(pool->FreeCount(), 1u);
    EXPECT_EQ(manager->Use(kCard), cards[0]);
}

TEST_F(Pool, DestroyedHoldersAreMadeAgain) {
    GameObject* card = manager->Use(kCard);
    manager->Return(card);
    // The returned card sits below this holder and is destroyed with it, so the next Use has to
    // build the holders and a new clone.
    world.destroy(manager->gameObject()->findChild(kCard));
    world.step(0.02f);
    GameObject* next = manager->Use(kCard);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parent(), manager->gameObject()->findChild(kCard)->findChild("Occupied"));
}
