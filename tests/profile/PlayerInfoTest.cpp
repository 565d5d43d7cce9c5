// The profile as the screens use it: what a fresh profile reads, how experience turns into levels,
// gold, items and the announcements each change makes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "platform/Log.h"

using platform::Preferences;
using platform::World;
namespace fs = std::filesystem;

namespace {
// The item tests loop over these kinds, so a new kind is covered by the defaults test only once it
// is added here.
constexpr TypeItem kKinds[] = {TypeItem::BG, TypeItem::CARD_BACK, TypeItem::CARD_FACE};

// Records every announcement of a profile in the order it comes.
struct Announcements {
    // Holds one line of text per announcement, so a whole sequence can be compared at once.
    std::vector<std::string> heard;
    // The listeners keep a pointer to this object. It must stay where it was built, and the events
    // must not fire after it is gone unless they have been cleared.
    explicit Announcements(PlayerInfo& profile) {
        // Each listener below takes its own copy of this lambda, so the lambda may end with the
        // constructor; only the recorder behind its captured pointer has to live on.
        auto note = [this](std::string what) { heard.push_back(std::move(what)); };
        profile.OnChangeMatchPoint.add([note](int value) { note("MatchPoint " + std::to_string(value)); });
        profile.OnChangeCoin.add([note](int value) { note("Coin " + std::to_string(value)); });
        profile.OnChangeLevel.add([note](int value) { note("Level " + std::to_string(value)); });
        profile.OnChangeExp.add([note](int value) { note("Exp " + std::to_string(value)); });
        profile.OnChangeVolumn.add([note](bool on) { note(on ? "Volumn on" : "Volumn off"); });
        profile.OnChangeAvatar.add([note](std::string path) { note("Avatar " + path); });
        profile.OnUnlockItem.add([note](TypeItem type, int index) {
            note("Unlock " + std::string(typeItemName(type)) + " " + std::to_string(index));
        });
        profile.OnChooseItem.add([note](TypeItem type, int index) {
            note("Choose " + std::string(typeItemName(type)) + " " + std::to_string(index));
        });
        profile.OnChangePlayerInfo.add([note] { note("PlayerInfo"); });
        profile.OnChangeShowBestArrangement.add([note](bool on) { note(on ? "Best on" : "Best off"); });
    }
};

using Profile = ProfileWorld;
}  // namespace

// The order matters: plain reads come first and must leave the store empty, because the item
// questions further down write to it.
TEST_F(Profile, AFreshProfileReadsTheDefaults) {
    EXPECT_EQ(profile->Coin(), 1000);
    EXPECT_EQ(profile->Level(), 1);
    EXPECT_EQ(profile->Exp(), 0);
    EXPECT_EQ(profile->PlayerName(), "Player");
    EXPECT_EQ(profile->AvatarPath(), "Sprites/Avatar/img_avatar_1");
    EXPECT_EQ(profile->MatchPoint(), 100);
    EXPECT_EQ(profile->TotalGame(), 0);
    EXPECT_EQ(profile->GameWin(), 0);
    EXPECT_EQ(profile->MaxPoint(), 0);
    EXPECT_EQ(profile->TimeCountDownBonus(), 0);
    EXPECT_EQ(profile->TimeCountDownInterstitial(), 0.0f);
    EXPECT_EQ(profile->TimeCountDownVideo(), 0.0f);
    EXPECT_TRUE(profile->CanRateApp());
    EXPECT_FALSE(profile->ShowBestArrangement());
    EXPECT_EQ(profile->PlayerInPlayGameType, GameType::KNOCK_GIN);
    EXPECT_EQ(profile->PlayerInGameCoinBet, 0);
    EXPECT_EQ(profile->CurrentMinBet, 0);
    EXPECT_EQ(profile->CurrentMaxBet, 0);
    EXPECT_TRUE(store().entries().empty());  // reading stores nothing

    for (TypeItem kind : kKinds) {
        SCOPED_TRACE(typeItemName(kind));
        EXPECT_TRUE(profile->isUnlock(kind, 1));  // free, without a key
        EXPECT_FALSE(profile->isUnlock(kind, 2));
        // Asking about another item first chooses nothing; asking about item 1 chooses it.
        EXPECT_FALSE(profile->isChoose(kind, 3));
        EXPECT_FALSE(store().hasKey(PlayerInfo::chooseKey(kind, 1)));
        EXPECT_TRUE(profile->isChoose(kind, 1));
        // The first question about item 1 writes all five keys, 1 for the first item and 0 for the
        // others. The fallback of -1 tells a stored 0 from a key that was never written.
        for (int item = 1; item <= 5; ++item)
            EXPECT_EQ(store().getInt(PlayerInfo::chooseKey(kind, item), -1), item == 1 ? 1 : 0) << item;
        EXPECT_FALSE(profile->isChoose(kind, 2));
    }
    // Pins the exact key text, since choices already stored under these names would no longer be
    // found if the format changed.
    EXPECT_EQ(PlayerInfo::chooseKey(TypeItem::CARD_FACE, 5), "choose_CARD_FACE_5");
    EXPECT_EQ(PlayerInfo::unlockKey(TypeItem::BG, 3), "unlock_BG_3");
}

