/*
 * Turns short card codes into real cards in a live world, and turns the results back into plain
 * strings and numbers that a test can compare. The constructor fills the deck once, cards() looks
 * codes up in it, show() passes the found cards to the seat, and the text() and colors() helpers
 * read cards back. Googletest builds a new fixture for each test, so no hand or colour carries
 * over.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "AnalysisSeat.h"
#include "Card.h"
#include "CardIdentity.h"
#include "CardTemplate.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"

// A world with a full deck cloned from the card template and one seat; hands are written the short way
// ("8D 8C 8S").
struct TableFixture : ::testing::Test {
    // Must stay declared before the seat: members are initialised in declaration order, and the
    // seat's initialiser already calls into the world.
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    AnalysisSeat* seat = world.createObject("Seat")->addComponent<AnalysisSeat>();
    std::map<std::string, Card*> deck;

    TableFixture() {
        registerCardClasses();
        platform::installMotionSystems(world);
        platform::GameObject* pile = world.createObject("CardGroup");
        for (int rank = 1; rank <= 13; ++rank)
            for (int suit = 1; suit <= 4; ++suit) {
                Card* card =
                    cardFromTemplate(world, pile, static_cast<CardName>(rank), static_cast<CardType>(suit));
                // Keyed by the card's own code, the same string text() prints, so printed output
                // can be passed back to cards().
                deck[card->code()] = card;
            }
    }

    // An unknown code marks the test as failed but is only skipped, so the list comes back
    // shorter. Blank text gives an empty list, and a repeated code gives the same card pointer
    // twice.
    CardList cards(std::string_view text) {
        CardList result;
        std::istringstream words{std::string(text)};
        for (std::string word; words >> word;) {
            auto found = deck.find(word);
            if (found == deck.end())
                ADD_FAILURE() << "no card " << word;
            else
                result.push_back(found->second);
        }
        return result;
    }

    // Lays the hand out as it stands on screen; the colouring pass records the melds it shows.
    void show(std::string_view screen) { seat->holdCards(cards(screen)); }

    static std::string text(const CardList& list) {
        std::string result;
        for (const Card* card : list)
            result += (result.empty() ? "" : " ") + card->code();
        return result;
    }
    static std::vector<std::string> text(const CardGroups& groups) {
        std::vector<std::string> result;
        for (const CardList& group : groups)
            result.push_back(text(group));
        return result;
    }
    // One number per card in list order, so entry i belongs to card i.
    static std::vector<int> colors(const CardList& list) {
        std::vector<int> result;
        for (const Card* card : list)
            result.push_back(card->IsInGroup);
        return result;
    }
};
