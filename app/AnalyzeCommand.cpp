/*
 * Turns the words of a hand into card codes, builds a seat holding those cards in a world made for
 * this one call, and prints what the seat computes as a single line of JSON. Words are checked in
 * the order given and the first bad one ends the run with status 2 before the world exists, so a
 * failed call writes nothing to `out`. The hand is then left as typed, sorted by the seat, or
 * dealt to it again in the best arrangement; the report is read from the seat only after that
 * step.
 */
#include "AnalyzeCommand.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "AnalysisSeat.h"
#include "BestArrangement.h"
#include "CardIdentity.h"
#include "Printable.h"
#include "platform/World.h"

const char* const kAnalyzeUsage =
    "       ginrummy analyze [--sort | --best] CARD...\n"
    "  analyze        print, as JSON, the melds and deadwood a seat finds in the hand CARD... (left to\n"
    "                 right as on screen; rank then suit: A 2 ... 9 T J Q K and H D C S, e.g. 5H TD KS)\n"
    "  --sort         press Sort first, and also print the new order and each card's meld colour\n"
    "  --best         lay the hand out in its arrangement of least deadwood first (for 11 cards: the least\n"
    "                 after the discard), then print the same and the points it is worth\n";

namespace {
constexpr size_t kMostCards = 11;

nlohmann::ordered_json codes(const CardList& cards) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Card* card : cards)
        list.push_back(card->code());
    return list;
}
}  // namespace

int runAnalyzeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    bool sort = false;
    bool best = false;
    std::vector<CardCode> hand;
    for (const std::string& word : arguments) {
        auto fail = [&](const std::string& why) {
            errors << "ginrummy analyze: " << why << "\n";
            return 2;
        };
        if (word == "--sort" || word == "--best") {
            (word == "--sort" ? sort : best) = true;
            // Giving the same option twice passes; only the pair is refused, whichever of the two
            // comes first.
            if (sort && best) return fail("--sort and --best lay the hand out two ways: give one");
            continue;
        }
        if (word.starts_with("--")) return fail("unknown option " + printable(word));
        std::optional<CardCode> code = parseCardCode(word);
        if (!code)
            return fail("\"" + printable(word) + "\" is not a card (rank then suit, like 5H, TD or KS)");
        // This test comes before the size test, so with 11 cards held a twelfth word that repeats
        // one is reported as a repeat, not as one too many.
        if (std::find(hand.begin(), hand.end(), *code) != hand.end())
            return fail("\"" + word + "\" is in the hand twice");
        if (hand.size() == kMostCards)
            return fail("\"" + word + "\" is one card too many: a hand holds at most 11");
        hand.push_back(*code);
    }

    platform::World world;
    platform::GameObject* table = world.createObject("Seat");
    auto* seat = table->addComponent<AnalysisSeat>();
    CardList cards;
    for (const CardCode& code : hand) {
        auto* card = world.createObject(cardCodeText(code.name, code.type), table)->addComponent<Card>();
        card->init(code.name, code.type);
        cards.push_back(card);
    }
    seat->holdCards(cards);
    if (sort) seat->sortCard(false);
    BestArrangement arrangement;
    // `arrangement` is declared outside this block because its points go into the report at the
    // end.
    if (best) {
        arrangement = findBestArrangement(bestarrangement::handMask(cards));
        seat->holdCards(inBestOrder(cards, arrangement));
    }

    // The ordered type prints the keys in the order they are set here.
    nlohmann::ordered_json report;
    report["checkPoint"] = seat->checkPoint(false);
    report["checkPointExceptLast"] = seat->checkPoint(true);
    nlohmann::ordered_json melds = nlohmann::ordered_json::array();
    for (const CardList& group : seat->ListGroupAfterSort())
        melds.push_back(codes(group));
    report["melds"] = melds;
    report["deadwood"] = codes(seat->ListOddAfterSort());
    if (sort || best) {
        report["hand"] = codes(seat->ListCard());
        nlohmann::ordered_json colors = nlohmann::ordered_json::array();
        // Entry i of `colors` belongs to entry i of `hand`, since both walk the seat's list as it
        // now stands.
        for (const Card* card : seat->ListCard())
            colors.push_back(card->IsInGroup);
        report["colors"] = colors;
    }
    if (best) report["points"] = arrangement.points;
    out << report.dump() << "\n";
    return 0;
}
