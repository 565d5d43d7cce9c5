// Cards come from the object pool and go back to it between rounds; a reused card must be as fresh as a
// new clone, whatever the round before did to it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Card.h"
#include "CardTemplate.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/TweenSystem.h"
#include "profile/PlayerInfo.h"
#include "support/MyPoolManager.h"

using platform::GameObject;
using platform::Vec3;

namespace {
// The path is also the pool's key, so Use and GetPool must be given the same text to reach the
// same pool.
const char* const kCardPath = "Prefabs/UI/Card";

struct CardPool : ::testing::Test {
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    GameObject* table = nullptr;
    MyPoolManager* pool = nullptr;

    void SetUp() override {
        // The classes are registered before the first clone is made, because the template's
        // components are created from the registry.
        registerCardClasses();
        // Without the motion systems there would be no tween system to query, and the moves
        // started in playWith would have nothing to run them.
        platform::installMotionSystems(world);
        table = world.createObject("CardGroup");
        pool = MyPoolManager::Instance();
        ASSERT_NE(pool, nullptr);
    }

    // A deck as the round builds it: from the pool, activated, given its identity, face down.
    std::vector<Card*> dealDeck() {
        std::vector<Card*> deck;
        for (int rank = 1; rank <= 13; ++rank)
            for (int suit = 1; suit <= 4; ++suit) {
                GameObject* object = pool->Use(kCardPath);
                // The pool hands objects out inactive, so the dealer has to activate them.
                object->setActive(true);
                object->setParent(table, false);
                auto* card = object->getComponent<Card>();
                // The identity comes before the turn: init leaves the card marked as shown, and
                // showCardName(false) then puts it face down.
                card->init(static_cast<CardName>(rank), static_cast<CardType>(suit));
                card->showCardName(false);
                deck.push_back(card);
            }
        return deck;
    }

    // Everything a round may leave on a card.
    static void playWith(Card* card) {
        card->showCardName(true);
        card->setCanDrag(true);
        card->OnEventPointDown = [](Card*, platform::PointerEventData&) {};
        card->OnEventDrag = [](Card*, platform::PointerEventData&) {};
        card->OnEventPointUp = [](Card*, platform::PointerEventData&) {};
        card->IsInGroup = 1;
        card->CardGroup = 2;
        card->setHightlight(true);
        card->hightlightForPlayer(true);
        card->IsTriggerRecycle = true;
        card->mIsPointDownCard = true;
        card->gameObject()->setLocalEulerAngles({0, 0, 30});
        // Five seconds outlast the 0.1 played before the return and the 0.5 after it, so this
        // tween ends early only if the return stops it.
        card->moveLocalTo({500, 300, 0}, 5.0f);  // still flying when the round ends
        card->scaleTo({0.7f, 0.7f, 0.7f}, 5.0f);
    }
};
}  // namespace

TEST_F(CardPool, ReturnedCardsAreReusedFreshWithoutThePoolGrowing) {
    std::vector<Card*> first = dealDeck();
    world.advance(0.1);
    for (Card* card : first)
        playWith(card);
    world.advance(0.1);
    for (Card* card : first)
        pool->Return(card->gameObject());
    world.advance(0.5);  // the returned cards' tweens would still be running

    // All 52 are taken before any is checked. If the pool failed to reuse even one returned card,
    // a new clone would have to turn up among them.
    std::vector<GameObject*> handedOut;
    for (size_t i = 0; i < first.size(); ++i)
        handedOut.push_back(pool->Use(kCardPath));
    // The set holds pointers, so membership shows that it is the same object and not just an equal
    // card.
    std::set<const Card*> firstCards(first.begin(), first.end());
    auto* tweens = world.system<platform::TweenSystem>();
    for (GameObject* object : handedOut) {
        ASSERT_NE(object, nullptr);
        auto* card = object->getComponent<Card>();
        EXPECT_TRUE(firstCards.count(card)) << "a new clone instead of a returned card";
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(card->_CardName, CardName::NONE);
        EXPECT_EQ(card->_CardValue, 0);
        EXPECT_EQ(card->IsInGroup, -1);
        EXPECT_EQ(card->CardGroup, 0);
        EXPECT_FALSE(card->mCanDrag);
        EXPECT_FALSE(card->mIsPointDownCard);
        EXPECT_FALSE(card->IsTriggerRecycle);
        EXPECT_FALSE(card->IsHightLightPlayer);
        EXPECT_FALSE(card->IsShowCard);
        EXPECT_FALSE(card->OnEventPointDown);
        EXPECT_FALSE(card->OnEventDrag);
        EXPECT_FALSE(card->OnEventPointUp);
        EXPECT_FALSE(card->shownColor().has_value());
        EXPECT_FALSE(object->findChild("imgOutline")->activeSelf());
        EXPECT_EQ(card->shownSpritePath(), "Sprites/CardBack/img_card_back_1");  // the template's picture
        // A leftover tween would go on moving the card in its next round, so the reset must remove
        // it and not just restore the position.
        EXPECT_TRUE(tweens->tweensOf(object).empty());
        EXPECT_EQ(object->localEulerAngles(), Vec3(0, 0, 0));
        EXPECT_EQ(object->localScale(), Vec3(1, 1, 1));
    }
    MyPool* cards = pool->GetPool(kCardPath);
    // With everything handed out again, none is free and 52 are occupied. The world's own count
    // below also rules out clones that the pool lost track of.
    EXPECT_EQ(cards->FreeCount(), 0u);
    EXPECT_EQ(cards->OccupiedCount(), 52u);
    EXPECT_EQ(world.countObjectsNamed("Card"), 52u);

    // Dealt again, each card keeps one subscription to the style choices.
    for (GameObject* object : handedOut)
        pool->Return(object);
    std::vector<Card*> second = dealDeck();
    // The set drops repeats, so a size of 52 shows that no card was dealt twice.
    EXPECT_EQ(std::set<Card*>(second.begin(), second.end()).size(), 52u);
    EXPECT_EQ(world.countObjectsNamed("Card"), 52u);
    // Every card has been initialised twice by now, so subscribing on each init without a check
    // would give 104 here.
    EXPECT_EQ(PlayerInfo::Instance()->OnChooseItem.size(), 52u);
    // The deck is dealt rank by rank from hearts to spades, so the first card is the ace of hearts
    // and the last the king of spades.
    EXPECT_EQ(second.front()->code(), "AH");
    EXPECT_EQ(second.front()->mainSprite()->path, "Sprites/Card_1/img_ace_HEARTS");
    EXPECT_EQ(second.back()->shownSpritePath(), "Sprites/CardBack/img_card_back_1");
}
