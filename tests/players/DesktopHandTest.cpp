// The human's hand under the mouse and with the meld cues: a card that can be picked up rises and shows
// a hand, nothing else does, a finger raises nothing; each meld colour carries its own shape while the
// cues are on, and the shape follows the colour wherever the colour goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "DrivenTable.h"
#include "platform/Preferences.h"
#include "platform/ui/InputSystem.h"
#include "profile/DesktopProfile.h"

namespace {

struct DesktopHand : ::testing::Test {
    DrivenTable table{GameType::KNOCK_GIN};

    DesktopHand() { table.world->setPreferences(std::make_unique<platform::Preferences>(":memory:")); }
    // Three melds and deadwood: hearts run, threes, spades run.
    void deal() { table.deal("5H 6H 7H 3C 3D 3S 9S TS JS KD", "AC 2C 4C 6D 8D TD QD KH KC 2D", "QS"); }
    DesktopProfile& desktop() { return *DesktopProfile::Instance(); }
    platform::InputSystem& input() { return table.driver.input(); }
    // The card of the hand a mouse over its centre reaches: the right-hand neighbour covers most of a card.
    Card* lastCard() { return table.human->ListCard().back(); }
};

// The colour's index in the palette, or -1 for none.
int colourIndex(const Card& card) {
    std::optional<platform::Color> shown = card.shownColor();
    if (!shown) return -1;
    auto found = std::find(card.meldColors().begin(), card.meldColors().end(), *shown);
    return found == card.meldColors().end() ? -2 : static_cast<int>(found - card.meldColors().begin());
}

// Cue n goes with colour n: the shapes are in the colours' order.
std::optional<int> cueFor(int colour) {
    if (colour < 0) return std::nullopt;
    return colour;
}

}  // namespace

TEST_F(DesktopHand, TheMouseRaisesACardThatCanBePickedUpAndShowsAHand) {
    deal();
    Card* card = lastCard();
    ASSERT_TRUE(table.driver.hover(*card->gameObject()));
    EXPECT_TRUE(card->isRaised());
    EXPECT_EQ(input().cursor(), platform::CursorKind::Hand);
    // The pictures rose; the card's own rectangle, which the touches test, stayed.
    platform::GameObject* face = card->gameObject()->findChild("imgMain");
    EXPECT_FLOAT_EQ(face->anchoredPosition().y, Card::kHoverRise);
    EXPECT_EQ(table.driver.hitAt(platform::headless::Driver::centreOf(*card->gameObject())),
              card->gameObject());

    table.driver.hover(platform::headless::Driver::centreOf(*table.stock()));
    EXPECT_FALSE(card->isRaised());
    EXPECT_FLOAT_EQ(face->anchoredPosition().y, 0);
    EXPECT_EQ(input().cursor(), platform::CursorKind::Arrow);  // the stock's face-down card is not picked up

    Card* computers = table.computer->ListCard().back();
    table.driver.hover(*computers->gameObject());
    EXPECT_FALSE(computers->isRaised());
    EXPECT_EQ(input().cursor(), platform::CursorKind::Arrow);
}

TEST_F(DesktopHand, AFingerRaisesNothingAndAPickedUpCardFollowsThePointerUnraised) {
    deal();
    Card* card = lastCard();
    table.driver.tap(*card->gameObject());
    EXPECT_FALSE(card->isRaised());
    EXPECT_EQ(input().cursor(), platform::CursorKind::Arrow);

    table.driver.hover(platform::headless::Driver::centreOf(*table.stock()));
    table.driver.hover(*card->gameObject());
    ASSERT_TRUE(card->isRaised());
    table.driver.pressOn(*card->gameObject());
    EXPECT_FALSE(card->isRaised());
    EXPECT_EQ(input().cursor(), platform::CursorKind::Hand);  // held, it still shows the hand
    table.driver.release(platform::headless::Driver::centreOf(*card->gameObject()));
}

TEST_F(DesktopHand, AtTheRoundsEndNoCardRises) {
    deal();
    table.human->showCardEndGame();
    table.driver.advance(0.5);
    Card* card = lastCard();
    table.driver.hover(*card->gameObject());
    EXPECT_FALSE(card->isRaised());
    EXPECT_EQ(input().cursor(), platform::CursorKind::Arrow);
}

TEST_F(DesktopHand, EachMeldColourCarriesItsOwnCueWhileTheSwitchIsOn) {
    deal();
    ASSERT_TRUE(table.driver.tap("btnSort"));
    table.driver.advance(0.5);
    auto check = [&](bool cuesOn) {
        std::set<int> colours;
        for (const Card* card : table.human->ListCard()) {
            SCOPED_TRACE(card->code());
            int colour = colourIndex(*card);
            ASSERT_NE(colour, -2);
            if (colour >= 0) colours.insert(colour);
            EXPECT_EQ(card->shownMeldCue(), cuesOn ? cueFor(colour) : std::nullopt);
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
            // With the art built, the cue shows that colour's own shape.
            if (cuesOn && colour >= 0) {
                auto* cue = card->gameObject()->findChild("imgMeldCue")->getComponent<platform::Image>();
                EXPECT_EQ(cue->spritePath(), Card::kMeldCueSprites[static_cast<size_t>(colour)]);
            }
#endif
        }
        EXPECT_EQ(colours.size(), 3u);  // three melds, three colours, so three shapes while on
    };
    {
        SCOPED_TRACE("off by default");
        check(false);
    }
    desktop().MeldCues(true);  // at once, on the hand as it lies
    {
        SCOPED_TRACE("switched on");
        check(true);
    }
    // Rearranging recolours the hand: each cue goes with its card's new colour.
    Card* moved = table.human->ListCard().front();
    ASSERT_TRUE(table.driver.drag(*moved->gameObject(), *table.human->ListCard().back()->gameObject()));
    table.driver.advance(0.5);
    {
        SCOPED_TRACE("after a rearrangement");
        for (const Card* card : table.human->ListCard())
            EXPECT_EQ(card->shownMeldCue(), cueFor(colourIndex(*card))) << card->code();
    }
    desktop().MeldCues(false);
    for (const Card* card : table.human->ListCard())
        EXPECT_EQ(card->shownMeldCue(), std::nullopt) << card->code();
}
