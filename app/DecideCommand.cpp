/*
 * Plays one computer turn from a card position given in words and writes the outcome as one line
 * of JSON. The words are read into a Request first, and no world is built until they are complete.
 * Then a rules table gets an AnalysisSeat and a Computer, the rule deals the named position, and
 * the computer is asked whether it takes the offer. If it takes it or has a card to draw, its turn
 * runs frame by frame while handlers on its events fill in the report. Bad words return 2; a
 * position or turn that goes wrong returns 1.
 */
#include "DecideCommand.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "AnalysisSeat.h"
#include "BaseGameRule.h"
#include "CardIdentity.h"
#include "Computer.h"
#include "GamePlayConst.h"
#include "GameRuleFactory.h"
#include "Printable.h"
#include "RoundSummary.h"
#include "RulesTable.h"
#include "platform/World.h"

const char* const kDecideUsage =
    "       ginrummy decide --variant knock|straight|big|oklahoma [--upcard CARD] --hand CARD...\n"
    "                       --offer CARD [--draw CARD]\n"
    "  decide         one turn of the computer holding these ten cards with --offer on the discard pile\n"
    "                 (--draw: the stock's top card; --upcard: Oklahoma's knock limit), printed as JSON\n";

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr double kMostSeconds = 10;  // a turn takes at most two pauses of 3 seconds

// Takes the card out of `list`; nullptr when it is not there.
Card* takeOut(CardList& list, CardCode code) {
    // Matches by rank and suit but returns the deck's own Card, so the caller can put the same
    // object in another list; only the list entry is erased.
    auto found = std::find_if(list.begin(), list.end(), [code](const Card* card) {
        return card->_CardName == code.name && card->_CardType == code.type;
    });
    if (found == list.end()) return nullptr;
    Card* card = *found;
    list.erase(found);
    return card;
}

struct Request {
    std::optional<GameType> variant;
    std::optional<CardCode> upcard, offer, draw;
    std::vector<CardCode> hand;
};
}  // namespace

