// The item shop as a player uses it: buying the backgrounds, card backs and card faces with gold,
// choosing among those owned, and the lock and check marks following.
#include <gtest/gtest.h>

#include "ButtonBackgroundSetting.h"
#include "Card.h"
#include "MenusWorld.h"
#include "platform/Log.h"
#include "profile/SpriteManager.h"

using platform::GameObject;

namespace {

constexpr const char* kShop = "Prefabs/Menus/PanelShop";
// These are the parts of the widget names that tell the kinds apart; button() builds paths from
// them.
constexpr const char* kKinds[] = {"BG", "Back", "Face"};

// Items count from 1: kind BG and item 2 give pnlShop/btnBG2.
std::string button(const char* kind, int item) {
    return "pnlShop/btn" + std::string(kind) + std::to_string(item);
}

// Places the shop in a running game. Members are destroyed in reverse order, so the log capture
// goes before the world it listened to.
struct ItemShop : ::testing::Test {
    MenusWorld game;
    GameObject* shop = nullptr;
    std::unique_ptr<platform::LogCapture> logs;  // from the shop's placing on

    void SetUp() override {
        // The capture must exist before the shop is placed, or messages logged while loading would
        // be missed.
        logs = std::make_unique<platform::LogCapture>();
        shop = game.place(kShop);
        ASSERT_NE(shop, nullptr);
        game.driver->step(2);
    }
    platform::headless::Driver& driver() { return *game.driver; }
    void setBalance(int coin) {
        // Takes away the difference, which is negative when the balance has to rise: going from
        // 500 to 2000 subtracts -1500.
        game.profile->minusCoin(game.profile->Coin() - coin);
        ASSERT_EQ(game.profile->Coin(), coin);
    }
    bool checked(const char* kind, int item) { return driver().isActive(button(kind, item) + "/imgCheck"); }
    bool locked(const char* kind, int item) { return driver().isActive(button(kind, item) + "/imgLock"); }
    // True only when both the cost and the coin are visible, so a false result means at least one
    // of them is hidden.
    bool priced(const char* kind, int item) {
        return driver().isActive(button(kind, item) + "/txtCost") &&
               driver().isActive(button(kind, item) + "/imgCoin");
    }
    // The items of a kind that show the check mark.
    std::vector<int> checks(const char* kind) {
        // Returning the whole list lets a test catch two marks at once, or none, as well as a
        // wrong one.
        std::vector<int> shown;
        for (int item = 1; item <= 5; ++item)
            if (checked(kind, item)) shown.push_back(item);
        return shown;
    }
};

}  // namespace

TEST_F(ItemShop, AFreshProfileOwnsAndShowsTheFirstOfEachKindAndPricesTheRest) {
    // Prices for items 2 to 5, the same for the three kinds, hence the index item - 2 below.
    const char* prices[] = {"2k", "5k", "7k", "10k"};
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(checked(kind, 1));
        EXPECT_FALSE(locked(kind, 1));
        EXPECT_FALSE(priced(kind, 1));
        for (int item = 2; item <= 5; ++item) {
            SCOPED_TRACE(item);
            EXPECT_TRUE(locked(kind, item));
            EXPECT_TRUE(priced(kind, item));
            EXPECT_FALSE(checked(kind, item));
            EXPECT_EQ(driver().textOf(button(kind, item) + "/txtCost"), prices[item - 2]);
        }
    }
}

TEST_F(ItemShop, ABalanceEqualToThePriceIsRefusedAndOneGoldMoreBuys) {
    // Exactly the price of item 2, which is the refused side of the limit.
    setBalance(2000);
    ASSERT_TRUE(driver().tap(button("BG", 2)));
    // Gives the refusal time to come up before it is looked for.
    driver().advance(0.5);
    MyTrellisPopup* refusal = game.manager->TopmostPopup();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->ID(), EPopupID::Dialog0ButtonPopup);
    EXPECT_EQ(game.profile->Coin(), 2000);
    EXPECT_FALSE(game.profile->isUnlock(TypeItem::BG, 2));
    EXPECT_TRUE(locked("BG", 2));
    EXPECT_EQ(checks("BG"), std::vector<int>{1});

    // The notice closes and the shop is in reach again.
    ASSERT_TRUE(driver().tap("Dialog0ButtonPopup/Container/ButtonClose"));
    ASSERT_TRUE(driver().runUntil([&] { return game.manager->OpenPopups().empty(); }));
    driver().step(2);
    // With the notice gone, nothing may still cover the button.
    EXPECT_TRUE(driver().canTap(button("BG", 2)));

    // 2001 gold is one above the price; buying leaves 1.
    game.profile->addCoin(1);
    ASSERT_TRUE(driver().tap(button("BG", 2)));
    // The profile changes within the tap, while the marks on the button follow with the animation.
    EXPECT_EQ(game.profile->Coin(), 1);
    EXPECT_TRUE(game.profile->isUnlock(TypeItem::BG, 2));
    EXPECT_TRUE(game.profile->isChoose(TypeItem::BG, 2));
    EXPECT_FALSE(priced("BG", 2));
    // The padlock falls for a moment before the check mark shows.
    float restY = driver().localPositionOf(button("BG", 2) + "/imgLock")->y;
    // Partway through the fall: the lock is still visible but lower, and the check mark has to
    // wait.
    driver().advance(0.1);
    EXPECT_TRUE(locked("BG", 2));
    EXPECT_LT(driver().localPositionOf(button("BG", 2) + "/imgLock")->y, restY);
    EXPECT_FALSE(checked("BG", 2));
    // 0.3 in all since the tap, by which time the lock is gone and the mark has moved from item 1.
    driver().advance(0.2);
    EXPECT_FALSE(locked("BG", 2));
    EXPECT_EQ(checks("BG"), std::vector<int>{2});
    EXPECT_TRUE(game.manager->OpenPopups().empty());  // no refusal this time
}