// A call compares the new total with the current level's step once and subtracts that step at most
// once. From level 1 with 0, adding 400 passes the step of 100 and leaves 300, which stays as
// experience even though level 2 asks for only 160.
TEST_F(Profile, ExperienceRaisesAtMostOneLevelPerCall) {
    struct Case {
        const char* what;
        int level, exp, added;
        int newLevel, newExp;
        std::vector<std::string> heard;
    };
    // Level 1 needs 100, level 2 160, level 32 (and every level above) 11260.
    const Case cases[] = {
        {"short of the step: the experience grows", 1, 30, 50, 1, 80, {"Exp 80", "PlayerInfo"}},
        {"exactly the step: a level up with nothing left",
         1,
         40,
         60,
         2,
         0,
         {"Level 2", "Exp 0", "PlayerInfo"}},
        {"past the next step too: still one level, the surplus stays",
         1,
         0,
         400,
         2,
         300,
         {"Level 2", "Exp 300", "PlayerInfo"}},
        {"level 40 uses the 32nd row", 40, 11000, 260, 41, 0, {"Level 41", "Exp 0", "PlayerInfo"}},
        {"level 40 one short of the 32nd row's step", 40, 0, 11259, 40, 11259, {"Exp 11259", "PlayerInfo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight to the store, so setting up the starting point announces nothing.
        store().setInt("LEVEL", c.level);
        store().setInt("CURRENT_EXP", c.exp);
        Announcements heard(*profile);
        profile->addExp(c.added);
        EXPECT_EQ(profile->Level(), c.newLevel);
        EXPECT_EQ(profile->Exp(), c.newExp);
        EXPECT_EQ(heard.heard, c.heard);
        // The recorder dies at the end of this pass while the profile lives on, so its listeners
        // must go first. These are the three events that addExp raises in these cases; a case that
        // raises another must clear that one too.
        profile->OnChangeLevel.clear();
        profile->OnChangeExp.clear();
        profile->OnChangePlayerInfo.clear();
    }
    // The surplus case left 300 of level 2's 160: the progress reads above 1.
    store().setInt("LEVEL", 2);
    store().setInt("CURRENT_EXP", 300);
    // 300 / 160 is 1.875: the progress is not capped, so whoever shows it has to expect more than
    // a full bar.
    EXPECT_FLOAT_EQ(profile->RateExp(), 300.0f / 160.0f);
}

// Levels count from 1 and rows from 0, so level 7 reads row 6. Level 32 reads row 31, and 33, 40
// and 1000 stay on that same row.
TEST_F(Profile, StakesComeFromTheLevelsRowAndLevelsBeyondTheTableKeepItsLast) {
    const JSObjLevelConfig& table = profile->LevelConfig();
    // The fixed index 31 below is the last row only while the table has exactly 32 rows.
    ASSERT_EQ(table.level.size(), 32u);
    EXPECT_EQ(profile->getMinBet(1), table.level[0].min_bet);
    EXPECT_EQ(profile->getMaxbet(1), table.level[0].max_bet);
    EXPECT_EQ(profile->getMinBet(7), table.level[6].min_bet);
    for (int level : {32, 33, 40, 1000}) {
        EXPECT_EQ(profile->getMinBet(level), table.level[31].min_bet) << level;
        EXPECT_EQ(profile->getMaxbet(level), table.level[31].max_bet) << level;
    }
}

// The balance goes 1000, 1500, -500, 500, while the best stays at 1500 after the first step.
TEST_F(Profile, GoldChangesAnnounceInTheirOrderAndKeepTheHighestBalance) {
    Announcements heard(*profile);
    profile->addCoin(500);
    EXPECT_EQ(profile->Coin(), 1500);
    EXPECT_EQ(store().getInt("max_gold"), 1500);
    profile->minusCoin(2000);  // not bounded: the caller checks first
    EXPECT_EQ(profile->Coin(), -500);
    EXPECT_EQ(profile->MaxGold(), 1500);
    profile->addCoin(1000);  // 500 is below the best: the best stays
    EXPECT_EQ(profile->MaxGold(), 1500);
    // The two directions announce in opposite order: adding gold tells PlayerInfo first and then
    // Coin, taking gold tells Coin first. A listener that depends on the order would notice if
    // they were made alike.
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"PlayerInfo", "Coin 1500", "Coin -500", "PlayerInfo",
                                                     "PlayerInfo", "Coin 500"}));
}

