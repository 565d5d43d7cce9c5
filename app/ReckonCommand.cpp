/*
 * Reads two hands, an up-card, a variant and a knocker from the command line, plays the end of
 * that round on real seats and a real rule, and prints the result as one line of JSON. The words
 * are first gathered into a Request and checked, so no world is built for arguments that are
 * refused. The cards are then dealt, the knocking seat asks to end the round, and the world is
 * stepped until the rule reports a score. The summary arrives through a handler on the rule, while
 * the hands and melds in the report are read from the seats afterwards.
 */
#include "ReckonCommand.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "BaseGameRule.h"
#include "CardIdentity.h"
#include "Computer.h"
#include "GamePlayConst.h"
#include "GameRuleFactory.h"
#include "Player.h"
#include "Printable.h"
#include "RoundSummaryJson.h"
#include "RulesTable.h"
#include "platform/Log.h"
#include "platform/World.h"

const char* const kReckonUsage =
    "       ginrummy reckon --variant knock|straight|big|oklahoma --upcard CARD --knocker human|computer\n"
    "                       --human CARD... --computer CARD...\n"
    "  reckon         end a round on these hands (the knocker holds 11 cards and asks to end it, the other\n"
    "                 10; each hand left to right as on screen) and print, as JSON, what the reckoning "
    "decides\n";

namespace {
constexpr double kMostSeconds = 30;  // the end sequences take under 6 simulated seconds

// Empty groups are left out, so a seat without melds gives an empty array and not an array of
// empty ones.
nlohmann::ordered_json groups(const CardGroups& melds) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CardList& meld : melds)
        if (!meld.empty()) list.push_back(cardCodes(meld));
    return list;
}

// The optionals stay empty until their option is read, which is how a missing one is told from a
// given one; humanKnocks needs this because false is a real answer, the computer. A hand left out
// is simply empty and is caught by the card counts.
struct Request {
    std::optional<GameType> variant;
    std::optional<CardCode> upcard;
    std::optional<bool> humanKnocks;
    std::vector<CardCode> human;
    std::vector<CardCode> computer;
};

}  // namespace

