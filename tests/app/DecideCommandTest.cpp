// The decision command: one turn of the real computer's seat through the round controller, as JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "DecideCommand.h"

namespace {
// What one run left behind: the exit status, the parsed standard output and the raw error text.
// The report is a JSON null when nothing was written to the output.
struct CommandRun {
    int status;
    nlohmann::json report;
    std::string errors;
};

// Runs the command inside the test process, with string streams in place of the terminal. The line
// is split at white space alone, without a shell's quoting, so a word can be neither empty nor
// contain a space.
CommandRun decide(const std::string& line) {
    std::vector<std::string> arguments;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        arguments.push_back(word);
    std::vector<std::filesystem::path> roots{GINRUMMY_ASSETS_DIR};
    std::ostringstream out, errors;
    const int status = runDecideCommand(arguments, roots, out, errors);
    // Parsing an empty string would throw, so an empty output becomes null by hand. Output that is
    // not JSON still throws and fails the test.
    nlohmann::json report = out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str());
    return {status, report, errors.str()};
}

// Melds 2H 3H 4H, 5S 5D 5C and 9C TC JC in every hand, and one more card.
constexpr const char* kMelds = "--hand 2H 3H 4H 5S 5D 5C 9C TC JC ";

// One expected turn. An empty action or discard stands for a null in the report, and with an empty
// action the deadwood is not compared.
struct Turn {
    const char* command;
    bool take;
    const char* action;  // "" when the turn stops before a draw
    int deadwood;
    const char* discard;  // "" for none
    const char* why;
};

// Each hand is the nine melded cards and 7S, so the deadwood starts at 7. With 6C taken, leaving
// out 7S gives 6, and the turn knocks. With KS refused and 2C drawn, leaving out 7S gives 2. In
// the Oklahoma rows the up-card sets the limit: AC leaves 1, within 3, and knocks; 3C leaves 3,
// over 2, so 7S is discarded and play goes on.
TEST(DecideCommand, TakesMeldAndLowerCardsAndKnocksAtOnceWithinTheLimit) {
    const Turn turns[] = {
        {"--variant knock --offer KS --draw 2C", false, "knock", 2, "", "the king would be the worst card"},
        {"--variant knock --offer 6C --draw 2C", true, "knock", 6, "", "a six below the worst 7S"},
        {"--variant knock --offer 7D --draw 2C", false, "knock", 2, "", "a seven ties the worst 7S"},
        {"--variant knock --offer 5H", true, "gin", 0, "", "5H joins a meld: gin after 7S"},
        {"--variant straight --offer AC --draw 2C", true, "discard", 1, "7S", "no knocking in straight"},
        {"--variant big --offer KS", false, "", 0, "", "no draw named: the turn stops"},
        {"--variant big --offer AC --draw 2C", true, "discard", 1, "7S", "no knocking in Big Gin"},
        {"--variant oklahoma --upcard 3D --offer AC", true, "knock", 1, "", "1 within the up-card's 3"},
        {"--variant oklahoma --upcard 2D --offer 3C", true, "discard", 3, "7S", "3 over the up-card's 2"},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.why);
        CommandRun run = decide(std::string(kMelds) + "7S " + turn.command);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.report["take"], turn.take);
        // The turn stopped before a draw, so the hand must still have its ten cards, without the
        // offered one.
        if (std::string(turn.action).empty()) {
            EXPECT_TRUE(run.report["action"].is_null());
            EXPECT_EQ(run.report["hand"].size(), 10u);
            continue;
        }
        EXPECT_EQ(run.report["action"], turn.action);
        EXPECT_EQ(run.report["deadwood"], turn.deadwood);
        // A knock or gin reports all eleven cards and names no discard, although its deadwood is
        // counted with the worst card left out.
        if (std::string(turn.discard).empty()) {
            EXPECT_TRUE(run.report["discard"].is_null());
            EXPECT_EQ(run.report["hand"].size(), 11u);
        } else {
            EXPECT_EQ(run.report["discard"], turn.discard);
            EXPECT_EQ(run.report["hand"].size(), 10u);
            // Ten cards alone would not show that the right one left the hand.
            for (const auto& card : run.report["hand"])
                EXPECT_NE(card, turn.discard);
        }
    }
}

// Each line has a single fault: nine cards, a card twice, a word that is no card, an offer already
// held, an unknown variant, and Oklahoma without the up-card that sets its limit.
TEST(DecideCommand, BadInputNamesTheWordAndExitsTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--variant knock --hand 2H 3H 4H 5S 5D 5C 9C TC JC --offer KD", "9 cards"},
        {"--variant knock --hand 2H 3H 4H 5S 5D 5C 9C TC JC 2H --offer KD", "\"2H\""},
        {"--variant knock --hand 2H 3H 4H 5S 5D 5C 9C TC JC XX --offer KD", "\"XX\""},
        {"--variant knock --hand 2H 3H 4H 5S 5D 5C 9C TC JC 7S --offer 7S", "\"7S\""},
        {"--variant poker --hand 2H 3H 4H 5S 5D 5C 9C TC JC 7S --offer KD", "\"poker\""},
        {"--variant oklahoma --hand 2H 3H 4H 5S 5D 5C 9C TC JC 7S --offer KD", "--upcard"},
    };
    for (const auto& [command, word] : cases) {
        SCOPED_TRACE(command);
        CommandRun run = decide(command);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.report.is_null());
        // Looks only for the offending word, so the rest of the message may be reworded; the count
        // below keeps it to one line.
        EXPECT_NE(run.errors.find(word), std::string::npos) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1);
    }
}
}  // namespace