TEST_F(Profile, TheFirstMaxGoldReadStoresTheBalance) {
    // Setting the balance directly in the store skips addCoin, which would have stored a highest
    // balance itself.
    store().setInt("COIN", 2500);
    ASSERT_FALSE(store().hasKey("max_gold"));
    EXPECT_EQ(profile->MaxGold(), 2500);
    EXPECT_EQ(store().getInt("max_gold"), 2500);
    // The balance falls to 2000 and the best holds at 2500; the 1000 added next makes 3000, which
    // becomes the new best.
    profile->minusCoin(500);
    EXPECT_EQ(profile->MaxGold(), 2500);
    profile->addCoin(1000);
    EXPECT_EQ(profile->MaxGold(), 3000);
}

// The recorder runs through all the setters, and the list at the end pins both who speaks and who
// stays silent: MaxPoint and CanRateApp leave no entry.
TEST_F(Profile, StoredValuesAndTheirAnnouncements) {
    Announcements heard(*profile);
    profile->MaxPoint(40);
    profile->MaxPoint(25);  // below the best: kept
    EXPECT_EQ(profile->MaxPoint(), 40);
    profile->MatchPoint(150);
    EXPECT_EQ(store().getInt("MatchPoint"), 150);
    profile->PlayerName("Ann");
    EXPECT_EQ(profile->PlayerName(), "Ann");
    profile->AvatarPath("Sprites/Avatar/img_avatar_7");
    EXPECT_EQ(store().getString("avatar_path"), "Sprites/Avatar/img_avatar_7");
    profile->CanRateApp(false);
    // The fallback of -1 proves that a 0 was really written; with a fallback of 0, a missing key
    // would look the same.
    EXPECT_EQ(store().getInt("CanRate", -1), 0);
    EXPECT_FALSE(profile->CanRateApp());
    profile->ShowBestArrangement(true);
    EXPECT_EQ(store().getInt("ShowBestArrangement", -1), 1);
    EXPECT_TRUE(profile->ShowBestArrangement());
    profile->ShowBestArrangement(false);
    EXPECT_EQ(store().getInt("ShowBestArrangement", -1), 0);
    profile->addGamePlay();
    profile->addGameWin();
    EXPECT_EQ(profile->TotalGame(), 1);
    EXPECT_EQ(profile->GameWin(), 1);
    // Counted just before the sound change, so a key added by it would show as one entry more.
    size_t stored = store().entries().size();
    profile->changeSound(false);  // the sound manager keeps the volume: nothing stored here
    EXPECT_EQ(store().entries().size(), stored);
    EXPECT_EQ(heard.heard,
              (std::vector<std::string>{"MatchPoint 150", "PlayerInfo", "Avatar Sprites/Avatar/img_avatar_7",
                                        "Best on", "Best off", "PlayerInfo", "PlayerInfo", "Volumn off"}));
}