int runDecideCommand(const std::vector<std::string>& arguments,
                     const std::vector<std::filesystem::path>& assetRoots, std::ostream& out,
                     std::ostream& errors) {
    auto fail = [&](const std::string& why) {
        errors << "ginrummy decide: " << why << "\n";
        return 2;
    };
    Request request;
    // Every card named so far under any option: a deck holds each card once, and the human's
    // filler cards below must avoid these too.
    std::vector<CardCode> seen;
    // True only while bare words belong to --hand; another option ends it. In "--hand 5H 6H
    // --offer KS 7H" the offer takes KS and 7H is refused.
    bool inHand = false;
    // One card word: known and not yet used.
    auto card = [&](const std::optional<std::string>& text, std::optional<CardCode>& into) -> std::string {
        std::optional<CardCode> code = text ? parseCardCode(*text) : std::nullopt;
        if (!code)
            return "\"" + printable(text.value_or("")) +
                   "\" is not a card (rank then suit, like 5H, TD or KS)";
        if (std::find(seen.begin(), seen.end(), *code) != seen.end())
            return "\"" + *text + "\" is used twice";
        seen.push_back(*code);
        into = code;
        return {};
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        std::string why;
        if (word == "--variant") {
            std::optional<std::string> name = value();
            inHand = false;
            for (GameType type :
                 {GameType::KNOCK_GIN, GameType::STRAIGHT_GIN, GameType::BIG_GIN, GameType::OKLAHOMA})
                if (name && *name == RoundSummary::variantName(type)) request.variant = type;
            if (!request.variant)
                why = "\"" + printable(name.value_or("")) +
                      "\" is not a variant (knock, straight, big or oklahoma)";
        } else if (word == "--upcard") {
            inHand = false;
            why = card(value(), request.upcard);
        } else if (word == "--offer") {
            inHand = false;
            why = card(value(), request.offer);
        } else if (word == "--draw") {
            inHand = false;
            why = card(value(), request.draw);
        } else if (word == "--hand") {
            inHand = true;
        } else if (word.starts_with("--")) {
            why = "unknown option " + printable(word);
        } else if (!inHand) {
            why = "\"" + printable(word) + "\" belongs to no option (--hand first)";
        } else {
            std::optional<CardCode> code;
            why = card(word, code);
            if (code) request.hand.push_back(*code);
        }
        if (!why.empty()) return fail(why);
    }
    if (!request.variant) return fail("--variant is missing");
    if (!request.offer) return fail("--offer is missing");
    if (request.hand.size() != 10)
        return fail("--hand holds " + std::to_string(request.hand.size()) + " cards: the computer holds 10");
    if (*request.variant == GameType::OKLAHOMA && !request.upcard)
        return fail("--upcard is missing: Oklahoma's knock limit is the up-card's value");

    RulesTable made = makeRulesTable(assetRoots, *request.variant);
    platform::World& world = *made.world;
    platform::GameObject* table = made.table;
    auto* human = world.createObject("Player1", table)->addComponent<AnalysisSeat>();
    auto* computer = world.createObject("Player2", table)->addComponent<Computer>();
    BaseGameRule* rule = addGameRule(*table, *request.variant);
    rule->init(human, computer, GamePlayConst::POINT_TO_WIN, made.stock, made.pile);
    world.step(kFrame);
    rule->startGame(true);
    // The human holds ten cards nobody named; they play no part in the computer's turn.
    std::vector<CardCode> other;
    // Fills up from the lowest rank, skipping named cards. When none of ranks 1 to 3 is named,
    // this gives all four of rank 1, all four of rank 2 and two of rank 3.
    for (int rank = 1; rank <= 13 && other.size() < 10; ++rank)
        for (int suit = 1; suit <= 4 && other.size() < 10; ++suit) {
            CardCode code{static_cast<CardName>(rank), static_cast<CardType>(suit)};
            if (std::find(seen.begin(), seen.end(), code) == seen.end()) other.push_back(code);
        }
    // Without --upcard the offer itself is dealt as the up-card, and nothing has to be laid on it
    // afterwards.
    if (!rule->dealPosition(other, request.hand, request.upcard.value_or(*request.offer))) {
        errors << "ginrummy decide: the deck could not be set out (no card template?)\n";
        return 1;
    }
    // The offer lies on the up-card; the card to draw is the stock's top.
    if (request.upcard) rule->mListCardRecycle.push_back(takeOut(rule->mListCardOnBoard, *request.offer));
    // Moved to the back of the list, the end that counts as the top. It is still in the stock
    // because neither dealt hand nor the up-card can be this card.
    if (request.draw) rule->mListCardOnBoard.push_back(takeOut(rule->mListCardOnBoard, *request.draw));

    nlohmann::ordered_json report;
    report["variant"] = RoundSummary::variantName(*request.variant);
    report["knock_limit"] = rule->KnockPoint;
    const bool take = computer->shouldIChooseRecycle(rule->LastCardRecycle());
    report["take"] = take;
    // Set to null now so that every report has the same keys in the same order: ordered_json keeps
    // a key's place when its value is replaced.
    report["action"] = nullptr;
    report["deadwood"] = nullptr;
    report["discard"] = nullptr;
    report["hand"] = cardCodes(computer->ListCard());
    // No turn is played when the computer declines and no card to draw was named; the nulls above
    // stay in the report.
    if (!take && !request.draw) {
        out << report.dump() << "\n";
        return 0;
    }

    // Noted after the controller has handed the card over (and ended the round, when the hand allows).
    bool drawn = false, tookOffer = false;
    Card* discarded = nullptr;
    // Deadwood is noted once, here, while the hand is written again at the discard.
    auto afterDraw = [&](bool fromPile) {
        drawn = true;
        tookOffer = fromPile;
        report["deadwood"] = computer->checkPoint(true);
        report["hand"] = cardCodes(computer->ListCard());
    };
    computer->OnRequestCardRecycle.add([&] { afterDraw(true); });
    computer->OnRequestCardOnBoard.add([&] { afterDraw(false); });
    computer->OnRemoveCard.add([&](Card* card) {
        discarded = card;
        report["hand"] = cardCodes(computer->ListCard());
    });
    computer->inTurnChooseCard();
    // Ends at a discard, at a round that is over after the draw, or after about 600 frames if
    // neither comes.
    for (double t = 0; t < kMostSeconds && !discarded && !(drawn && rule->IsRoundOver()); t += kFrame)
        world.step(kFrame);
    // Also catches a turn that ran out of time before drawing. The take reported earlier must
    // agree with where the card really came from.
    if (!drawn || tookOffer != take) {
        errors << "ginrummy decide: the computer's turn did not go as its decision said\n";
        return 1;
    }
    if (discarded) {
        report["action"] = "discard";
        report["discard"] = discarded->code();
    } else if (rule->IsRoundOver()) {
        // Deadwood is a number here, not null, because drawn was checked above: 0 gives gin, 7
        // gives knock.
        report["action"] = report["deadwood"].get<int>() <= 0 ? "gin" : "knock";
    } else {
        errors << "ginrummy decide: the computer neither discarded nor ended the round\n";
        return 1;
    }
    out << report.dump() << "\n";
    return 0;
}
