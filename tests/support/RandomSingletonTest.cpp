/*
 * Exercises two shuffles, a random pick, a seedable number generator and two kinds of singleton.
 * The shuffles and the pick draw from the random source of the World alive at the time, so their
 * tests build a World first and either queue exact draws or fix its seed. The MyRandomGenerator
 * tests need no World: SetSeed restarts a state that later Range and Value01 calls advance.
 * Singleton instances also outlive single statements, so those tests depend on the order of
 * creation, access and destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"
#include "support/MyRandom.h"
#include "support/MySingleton.h"
#include "support/MyUtilities.h"
#include "support/MyVesselSingleton.h"

using namespace platform;

namespace {
// Cards are 0 to 51 in ascending order, so sorting a shuffled deck must give exactly this list
// again.
std::vector<int> deck() {
    std::vector<int> cards(52);
    std::iota(cards.begin(), cards.end(), 0);
    return cards;
}
}  // namespace

TEST(MyRandomShuffle, SwapsEachPlaceWithOneDrawnFromItselfToTheEnd) {
    // The World has to exist before the draws are queued, and they are used up in the order
    // queued, one for each place.
    World world;
    // Draws for i = 0..3 of a four-element list: ranges [0,4), [1,4), [2,4), [3,4).
    for (int draw : {2, 3, 2, 3})
        world.random().queueInt(draw);
    std::vector<std::string> list = {"a", "b", "c", "d"};
    MyRandom::Shuffle(list);
    // i=0 swaps with 2: c b a d; i=1 with 3: c d a b; i=2 with itself; i=3 with itself.
    EXPECT_EQ(list, (std::vector<std::string>{"c", "d", "a", "b"}));
}

TEST(MyRandomShuffle, TheSameSeedDealsTheSameDeckAndAnotherSeedDoesNot) {
    // Each call builds its own World, so every shuffle begins at the start of its seed's sequence
    // instead of continuing the previous one.
    auto shuffled = [](std::uint64_t seed) {
        World world(WorldConfig{{}, seed});
        auto cards = deck();
        MyRandom::Shuffle(cards);
        return cards;
    };
    auto first = shuffled(7);
    EXPECT_EQ(first, shuffled(7));
    EXPECT_NE(first, shuffled(8));
    // Rules out a shuffle that leaves the cards alone, which would also repeat for equal seeds.
    EXPECT_NE(first, deck());
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, deck());  // a permutation: nothing lost or doubled
}

TEST(MyRandomShuffle, EveryPositionIsReachedAboutEvenly) {
    World world(WorldConfig{{}, 42});
    int aceAt[4] = {};
    for (int i = 0; i < 4000; ++i) {
        // The list is rebuilt each round so that 1 starts at index 0 every time. Shuffling the
        // previous result again would hide a bias towards the starting place.
        std::vector<int> list = {1, 2, 3, 4};
        MyRandom::Shuffle(list);
        ++aceAt[std::find(list.begin(), list.end(), 1) - list.begin()];
    }
    // 4000 rounds over 4 places give 1000 each on average. The standard deviation is about 27, so
    // 120 leaves more than four of them, and the fixed seed makes the counts repeatable.
    for (int count : aceAt)
        EXPECT_NEAR(count, 1000, 120);
}

TEST(MyRandomChoose, DrawsFromTheWholeListAndGivesTheEmptyValueForNone) {
    World world;
    world.random().queueInt(2);
    std::vector<std::string> names = {"Ann", "Bob", "Cid"};
    EXPECT_EQ(MyRandom::Choose(names), "Cid");
    EXPECT_EQ(MyRandom::Choose(std::vector<std::string>{}), "");
    // The element type is written out because nullptr gives the compiler nothing to deduce it
    // from.
    EXPECT_EQ(MyRandom::Choose<int>(nullptr), 0);
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i)
        ++seen[MyRandom::Choose(std::vector<int>{0, 1, 2})];
    // 300 picks among three values average 100 each, so a floor of 50 catches a value that is
    // rarely or never drawn.
    for (int count : seen)
        EXPECT_GT(count, 50);
}

TEST(MyUtilitiesShuffle, OnlyEvenPositionsDrawAPartnerFromTheWholeList) {
    // Five elements use three draws, since the odd positions 1 and 3 take none. They can still be
    // moved as partners, as position 1 is in the last swap.
    World world;
    for (int draw : {4, 0, 1})  // i = 0, 2, 4
        world.random().queueInt(draw);
    std::vector<int> list = {0, 1, 2, 3, 4};
    // i=0 with 4: 4 1 2 3 0; i=2 with 0: 2 1 4 3 0; i=4 with 1: 2 0 4 3 1.
    EXPECT_EQ(&MyUtilities::Shuffle(list), &list);
    EXPECT_EQ(list, (std::vector<int>{2, 0, 4, 3, 1}));

    // A fixed-size array follows the same rule: three places use two draws, and the second swaps
    // place 2 with itself.
    std::array<int, 3> array = {7, 8, 9};
    world.random().queueInt(2);
    world.random().queueInt(2);
    MyUtilities::Shuffle(array);  // i=0 with 2, i=2 with 2
    EXPECT_EQ(array, (std::array<int, 3>{9, 8, 7}));
}

TEST(MyRandomGenerator, SeedsRepeatAndStayInRange) {
    MyRandom::SetSeed(12345);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(MyRandom::Range(0, 10));
    MyRandom::SetSeed(12345);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(MyRandom::Range(0, 10), first[i]);
    // Equal runs alone would also pass for a constant generator, so more than five of the ten
    // possible values must turn up.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 5u);
}

TEST(MyRandomGenerator, FollowsItsRecurrence) {
    // Seed 0: s = 1, even factor 4, odd factor 2; the seeding step gives (4 + 2*1 + 0) = 6.
    MyRandom::SetSeed(0);
    // Every call advances the state and the number added at the end, so these expectations hold
    // only in this order. An extra call in between would change all the later ones.
    EXPECT_EQ(MyRandom::Range(0, 1000), 17);        // 4 + 2*6 + 1
    EXPECT_EQ(MyRandom::Range(0, 1000), 40);        // 4 + 2*17 + 2
    // Value01 moves the same state as Range and scales it: 87 / 10000 = 0.0087.
    EXPECT_FLOAT_EQ(MyRandom::Value01(), 0.0087f);  // 4 + 2*40 + 3 = 87
    EXPECT_EQ(MyRandom::Range(5, 5), 5);            // an empty range has only its start
}

TEST(MyRandomGenerator, LargeAndNegativeSeedsStillGiveValuesInRange) {
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // before the minus sign is applied.
    for (int seed : {1 << 30, -(1 << 30), 2147483647, -2147483647 - 1}) {
        MyRandom::SetSeed(seed);
        for (int i = 0; i < 200; ++i) {
            int value = MyRandom::Range(3, 9);
            ASSERT_GE(value, 3) << "seed " << seed;
            ASSERT_LT(value, 9) << "seed " << seed;
            float unit = MyRandom::Value01();
            ASSERT_GE(unit, 0.0f);
            ASSERT_LT(unit, 1.0f);
        }
    }
}

TEST(MyRandomGenerator, FloatRanges) {
    MyRandom::SetSeed(99);
    for (int i = 0; i < 200; ++i) {
        float small = MyRandom::Range(2.0f, 2.5f);
        EXPECT_GE(small, 2.0f);
        EXPECT_LT(small, 2.5f);
        float wide = MyRandom::Range(0.0f, 10.0f);  // a whole part in [0, 9), then a fraction
        EXPECT_GE(wide, 0.0f);
        // The largest whole part is 8 and the fraction stays below 1, so results end under 9
        // although the upper bound passed is 10.
        EXPECT_LT(wide, 9.0f);
    }
    EXPECT_EQ(MyRandom::Range(4.0f, 4.0f), 4.0f);
}

// ---- singletons ------------------------------------------------------------------------------------

namespace {
// Counts constructions in a static, which keeps its value between tests, so a test must reset it
// before counting.
struct Counter {
    static inline int made = 0;
    int value = 0;
    Counter() { ++made; }
};

class Scoreboard : public Component, public MyVesselSingleton<Scoreboard> {
  public:
    bool awoken = false;
    Scoreboard* seenInAwake = nullptr;

  protected:
    void awake() override {
        awoken = true;
        // Runs while the outer Instance() call is still creating this object. A second creation
        // here would recurse.
        seenInAwake = Instance();  // asking again while being made returns the one being made
    }
};

class Leaderboard : public Component, public MyVesselSingleton<Leaderboard> {};

namespace game {
// Sits in game inside an unnamed namespace, so its full type name has more than one qualifier to
// drop.
class Referee : public Component {};
}  // namespace game
}  // namespace

TEST(MySingleton, MadeOnceUntilDestroyed) {
    Counter::made = 0;
    MySingleton<Counter>::Instance()->value = 5;
    EXPECT_EQ(MySingleton<Counter>::Instance()->value, 5);
    EXPECT_EQ(Counter::made, 1);
    MySingleton<Counter>::DestroyInstance();
    EXPECT_EQ(MySingleton<Counter>::Instance()->value, 0);
    EXPECT_EQ(Counter::made, 2);
    // Leaves no instance behind for whatever runs later in the process.
    MySingleton<Counter>::DestroyInstance();
}

TEST(MyVesselSingleton, CreatesAnObjectNamedAfterTheClassThatSurvivesLoads) {
    World world;
    // The level has no objects of its own, so a board found after loading it must have survived
    // from before.
    world.resources().setOverride("Levels/Other", R"({"objects": []})");
    Scoreboard* board = Scoreboard::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->gameObject()->name(), "Scoreboard");
    EXPECT_TRUE(board->gameObject()->dontDestroyOnLoad());
    EXPECT_TRUE(board->awoken);
    EXPECT_EQ(board->seenInAwake, board);
    EXPECT_EQ(Scoreboard::Instance(), board);
    EXPECT_EQ(world.countObjectsNamed("Scoreboard"), 1u);
    world.loadLevel("Other");
    world.step(0.02f);
    EXPECT_EQ(Scoreboard::Instance(), board);
}

TEST(MyVesselSingleton, UsesTheOneInTheLevelAndWarnsAboutASecond) {
    World world;
    LogCapture logs;
    // Created before the one on Hud2, and this is the one Instance() must settle on.
    auto* first = world.createObject("Hud")->addComponent<Leaderboard>();
    world.createObject("Hud2")->addComponent<Leaderboard>();
    EXPECT_EQ(Leaderboard::Instance(), first);
    EXPECT_TRUE(
        logs.contains(LogLevel::Error, "[Leaderboard] There is more than one instance of this class."));
    EXPECT_EQ(world.countObjectsNamed("Leaderboard"), 0u);
    // Emptied so that the next check sees only what the second access logs.
    logs.clear();
    EXPECT_EQ(Leaderboard::Instance(), first);  // checked on the first access only
    EXPECT_FALSE(logs.contains("more than one"));
}

TEST(MyVesselSingleton, AGoneInstanceIsReplaced) {
    World world;
    Scoreboard* board = Scoreboard::Instance();
    world.destroy(board->gameObject());
    // The step lets the destruction take effect; board must not be used after it.
    world.step(0.02f);
    Scoreboard* next = Scoreboard::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->gameObject()->activeInHierarchy());
    EXPECT_EQ(world.countObjectsNamed("Scoreboard"), 1u);
}

TEST(MyVesselSingleton, ClassNamesDropTheirNamespace) {
    EXPECT_EQ(MyClassNameOf(typeid(game::Referee)), "Referee");
    EXPECT_EQ(MyClassNameOf(typeid(int)), "int");
}
