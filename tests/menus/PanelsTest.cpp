// The avatar and name panel and the statistics panel, used as a player uses them.
#include <gtest/gtest.h>

#include "MenusWorld.h"
#include "PanelOption.h"
#include "PanelPlayerInfo.h"
#include "platform/Log.h"

using platform::GameObject;

// Pages count from 0 and avatar files from 1, so img_avatar_10 sits on page 9. A result of -1
// means that no mark matched, which is different from page 0, the answer for a path marked empty.
TEST(PanelOption, TheAvatarPathOpensOnItsPage) {
    struct Case {
        const char* path;
        int page;
        const char* why;
    };
    const Case cases[] = {
        {"Sprites/Avatar/img_avatar_1", -1, "avatar 1 matches no mark and leaves the view as it is"},
        {"Sprites/Avatar/img_avatar_2", 1, "page p is avatar p + 1"},
        {"Sprites/Avatar/img_avatar_9", 8, "the last one-digit avatar"},
        {"Sprites/Avatar/img_avatar_10", 9, "\"10\" is tested last, so it wins over nothing earlier"},
        {"Sprites/Avatar/empty", 0, "a path marked empty opens the first page"},
    };
    // EXPECT lets the remaining rows run after one fails, and the row's reason is printed with the
    // failure.
    for (const Case& c : cases)
        EXPECT_EQ(PanelOption::pageOfAvatar(c.path), c.page) << c.why;
}

namespace {
// gtest builds a new fixture for each test, so no profile or panel carries over between them.
// driver() goes through game on every call, so no reference to the driver is held across
// game.restart().
struct Panels : ::testing::Test {
    MenusWorld game;
    platform::headless::Driver& driver() { return *game.driver; }

    // Opens the avatar and name panel as the menu's avatar button does, and lets it settle.
    GameObject* openOption(GameObject* panel) {
        panel->setActive(true);
        driver().step(6);
        return panel;
    }
};
}  // namespace

TEST_F(Panels, SwipingToTheLastAvatarStoresItAndReopeningReturnsToIt) {
    GameObject* panel = game.place("Prefabs/Menus/PanelOption");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());  // closed until the menu opens it
    openOption(panel);
    EXPECT_EQ(driver().pageOf("pnlOption/scrollAvatar"), 0);

    // One page on from page 0 is page 1, stored as avatar 2. The swipe itself writes the profile;
    // there is no confirm button to press.
    ASSERT_TRUE(driver().swipePage("pnlOption/scrollAvatar", 1));
    EXPECT_EQ(game.profile->AvatarPath(), "Sprites/Avatar/img_avatar_2");
    ASSERT_TRUE(driver().swipeToPage("pnlOption/scrollAvatar", 9));
    EXPECT_EQ(game.profile->AvatarPath(), "Sprites/Avatar/img_avatar_10");

    ASSERT_TRUE(driver().tap("pnlOption/btnClose"));
    EXPECT_FALSE(panel->activeSelf());
    // This activates the same panel object a second time, so the page has to be restored on
    // showing and not just on first creation.
    openOption(panel);
    EXPECT_EQ(driver().pageOf("pnlOption/scrollAvatar"), 9);
    // Bringing the view to page 9 on opening must not store some other avatar on the way.
    EXPECT_EQ(game.profile->AvatarPath(), "Sprites/Avatar/img_avatar_10");

    // A new panel on the next start opens on the stored avatar's page.
    game.restart();
    openOption(game.place("Prefabs/Menus/PanelOption"));
    EXPECT_EQ(driver().pageOf("pnlOption/scrollAvatar"), 9);
}

