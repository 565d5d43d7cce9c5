// The reckoning command: the real end of a round on set hands, as one JSON object.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ReckonCommand.h"

namespace {
// What one run of the command leaves behind. The report is a null JSON value when the command
// wrote nothing to its output, which is how the refused requests are recognised.
struct CommandRun {
    int status;
    nlohmann::json report;
    std::string errors;
};

// Runs the command in this process, with string streams in place of the program's output and error
// streams. The line is split at white space only, with no quoting, so an argument cannot hold a
// space. Output that is not valid JSON makes parse throw, which fails the calling test.
CommandRun reckon(const std::string& line) {
    std::vector<std::string> arguments;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        arguments.push_back(word);
    std::vector<std::filesystem::path> roots{GINRUMMY_ASSETS_DIR};
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    roots.emplace_back(GINRUMMY_GENERATED_ASSETS_DIR);
#endif
    std::ostringstream out, errors;
    const int status = runReckonCommand(arguments, roots, out, errors);
    nlohmann::json report = out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str());
    return {status, report, errors.str()};
}
}  // namespace

TEST(ReckonCommand, TheRoundCountsTheMeldsItFoundNotTheColouringOfTheFinalLayout) {
    // The figures are those after the discard, the lay-offs and the variant's rate, so they can
    // differ from a plain count of the cards on the command line.
    struct Case {
        const char* what;
        const char* command;
        const char* kind;
        int humanDeadwood, computerDeadwood, points;
        const char* winner;
        // Null when the round ends without a discard, as in Big Gin, where all eleven cards are
        // melded.
        const char* discarded;
        // Compared as a list, so the order of the lay-offs counts as well as the cards.
        std::vector<std::string> laidOff;
    };
    // In the first case the human discards 5D and keeps 4D and 4H, 8 points. The computer lays 4C
    // onto the run 5C-9C and melds AS 2S 3S, which leaves AH QC 2H 7S TS KS: 1 + 10 + 2 + 7 + 10 +
    // 10 = 40, so the human scores 40 - 8 = 32. Had 4C also made a set with the two fours, the
    // human's 8 would have vanished. In the undercut the difference is only 8 - 5 = 3, and the
    // other 25 of the 28 points are the bonus.
    const Case cases[] = {
        {"a laid-off 4C is not counted twice as a set with the knocker's own fours",
         "--variant knock --upcard QS --knocker human --human 5C 6C 7C 8C 9C KD QD JD 4D 4H 5D "
         "--computer AH QC 2H 4C 7S TS 3S 2S AS KS",
         "Knock",
         8,
         40,
         32,
         "human",
         "5D",
         {"4C"}},
        {"a laid-off 4S does not carry the knocker's deadwood 5S into its run",
         "--variant knock --upcard 8C --knocker computer --human 6D 4S 9H 7C 3D JD TH 7H 5H 6H "
         "--computer JH QH KH 8D 9D TD AS 2S 3S 5S 6S",
         "Knock",
         25,
         5,
         20,
         "computer",
         "6S",
         {"4S", "TH", "JD"}},
        {"the discard taken from the run 4H-7H leaves 4H 5H 6H a meld",
         "--variant straight --upcard AH --knocker human --human 4S 4D 4C 7S 8S 9S TS 4H 5H 6H 7H "
         "--computer 5C 5D 5S 2H 2C 2S 6D 6S 6C JS",
         "Gin",
         0,
         10,
         35,
         "human",
         "7H",
         {}},
        {"Oklahoma under the seven of spades: a knock with 4 against 11 scores 22 - 8",
         "--variant oklahoma --upcard 7S --knocker human --human AH 2H 3H 4S 5S 6S 7D 8D 9D 4C KC "
         "--computer TC TD TS JC JD JS 2C 3D 5C AC",
         "Knock",
         8,
         22,
         14,
         "human",
         "KC",
         {}},
        {"Big Gin: eleven melded cards stay in the hand and score 31 + 17",
         "--variant big --upcard KD --knocker human --human AH 2H 3H 4H 4S 5S 6S 7D 8D 9D TD "
         "--computer TC TS TH JC JD JS 2C 5C 7H 3C",
         "Big Gin",
         0,
         17,
         48,
         "human",
         nullptr,
         {}},
        {"an undercut: 8 against 5 gives the defender 28",
         "--variant knock --upcard KD --knocker human --human AH 2H 3H 4S 5S 6S 7D 8D 9D 8C KC "
         "--computer TC TD TS JC JD JS QH QD QS 5H",
         "Undercut",
         8,
         5,
         28,
         "computer",
         "KC",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandRun run = reckon(c.command);
        // A refused request leaves a null report with no fields to read, so the test stops here
        // and shows the command's own message.
        ASSERT_EQ(run.status, 0) << run.errors;
        // Bound as const so that looking up a key cannot add it to the report; the const lookup
        // needs the key to be there already.
        const nlohmann::json& r = run.report;
        EXPECT_EQ(r["kind"], c.kind);
        EXPECT_EQ(r["human_deadwood"], c.humanDeadwood);
        EXPECT_EQ(r["computer_deadwood"], c.computerDeadwood);
        EXPECT_EQ(r["points"], c.points);
        EXPECT_EQ(r["winner"], c.winner);
        if (c.discarded)
            EXPECT_EQ(r["discarded"], c.discarded);
        else
            EXPECT_TRUE(r["discarded"].is_null());
        EXPECT_EQ(r["laid_off"].get<std::vector<std::string>>(), c.laidOff);

        // What the table shows agrees with what is scored: the knocker's uncoloured cards are its
        // deadwood, and every laid-off card stands once, in a meld.
        const bool humanKnocked = r["ender"] == "human";
        const nlohmann::json& hand = r[humanKnocked ? "human_hand" : "computer_hand"];
        const nlohmann::json& melds = r[humanKnocked ? "human_melds" : "computer_melds"];
        std::vector<std::string> inMelds;
        for (const auto& meld : melds)
            for (const auto& card : meld)
                inMelds.push_back(card);
        // Counting the card across all melds catches both faults at once: 0 if it was never shown
        // in a meld, 2 if it was also used in a second one.
        for (const std::string& card : c.laidOff)
            EXPECT_EQ(std::count(inMelds.begin(), inMelds.end(), card), 1) << card;
        EXPECT_LE(inMelds.size(), hand.size());
        // adjacent_find only sees equal neighbours, so the cards are sorted first to bring a
        // repeated one together.
        std::sort(inMelds.begin(), inMelds.end());
        EXPECT_EQ(std::adjacent_find(inMelds.begin(), inMelds.end()), inMelds.end()) << "a card stands twice";
    }
}

TEST(ReckonCommand, ReportsTheRoundSummarysFieldsTheDiscardAndTheFinalHands) {
    CommandRun run = reckon(
        "--variant oklahoma --upcard 7S --knocker human --human AH 2H 3H 4S 5S 6S 7D 8D 9D 4C KC "
        "--computer TC TD TS JC JD JS 2C 3D 5C AC");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The keys are gathered before any field is read, because indexing a report that is not const
    // would add a missing key as null. Both lists are sorted, so only the set of names matters,
    // and an extra field fails the test as much as a missing one.
    std::vector<std::string> keys;
    for (auto it = run.report.begin(); it != run.report.end(); ++it)
        keys.push_back(it.key());
    std::vector<std::string> expected = {"variant",       "upcard",     "knock_limit",    "rate",
                                         "ender",         "kind",       "human_deadwood", "computer_deadwood",
                                         "bonus",         "winner",     "points",         "laid_off",
                                         "discarded",     "human_hand", "computer_hand",  "human_melds",
                                         "computer_melds"};
    std::sort(expected.begin(), expected.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(run.report["variant"], "oklahoma");
    // In Oklahoma the up-card sets the limit: 7S allows 7 here, and an ace allows 1 in the refused
    // requests below.
    EXPECT_EQ(run.report["knock_limit"], 7);
    // The rate multiplies both sides' deadwood: 4 and 11 are reported as 8 and 22. With no bonus
    // for a plain knock, the points are 22 - 8 = 14.
    EXPECT_EQ(run.report["rate"], 2);
    EXPECT_EQ(run.report["bonus"], 0);
}

// Status 3 means the cards were read but the round does not allow this end; status 2 means the
// arguments themselves are wrong.
TEST(ReckonCommand, ARequestTheRoundWouldRefuseExitsThreeAndBadInputTwo) {
    struct Case {
        const char* what;
        const char* command;
        int status;
        const char* named;  // in the one line on errors
    };
    // For 36 deadwood, A-3 of hearts and 4-6 of spades are melded, one of JC QH KS is discarded,
    // and 7 + 9 + 10 + 10 remain, over the limit of 10. In Straight Gin a single ace left over is
    // already above 0, and in Oklahoma 2C counts 2 against a limit of 1. The repeated KD is the
    // up-card turning up again in a hand.
    const Case cases[] = {
        {"the knocker has not drawn",
         "--variant knock --upcard KD --knocker human --human AH 2H 3H 4S 5S 6S 7D 8D 9D 6C "
         "--computer TC TD TS JC JD JS 2C 5C 8C 5D",
         3, "11"},
        {"36 deadwood after the discard",
         "--variant knock --upcard KD --knocker human --human AH 2H 3H 4S 5S 6S 7D 9D JC QH KS "
         "--computer TC TD TS JD JS 2C 8C 5D 3D 4C",
         3, "knock limit 10"},
        {"Straight Gin allows no knock",
         "--variant straight --upcard KD --knocker human --human AH 2H 3H 4S 5S 6S 7D 8D 9D AC KC "
         "--computer TC TD TS JC JD JS 2C 5C 8C 5D",
         3, "knock limit 0"},
        {"an ace up-card in Oklahoma allows 1",
         "--variant oklahoma --upcard AD --knocker human --human 2H 3H 4H 4S 5S 6S 7D 8D 9D 2C KC "
         "--computer TC TD TS JC JD JS 3C 5C 8C 5D",
         3, "knock limit 1"},
        {"an unknown card", "--variant knock --upcard KD --knocker human --human AH ZZ", 2, "ZZ"},
        {"a card twice", "--variant knock --upcard KD --knocker human --human AH KD", 2, "KD"},
        {"the other seat short",
         "--variant knock --upcard KD --knocker human --human AH 2H 3H 4S 5S 6S 7D 8D 9D 6C KC "
         "--computer TC",
         2, "--computer"},
        {"an unknown variant", "--variant gin", 2, "gin"},
        {"an unknown option", "--variant knock --fast", 2, "--fast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandRun run = reckon(c.command);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.report.is_null()) << "nothing on the output";
        EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
        // One line break in all: the message is a single line and is ended properly.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

// The command plays the real seats: a card the computer lays off onto the human's run joins the human's
// hand and is shown in that run, and the computer, handed its eleventh card, knocks by itself.
TEST(ReckonCommand, TheRealSeatsTakeTheLayOffAndAskToEnd) {
    const CommandRun human = reckon(
        "--variant knock --upcard QS --knocker human --human 5C 6C 7C 8C 9C KD QD JD 4D 4H 5D "
        "--computer AH QC 2H 4C 7S TS 3S 2S AS KS");
    ASSERT_EQ(human.status, 0) << human.errors;
    EXPECT_EQ(human.report["laid_off"], nlohmann::json({"4C"}));
    // Eleven again: the eleven given, less the discarded 5D, plus the 4C laid off by the computer.
    EXPECT_EQ(human.report["human_hand"].size(), 11u);
    // The order is compared too: the laid-off 4C stands at the low end of the run, not after the
    // cards that were there first.
    EXPECT_EQ(human.report["human_melds"][0], nlohmann::json({"4C", "5C", "6C", "7C", "8C", "9C"}));

    const CommandRun computer = reckon(
        "--variant knock --upcard 8C --knocker computer --human 6D 4S 9H 7C 3D JD TH 7H 5H 6H "
        "--computer JH QH KH 8D 9D TD AS 2S 3S 5S 6S");
    ASSERT_EQ(computer.status, 0) << computer.errors;
    EXPECT_EQ(computer.report["ender"], "computer");
    // Its three runs leave 5S and 6S; giving up the 6S keeps 5 deadwood, within the limit of 10.
    EXPECT_EQ(computer.report["discarded"], "6S") << "its highest-ranked deadwood card";
}