// Returns 0 with the report written to `out`, 2 for arguments it refuses, 3 for a knocking seat
// that may not end the round (not 11 cards, or too much deadwood), and 1 when the deal or the
// scoring does not come about. Failures write to `errors` alone.
int runReckonCommand(const std::vector<std::string>& arguments,
                     const std::vector<std::filesystem::path>& assetRoots, std::ostream& out,
                     std::ostream& errors) {
    auto fail = [&](const std::string& why) {
        errors << "ginrummy reckon: " << why << "\n";
        return 2;
    };
    Request request;
    // The hand that bare card words go to. Options that take a value set it back to null, so in
    // "--human 5H --upcard 6H 7H" the 7H is refused as belonging to no hand.
    std::vector<CardCode>* hand = nullptr;
    // Shared by the up-card and both hands, so a card given to one seat and repeated for the other
    // is caught as well.
    std::vector<CardCode> seen;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Steps `i` onto the next word, so the loop does not read the value again as a card or an
        // option. The word is taken whatever it is: "--knocker --human" is refused because
        // "--human" is not a seat. At the end of the line there is no value, and the messages show
        // it as an empty name.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        auto card = [&](const std::string& text) -> std::optional<CardCode> {
            std::optional<CardCode> code = parseCardCode(text);
            if (!code) return std::nullopt;
            return code;
        };
        if (word == "--variant") {
            std::optional<std::string> name = value();
            hand = nullptr;
            for (GameType type :
                 {GameType::KNOCK_GIN, GameType::STRAIGHT_GIN, GameType::BIG_GIN, GameType::OKLAHOMA})
                if (name && *name == RoundSummary::variantName(type)) request.variant = type;
            if (!request.variant)
                return fail("\"" + printable(name.value_or("")) +
                            "\" is not a variant (knock, straight, big or oklahoma)");
        } else if (word == "--knocker") {
            std::optional<std::string> name = value();
            hand = nullptr;
            if (name && (*name == "human" || *name == "computer"))
                request.humanKnocks = *name == "human";
            else
                return fail("\"" + printable(name.value_or("")) + "\" is not a seat (human or computer)");
        } else if (word == "--upcard") {
            std::optional<std::string> text = value();
            hand = nullptr;
            std::optional<CardCode> code = text ? card(*text) : std::nullopt;
            if (!code)
                return fail("\"" + printable(text.value_or("")) +
                            "\" is not a card (rank then suit, like 5H)");
            if (std::find(seen.begin(), seen.end(), *code) != seen.end())
                return fail("\"" + *text + "\" is dealt twice");
            seen.push_back(*code);
            request.upcard = code;
        } else if (word == "--human") {
            hand = &request.human;
        } else if (word == "--computer") {
            hand = &request.computer;
        } else if (word.starts_with("--")) {
            return fail("unknown option " + printable(word));
        } else {
            std::optional<CardCode> code = card(word);
            if (!code)
                return fail("\"" + printable(word) + "\" is not a card (rank then suit, like 5H, TD or KS)");
            if (!hand) return fail("\"" + word + "\" belongs to no hand (--human or --computer first)");
            if (std::find(seen.begin(), seen.end(), *code) != seen.end())
                return fail("\"" + word + "\" is dealt twice");
            seen.push_back(*code);
            hand->push_back(*code);
        }
    }
    if (!request.variant) return fail("--variant is missing");
    if (!request.upcard) return fail("--upcard is missing");
    if (!request.humanKnocks) return fail("--knocker is missing");
    const bool humanKnocks = *request.humanKnocks;
    // From here the checks speak of knocker and defender; these references only pick which of the
    // two typed hands plays which part.
    const std::vector<CardCode>& knockerHand = humanKnocks ? request.human : request.computer;
    const std::vector<CardCode>& defenderHand = humanKnocks ? request.computer : request.human;
    const char* defenderOption = humanKnocks ? "--computer" : "--human";
    if (defenderHand.size() != 10)
        return fail(std::string(defenderOption) + " holds " + std::to_string(defenderHand.size()) +
                    " cards: the other seat holds 10");
    if (knockerHand.size() != 11) {
        errors << "ginrummy reckon: the knocking seat holds " << knockerHand.size()
               << " cards: a round ends only at a request made with 11 (after the draw)\n";
        return 3;
    }

    RulesTable made = makeRulesTable(assetRoots, *request.variant);
    platform::World& world = *made.world;
    platform::GameObject* table = made.table;
    // The real seats: the human's lays a card laid off onto its melds out as on screen, the computer's
    // re-sorts its hand at every card it receives and asks to end the round itself when it may.
    auto* human = world.createObject("Player1", table)->addComponent<Player>();
    auto* computer = world.createObject("Player2", table)->addComponent<Computer>();
    BaseGameRule* rule = addGameRule(*table, *request.variant);
    std::optional<RoundSummary> summary;
    // Added before the deal, because the computer may ask to end the round as soon as it gets its
    // cards. The handler writes to the local `summary`, which therefore has to stay in place while
    // the world is stepped.
    rule->OnRoundScored.add([&summary](const RoundSummary& scored) { summary = scored; });
    rule->init(human, computer, GamePlayConst::POINT_TO_WIN, made.stock, made.pile);
    world.step(1.0f / 60);
    rule->startGame(true);
    if (!rule->dealPosition(request.human, request.computer, *request.upcard)) {
        errors << "ginrummy reckon: the deck could not be set out (no card template?)\n";
        return 1;
    }
    // The cast gives both branches the common base type; Player and Computer alone would not fit
    // one conditional.
    BasePlayer& knocker = humanKnocks ? static_cast<BasePlayer&>(*human) : *computer;
    const int deadwood = knocker.checkPoint(true);
    // Reaching the limit is allowed: with a KnockPoint of 10, a deadwood of 10 goes on and 11 is
    // refused.
    if (deadwood > rule->KnockPoint) {
        errors << "ginrummy reckon: the knocking seat keeps " << deadwood
               << " deadwood after its discard, above the knock limit " << rule->KnockPoint << " of "
               << RoundSummary::variantName(*request.variant) << "\n";
        return 3;
    }
    // The computer, handed its eleventh card, has asked already when it may knock or go gin.
    if (!rule->IsRoundOver()) knocker.OnRequestEndGame();
    // Steps in simulated time, at most about 1800 frames of 1/60 second, and stops after the frame
    // that brings the summary. When the deal itself has already led to a score, no frame is run.
    for (double t = 0; t < kMostSeconds && !summary; t += 1.0 / 60)
        world.step(1.0f / 60);
    if (!summary) {
        errors << "ginrummy reckon: the round was not scored\n";
        return 1;
    }

    // The ordered type keeps keys as they are added, so the order of the writes below is the order
    // in the output.
    nlohmann::ordered_json report;
    writeRoundSummary(report, *summary, false);
    // The pile held the up-card alone: a second card is the knocking seat's discard.
    report["discarded"] = rule->mListCardRecycle.size() > 1
                              ? nlohmann::ordered_json(rule->LastCardRecycle()->code())
                              : nlohmann::ordered_json();
    // Read after the scoring, so these are the cards and melds the seats hold by then, which may
    // differ from the hands as typed.
    report["human_hand"] = cardCodes(human->ListCard());
    report["computer_hand"] = cardCodes(computer->ListCard());
    report["human_melds"] = groups(human->ListManual());
    report["computer_melds"] = groups(computer->ListManual());
    out << report.dump() << "\n";
    return 0;
}