TEST_F(Profile, ItemsHaveTheirPricesAndExactlyOneOfAKindIsChosen) {
    // Item 1 is free, and the indexes 0 and 6 outside the range also cost 0, so a price of 0 does
    // not prove that an item exists.
    for (auto [index, cost] : {std::pair{0, 0}, {1, 0}, {2, 2000}, {3, 5000}, {4, 7000}, {5, 10000}, {6, 0}})
        EXPECT_EQ(PlayerInfo::getCost(index), cost) << index;

    Announcements heard(*profile);
    profile->unlockItem(TypeItem::BG, 3);
    EXPECT_TRUE(profile->isUnlock(TypeItem::BG, 3));
    EXPECT_FALSE(profile->isUnlock(TypeItem::CARD_BACK, 3));
    EXPECT_EQ(profile->Coin(), 1000);  // the buyer pays, not the unlock
    profile->chooseItem(TypeItem::BG, 3);
    profile->chooseItem(TypeItem::CARD_FACE, 2);
    profile->chooseItem(TypeItem::BG, 5);
    // Reads the keys directly because isChoose may itself store a first-use choice, which would
    // alter what is being checked.
    auto chosen = [&](TypeItem kind) {
        std::vector<int> items;
        for (int item = 1; item <= 5; ++item)
            if (store().getInt(PlayerInfo::chooseKey(kind, item)) == 1) items.push_back(item);
        return items;
    };
    // Item 3 was chosen earlier; choosing 5 must have taken that mark away.
    EXPECT_EQ(chosen(TypeItem::BG), std::vector<int>{5});
    EXPECT_EQ(chosen(TypeItem::CARD_FACE), std::vector<int>{2});
    EXPECT_FALSE(store().hasKey(PlayerInfo::chooseKey(TypeItem::CARD_BACK, 1)));  // another kind: untouched
    EXPECT_FALSE(profile->isChoose(TypeItem::BG, 1));  // the kind has a choice: no first-use default
    EXPECT_TRUE(profile->isChoose(TypeItem::BG, 5));
    // Unlocking does not choose and choosing does not unlock: each is heard once, on its own, and
    // the isChoose questions above add nothing.
    EXPECT_EQ(heard.heard,
              (std::vector<std::string>{"Unlock BG 3", "Choose BG 3", "Choose CARD_FACE 2", "Choose BG 5"}));
}

// With no store attached, writes go nowhere and reads give their defaults: the 500 gold is lost,
// and item 1 counts as chosen although 3 was picked.
TEST(ProfileWithoutStore, ReadsAsAFreshProfileAndForgetsWrites) {
    World world;
    PlayerInfo& profile = *PlayerInfo::Instance();
    profile.addCoin(500);
    profile.chooseItem(TypeItem::CARD_FACE, 3);
    EXPECT_EQ(profile.Coin(), 1000);
    EXPECT_TRUE(profile.isChoose(TypeItem::CARD_FACE, 1));
    EXPECT_FALSE(profile.isChoose(TypeItem::CARD_FACE, 3));
}

TEST(ProfilePerWorld, ANewWorldStartsAFreshProfileOnTheSameStore) {
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal clears what an earlier run may have left.
    fs::path dir = fs::temp_directory_path() / ("ginrummy-profile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path file = dir / Preferences::kFileName;
    // Belongs to the first world, so it must not be used after the block below. The second profile
    // is told apart by its values, as a new object could land at the same address.
    PlayerInfo* first = nullptr;
    {
        World world(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        world.setPreferences(std::make_unique<Preferences>(file));
        first = PlayerInfo::Instance();
        EXPECT_EQ(first, &world.instance<PlayerInfo>());
        first->PlayerInGameCoinBet = 500;
        first->PlayerInPlayGameType = GameType::OKLAHOMA;
        first->addCoin(250);
        EXPECT_EQ(PlayerInfo::Instance(), first);  // one per world
    }
    // Built only after the first world has ended, so the two never hold the file together.
    World world(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
    world.setPreferences(std::make_unique<Preferences>(file));
    PlayerInfo& second = *PlayerInfo::Instance();
    // The bet and the game type were set only on the first profile object and were not stored, so
    // they are back at their defaults, while the gold added there returns from the file as 1000 +
    // 250.
    EXPECT_EQ(second.PlayerInGameCoinBet, 0);  // the setup is the session's
    EXPECT_EQ(second.PlayerInPlayGameType, GameType::KNOCK_GIN);
    EXPECT_EQ(second.Coin(), 1250);  // the store is the player's
    EXPECT_TRUE(second.OnChangeCoin.empty());
    // Lets go of the store before its folder is deleted.
    world.setPreferences(nullptr);
    fs::remove_all(dir);
}