TEST_F(Panels, EveryKeystrokeIsTheNameAndAnyTextIsKeptAsTyped) {
    std::vector<std::string> announced;
    // The listener reads the name back from the profile, so the test also shows that the new name
    // is stored before it is announced.
    game.profile->OnChangePlayerInfo.add([&] { announced.push_back(game.profile->PlayerName()); });
    openOption(game.place("Prefabs/Menus/PanelOption"));
    EXPECT_EQ(driver().inputTextOf("pnlOption/inputPlayerName"), "Player");

    // Typing appends to the "Player" already in the field, and two keys give two announcements,
    // one for each intermediate name.
    ASSERT_TRUE(driver().typeInto("pnlOption/inputPlayerName", "Jo"));
    EXPECT_EQ(announced, (std::vector<std::string>{"PlayerJ", "PlayerJo"}));
    // "PlayerJo" has eight letters, so eight backspaces leave the field empty.
    driver().pressBackspace(8);
    EXPECT_EQ(game.profile->PlayerName(), "");  // an empty name is a name
    EXPECT_EQ(announced.back(), "");

    // Markup, quotes and a format sign are letters like any other.
    const std::string odd = "<b>%s'; \"Ann\"";
    driver().typeText(odd);
    EXPECT_EQ(game.profile->PlayerName(), odd);
    driver().pressEnter();

    game.restart();
    // The name is checked before a panel is placed again, so it must come from the stored profile
    // and not from the input field.
    EXPECT_EQ(game.profile->PlayerName(), odd);
    openOption(game.place("Prefabs/Menus/PanelOption"));
    EXPECT_EQ(driver().inputTextOf("pnlOption/inputPlayerName"), odd);
}

TEST_F(Panels, TheStatisticsFollowTheProfileAndSlideInAndOut) {
    GameObject* panel = game.place("Prefabs/Menus/PanelPlayerInfo");
    ASSERT_NE(panel, nullptr);
    driver().step(1);
    EXPECT_EQ(driver().textOf("pnlInfo/txtLevel"), "Level: 1");
    EXPECT_EQ(driver().textOf("pnlInfo/txtGamePlay"), "Game Plays: 0");
    EXPECT_EQ(driver().textOf("pnlInfo/txtGameWin"), "Game Wins: 0");
    EXPECT_EQ(driver().textOf("pnlInfo/txtExp"), "Exp: 0");
    EXPECT_EQ(driver().textOf("pnlInfo/txtTotalGold"), "Total Gold: 1k");

    game.profile->addGamePlay();
    game.profile->addGameWin();
    // The balance starts out shown as 1k; 1500 more makes 2500, shown as 2.5k.
    game.profile->addCoin(1500);
    game.profile->addExp(40);
    // The test steps no frame after changing the profile, so the labels have to be rewritten as
    // part of the change.
    EXPECT_EQ(driver().textOf("pnlInfo/txtGamePlay"), "Game Plays: 1");
    EXPECT_EQ(driver().textOf("pnlInfo/txtGameWin"), "Game Wins: 1");
    EXPECT_EQ(driver().textOf("pnlInfo/txtTotalGold"), "Total Gold: 2.5k");
    EXPECT_EQ(driver().textOf("pnlInfo/txtExp"), "Exp: 40");

    // The menu's statistics button calls toggle: in over half a second, then out again.
    auto* info = panel->getComponent<PanelPlayerInfo>();
    // The resting place is recorded from the panel instead of written as numbers, so the layout
    // can move without breaking the test.
    platform::Vec3 hidden = panel->localPosition();
    EXPECT_NE(hidden, platform::Vec3(0, 0, 0));
    info->toggle();
    // A quarter of a second falls in mid-slide, so the panel may be at neither end. The next 0.3 s
    // brings the total to 0.55 s, just past the end of the slide.
    driver().advance(0.25);
    EXPECT_NE(panel->localPosition(), hidden);
    EXPECT_NE(panel->localPosition(), platform::Vec3(0, 0, 0));
    driver().advance(0.3);
    EXPECT_EQ(panel->localPosition(), platform::Vec3(0, 0, 0));
    EXPECT_TRUE(info->mStateIsShow);
    info->toggle();
    driver().advance(0.55);
    EXPECT_EQ(panel->localPosition(), hidden);
    EXPECT_FALSE(info->mStateIsShow);
}
