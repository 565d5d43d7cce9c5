// The bonus dialog: a random 100 to 490 gold, in tens, credited the moment it opens and shown as said.
#include <gtest/gtest.h>

#include <set>

#include "DialogBonus.h"
#include "MenusWorld.h"

TEST(DialogBonus, EachOpeningCreditsATenfoldAmountItShowsAndTheCloseButtonHidesIt) {
    MenusWorld game;
    std::set<int> amounts;
    for (int opening = 0; opening < 12; ++opening) {
        SCOPED_TRACE(opening);
        int before = game.profile->Coin();
        auto* dialog = dynamic_cast<DialogBonus*>(game.manager->ShowPopup(EPopupID::DialogBonus));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(game.driver->runUntil([&] { return dialog->State() == EBaseState::Update; }));
        int credited = game.profile->Coin() - before;
        EXPECT_EQ(credited % 10, 0);
        EXPECT_GE(credited, 100);
        EXPECT_LE(credited, 490);
        EXPECT_EQ(game.driver->textOf("DialogBonus/Container/txtBonus"),
                  "Conratulate!\nYou received " + std::to_string(credited) + " gold");
        amounts.insert(credited);
        ASSERT_TRUE(game.driver->tap("DialogBonus/Container/ButtonClose"));
        ASSERT_TRUE(game.driver->runUntil([&] { return game.manager->OpenPopups().empty(); }));
        game.driver->step(2);
        EXPECT_EQ(game.profile->Coin(), before + credited);  // once, not again on the close
    }
    EXPECT_GT(amounts.size(), 1u);  // drawn, not fixed
}
