/*
 * Runs the analyze command in-process with string streams in place of the terminal and compares
 * exit status, output and errors. The first test splits a command line into words, expects status
 * 0 and compares the printed JSON as text, so key order, spacing and card order all count. The
 * other two cover refusals: status 2 and a one-line error naming the refused word, with control
 * characters escaped and long words cut. Hands go in as rank and suit, with T for ten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "AnalyzeCommand.h"

namespace {
struct CommandRun {
    int status;
    std::string out;
    std::string errors;
};

// Output and errors go to separate streams, so a case can require one of them to be empty while
// the other is filled.
CommandRun analyze(std::vector<std::string> arguments) {
    std::ostringstream out, errors;
    int status = runAnalyzeCommand(arguments, out, errors);
    return {status, out.str(), errors.str()};
}

// Splits at whitespace, so an empty string gives no arguments at all rather than one empty word. A
// word that itself holds a line break cannot be passed this way; such cases build the argument
// vector directly.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}
}  // namespace

TEST(AnalyzeCommand, ReportsWhatTheSeatComputesForTheHand) {
    struct Case {
        const char* arguments;
        const char* json;
    };
    // In these cases checkPoint is the sum of the deadwood and checkPointExceptLast the same sum
    // without its dearest card, wherever that card was typed. For AH 2H 3H QS KS AS the deadwood
    // is 10 + 10 + 1 = 21, and 11 once a ten-point card goes. The hand 8D 5H 8C 6H 8H 7H appears
    // three times because plain, --sort and --best each give a different answer for the same
    // cards.
    const Case cases[] = {
        {"8D 5H 8C 6H 8H 7H",
         R"({"checkPoint":16,"checkPointExceptLast":8,"melds":[["5H","6H","7H","8H"]],"deadwood":["8D","8C"]})"},
        {"--sort 5H 8H 8D 8C 6H 7H",
         R"({"checkPoint":0,"checkPointExceptLast":0,"melds":[["5H","6H","7H"],["8D","8C","8H"]],"deadwood":[],)"
         R"("hand":["5H","6H","7H","8D","8C","8H"],"colors":[0,0,0,1,1,1]})"},
        {"AH 2H 3H QS KS AS",
         R"({"checkPoint":21,"checkPointExceptLast":11,"melds":[["AH","2H","3H"]],"deadwood":["QS","KS","AS"]})"},
        {"7H 7D 7C 7S",
         R"({"checkPoint":0,"checkPointExceptLast":0,"melds":[["7H","7D","7C","7S"]],"deadwood":[]})"},
        {"AH 2H 3H 4S 5S 6S 7D 8D 9D KC 2D",
         R"({"checkPoint":12,"checkPointExceptLast":2,"melds":[["AH","2H","3H"],["4S","5S","6S"],["7D","8D","9D"]],)"
         R"("deadwood":["KC","2D"]})"},
        {"--sort 8H 8D 8C 2S 5H 9C 6H QC 7H KD",
         R"({"checkPoint":31,"checkPointExceptLast":21,"melds":[["5H","6H","7H"],["8D","8C","8H"]],)"
         R"("deadwood":["2S","9C","QC","KD"],"hand":["5H","6H","7H","8D","8C","8H","2S","9C","QC","KD"],)"
         R"("colors":[0,0,0,1,1,1,-1,-1,-1,-1]})"},
        {"6H 6D 6C 4H 9S 3H KD 5H --sort",
         R"({"checkPoint":19,"checkPointExceptLast":9,"melds":[["3H","4H","5H"],["6D","6C","6H"]],)"
         R"("deadwood":["9S","KD"],"hand":["3H","4H","5H","6D","6C","6H","9S","KD"],"colors":[0,0,0,1,1,1,-1,-1]})"},
        {"--sort AH 2H 3H",
         R"({"checkPoint":0,"checkPointExceptLast":0,"melds":[["AH","2H","3H"]],"deadwood":[],)"
         R"("hand":["AH","2H","3H"],"colors":[0,-1,-1]})"},
        // Sort takes the run TC JC QC first and is left with 56 after the discard; arranged best the two
        // sets leave 26.
        {"--best TD QC TS QD KD JC 3S TC QS 3H KH",
         R"({"checkPoint":36,"checkPointExceptLast":26,"melds":[["TD","TC","TS"],["QD","QC","QS"]],)"
         R"("deadwood":["3H","3S","JC","KH","KD"],"hand":["TD","TC","TS","QD","QC","QS","3H","3S","JC","KH","KD"],)"
         R"("colors":[0,0,0,1,1,1,-1,-1,-1,-1,-1],"points":26})"},
        // The split Sort never tries; the set's heart stands away from the run it would join.
        {"8D 5H 8C 6H 8H 7H --best",
         R"({"checkPoint":0,"checkPointExceptLast":0,"melds":[["5H","6H","7H"],["8D","8H","8C"]],"deadwood":[],)"
         R"("hand":["5H","6H","7H","8D","8H","8C"],"colors":[0,0,0,1,1,1],"points":0})"},
        {"", R"({"checkPoint":0,"checkPointExceptLast":0,"melds":[],"deadwood":[]})"},
        {"--sort",
         R"({"checkPoint":0,"checkPointExceptLast":0,"melds":[],"deadwood":[],"hand":[],"colors":[]})"},
    };
    for (const Case& c : cases) {
        CommandRun run = analyze(words(c.arguments));
        EXPECT_EQ(run.status, 0) << c.arguments;
        // The added newline makes the JSON exactly one line: a missing line end or a second line
        // fails too.
        EXPECT_EQ(run.out, std::string(c.json) + "\n") << c.arguments;
        EXPECT_EQ(run.errors, "") << c.arguments;
    }
}

TEST(AnalyzeCommand, BadInputNamesTheOffendingWordAndExitsWithTwo) {
    struct Case {
        const char* arguments;
        const char* word;
    };
    // Refused cards are looked for inside quotes, options without them. Ten is written TH, so 10H
    // is no card; the second 5H is a duplicate; QH is the twelfth card, one more than the eleven a
    // hand may hold. The last case refuses --best because --sort came before it.
    const Case cases[] = {
        {"5H ZZ 7H", "\"ZZ\""},  {"5H 10H", "\"10H\""},
        {"5H TD 5H", "\"5H\""},  {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH", "\"QH\""},
        {"--fast 5H", "--fast"}, {"--sort 5H --best", "--best"},
    };
    for (const Case& c : cases) {
        CommandRun run = analyze(words(c.arguments));
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_NE(run.errors.find(c.word), std::string::npos) << run.errors;
        // Only one line may be printed, even when more words are wrong or the hand has further
        // cards too many, as with KH after QH.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

TEST(AnalyzeCommand, ARefusedWordIsShownOnOneLineWithoutTerminalCodes) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The line break and the escape character must come out as visible text, a backslash followed
    // by n or x1b. The word of 122880 letters must be cut to its first 40 and an ellipsis. The
    // whole message is compared, so its wording is fixed here as well.
    const Case cases[] = {
        {{"5H\n\x1b[31mRED"},
         "ginrummy analyze: \"5H\\n\\x1b[31mRED\" is not a card (rank then suit, like 5H, TD or KS)\n"},
        {{std::string(120 * 1024, 'K')},
         "ginrummy analyze: \"" + std::string(40, 'K') +
             "…\" is not a card (rank then suit, like 5H, TD or KS)\n"},
        {{"--\x1b[2J"}, "ginrummy analyze: unknown option --\\x1b[2J\n"},
    };
    for (const Case& c : cases) {
        CommandRun run = analyze(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors, c.error);
    }
}