TEST_F(ItemShop, TheCheckMarkMovesWithEachChoiceAndOtherKindsStayAsTheyWere) {
    setBalance(20000);
    ASSERT_TRUE(driver().tap(button("Face", 3)));
    driver().advance(0.3);
    // Item 3 costs 5000, so 20000 becomes 15000.
    EXPECT_EQ(game.profile->Coin(), 15000);
    EXPECT_EQ(checks("Face"), std::vector<int>{3});
    EXPECT_EQ(checks("BG"), std::vector<int>{1});
    EXPECT_EQ(checks("Back"), std::vector<int>{1});
    // The same item number in the other kinds stays locked, so ownership is kept per kind.
    EXPECT_TRUE(locked("BG", 3));
    EXPECT_TRUE(locked("Back", 3));

    // Back to the free face set: no gold taken, the check moves back, item 3 stays owned.
    ASSERT_TRUE(driver().tap(button("Face", 1)));
    driver().advance(0.3);
    EXPECT_EQ(game.profile->Coin(), 15000);
    EXPECT_EQ(checks("Face"), std::vector<int>{1});
    EXPECT_FALSE(locked("Face", 3));
    EXPECT_FALSE(priced("Face", 3));

    // And to item 3 again, owned now: chosen, not bought twice.
    ASSERT_TRUE(driver().tap(button("Face", 3)));
    driver().advance(0.3);
    EXPECT_EQ(game.profile->Coin(), 15000);
    EXPECT_EQ(checks("Face"), std::vector<int>{3});
}

TEST_F(ItemShop, AChoiceShowsAtOnceOnTheCardsOnTheTable) {
    GameObject* dealt = game.place("Prefabs/UI/Card");
    ASSERT_NE(dealt, nullptr);
    Card* queen = dealt->getComponent<Card>();
    queen->init(CardName::QUEEN, CardType::HEARTS);
    // The card has to show its face, or the path read below would not be that of a face.
    queen->showCardName(true);
    game.driver->step(1);
    // The free set 1 comes first, so the change to set 3 can be seen.
    EXPECT_EQ(queen->shownSpritePath(), SpriteManager::cardFacePath(1, CardName::QUEEN, CardType::HEARTS));

    setBalance(6000);
    ASSERT_TRUE(driver().tap(button("Face", 3)));
    // No step between the tap and this check: the card already on the table must change within the
    // tap itself.
    EXPECT_EQ(queen->shownSpritePath(), SpriteManager::cardFacePath(3, CardName::QUEEN, CardType::HEARTS));
}

TEST_F(ItemShop, PurchasesAndChoicesAreThereOnTheNextStart) {
    setBalance(3000);
    ASSERT_TRUE(driver().tap(button("Back", 2)));
    driver().advance(0.3);
    // The shop placed by SetUp belongs to the run before the restart, so a new one is placed and
    // the old pointer is left alone.
    game.restart();
    ASSERT_NE(game.place(kShop), nullptr);
    driver().step(2);
    // 3000 less the 2000 for item 2; the spent gold must be saved along with the purchase.
    EXPECT_EQ(game.profile->Coin(), 1000);
    EXPECT_EQ(checks("Back"), std::vector<int>{2});
    EXPECT_FALSE(locked("Back", 2));
    EXPECT_FALSE(priced("Back", 2));
    // What was not bought stays locked after the restart.
    EXPECT_TRUE(locked("Back", 3));
}

TEST_F(ItemShop, TheShopAndItsFifteenButtonsLoadWithoutAWord) {
    int buttons = 0;
    for (const char* kind : kKinds)
        for (int item = 1; item <= 5; ++item)
            if (GameObject* found =
                    game.world->findAnywhere("btn" + std::string(kind) + std::to_string(item)))
                buttons += found->getComponent<ButtonBackgroundSetting>() != nullptr;
    // Three kinds of five items. A button is counted when its object is found and carries the
    // component, so lacking either lowers the sum.
    EXPECT_EQ(buttons, 15);
    // The capture began before SetUp placed the shop, so this covers its loading and first two
    // steps.
    EXPECT_TRUE(logs->lines(platform::LogLevel::Error).empty());
    EXPECT_TRUE(dataWarnings(*logs).empty()) << dataWarnings(*logs).front();
}
