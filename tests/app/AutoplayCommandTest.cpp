// The autoplay: whole matches played through the real screens from the boot, as a person would, with the
// game's invariants checked throughout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "AutoplayChecks.h"
#include "AutoplayCommand.h"
#include "BaseGameRule.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"

namespace {
// Keeps the raw output beside the parsed lines, so a refused command can be checked for printing
// nothing at all.
struct AutoplayRun {
    int status;
    std::vector<nlohmann::json> lines;
    std::string output;
    std::string errors;
};

// Runs the command in this process over the authored data, followed by the generated art where the
// build has it.
AutoplayRun autoplay(const std::vector<std::string>& arguments) {
    std::vector<std::filesystem::path> roots{GINRUMMY_ASSETS_DIR};
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    roots.emplace_back(GINRUMMY_GENERATED_ASSETS_DIR);
#endif
    std::ostringstream out, errors;
    const int status = runAutoplayCommand(arguments, roots, out, errors);
    AutoplayRun run{status, {}, out.str(), errors.str()};
    std::istringstream lines(run.output);
    // Only lines opening with a brace are parsed, so plain text among the output is passed over.
    // Malformed JSON throws and fails the calling test.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') run.lines.push_back(nlohmann::json::parse(line));
    return run;
}

// Each match line against the round lines printed before it.
void expectMatchesAddUp(const AutoplayRun& run, const char* variant) {
    // Collects the round lines of the match in progress; its match line comes after them and
    // empties the list.
    std::vector<nlohmann::json> rounds;
    int matches = 0;
    int lastGold = -1;
    for (const nlohmann::json& line : run.lines) {
        // The key tells the kinds of line apart: "round" marks a round line, "matches" the closing
        // summary, and what remains is a match line. A match line carries "rounds", which is a
        // different key and does not count as "round".
        if (line.contains("round")) {
            // The counter goes up only at the match line, so rounds printed ahead of it belong to
            // the number after the current one: the first match's rounds say 1 while matches is
            // still 0.
            EXPECT_EQ(line["match"], matches + 1);
            EXPECT_EQ(line["round"], static_cast<int>(rounds.size()) + 1);
            EXPECT_EQ(line["variant"], variant);
            rounds.push_back(line);
            continue;
        }
        if (line.contains("matches")) {
            EXPECT_EQ(line["matches"], matches);
            break;
        }
        ++matches;
        SCOPED_TRACE("match " + std::to_string(matches));
        // A fatal assertion leaves only this helper, not the test that called it. It also guards
        // the back() calls below.
        ASSERT_FALSE(rounds.empty());
        EXPECT_EQ(line["variant"], variant);
        EXPECT_EQ(line["rounds"], rounds.size());
        // The totals in a round line run on through the match, so the last round's totals are the
        // match's points and nothing is summed here.
        EXPECT_EQ(line["human_points"], rounds.back()["human_total"]);
        EXPECT_EQ(line["computer_points"], rounds.back()["computer_total"]);
        EXPECT_EQ(line["winner"], line["human_points"] > line["computer_points"] ? "human" : "computer");
        // Looking up a kind that never occurred inserts it with a count of 0, so a match without,
        // say, an undercut is compared with 0.
        std::map<std::string, int> kinds;
        for (const nlohmann::json& round : rounds)
            ++kinds[round["kind"].get<std::string>()];
        EXPECT_EQ(line["knocks"], kinds["Knock"]);
        EXPECT_EQ(line["gins"], kinds["Gin"]);
        EXPECT_EQ(line["big_gins"], kinds["Big Gin"]);
        EXPECT_EQ(line["undercuts"], kinds["Undercut"]);
        EXPECT_EQ(line["draws"], kinds["Tie"]);
        // A won match pays the stake back twice, a lost one keeps it; the next starts where this ended.
        EXPECT_NE(line["gold_after"], line["gold_before"]);
        EXPECT_EQ(line["gold_after"] > line["gold_before"], line["winner"] == "human");
        // Until the first match has been seen lastGold is -1 and there is nothing to compare. From
        // then on the balance must carry over unchanged, so this helper does not suit a run that
        // collects bonuses or videos between matches.
        if (lastGold >= 0) {
            EXPECT_EQ(line["gold_before"], lastGold);
        }
        lastGold = line["gold_after"];
        rounds.clear();
    }
    // Every match line clears the list, so anything still in it is a round whose match was never
    // reported.
    EXPECT_TRUE(rounds.empty()) << "round lines after the last match line";
}
}  // namespace

TEST(AutoplayCommand, EachVariantIsPlayedWithTheInvariantsHoldingAndTheRoundsAddUpToTheMatch) {
    for (const char* variant : {"knock", "straight", "big", "oklahoma"}) {
        SCOPED_TRACE(variant);
        AutoplayRun run =
            autoplay({"--matches", "1", "--variant", variant, "--seed", "11", "--json", "--rounds"});
        ASSERT_EQ(run.status, 0) << run.errors;
        ASSERT_FALSE(run.lines.empty());
        // The summary is the last JSON line printed, after the match it sums up.
        const nlohmann::json& summary = run.lines.back();
        EXPECT_EQ(summary["matches"], 1);
        EXPECT_GT(summary["simulated_seconds"].get<double>(), 0);
        EXPECT_GT(summary["peak_rss_kb"].get<long>(), 0);
        EXPECT_GT(summary["rss_at_end_kb"].get<long>(), 0);
        // The figure is null, not 0, when the run is too short to reach its fiftieth round.
        EXPECT_TRUE(summary["rss_after_50_rounds_kb"].is_null()) << "one match is fewer than 50 rounds";
        expectMatchesAddUp(run, variant);
    }
}

TEST(AutoplayCommand, TheSameSeedPlaysTheSameMatchesAndAnotherSeedOthers) {
    const std::vector<std::string> args = {"--matches", "2", "--seed", "7", "--json", "--rounds"};
    AutoplayRun first = autoplay(args);
    AutoplayRun second = autoplay(args);
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(second.status, 0) << second.errors;
    // No --variant is given, so this also fixes knock as the default.
    expectMatchesAddUp(first, "knock");
    ASSERT_EQ(first.lines.size(), second.lines.size());
    // Stops one short of the end, because the last line is the summary and is compared key by key
    // below.
    for (size_t i = 0; i + 1 < first.lines.size(); ++i)
        EXPECT_EQ(first.lines[i], second.lines[i]) << "line " << i + 1;
    // The summary's wall time and memory are the machine's; its simulated seconds are the game's.
    for (const char* key : {"matches", "human_wins", "rounds", "simulated_seconds"})
        EXPECT_EQ(first.lines.back()[key], second.lines.back()[key]) << key;
    AutoplayRun other = autoplay({"--matches", "2", "--seed", "8", "--json", "--rounds"});
    ASSERT_EQ(other.status, 0) << other.errors;
    EXPECT_NE(other.lines, first.lines);
}

TEST(AutoplayCommand, AStakeOnTheSliderIsPlayedAndTheBonusThenVideosCoverALostBalance) {
    // Two lost matches at the room's highest stake empty the balance. The bonus is ready on the first
    // visit (300); while it counts down again, rewarded videos (100 each) make up the rest of the 500.
    AutoplayRun run = autoplay({"--matches", "3", "--stake", "500", "--seed", "4", "--json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Three match lines and the summary; without --rounds no round lines come between them, so the
    // index is the match number less one.
    ASSERT_EQ(run.lines.size(), 4u);
    // Each match moves the balance by 500, so two losses down to 0 mean the run began with 1000.
    // The third match then needs a full 500 collected first: 300 + 100 + 100, hence one bonus and
    // two videos. The seed is chosen for these two losses; a change to the play or the shuffling
    // may call for another one.
    EXPECT_EQ(run.lines[1]["gold_after"], 0);
    EXPECT_EQ(run.lines[2]["gold_before"], 500);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::abs(run.lines[i]["gold_after"].get<int>() - run.lines[i]["gold_before"].get<int>()),
                  500);
    const nlohmann::json& summary = run.lines[3];
    EXPECT_EQ(summary["bonuses"], 1);
    EXPECT_EQ(summary["videos"], 2);
    EXPECT_LT(summary["simulated_seconds"].get<double>(), 3600) << "no hour waited out for a second bonus";
}

// Without videos (the advertising settings turn them off), the run waits out the bonus's hour instead.
TEST(AutoplayCommand, WithoutVideosTheClockIsMovedOnToTheNextBonus) {
    // The run gets a data folder of its own, since the advertising settings are read from there.
    // The process id keeps parallel runs apart.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ginrummy-novideo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the game boots.
    std::ofstream(data / "ads.json") << R"({"disabled": true})";
    AutoplayRun run =
        autoplay({"--matches", "3", "--stake", "500", "--seed", "4", "--json", "--data-dir", data.string()});
    // Removed before the first assertion, because a failed ASSERT returns at once and would leave
    // the folder behind.
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 4u);
    // One bonus of 300 falls short of 500 and the second brings 600, which is 100 more than the
    // stake. The first is ready at once and the second only after the hour, so the simulated time
    // must pass 3600 seconds.
    EXPECT_EQ(run.lines[2]["gold_before"], 2 * 300) << "two bonuses cover a stake of 500";
    EXPECT_EQ(run.lines[3]["videos"], 0);
    EXPECT_EQ(run.lines[3]["bonuses"], 2);
    EXPECT_GT(run.lines[3]["simulated_seconds"].get<double>(), 3600);
}

TEST(AutoplayCommand, BadArgumentsExitWithStatusTwoNamingTheWord) {
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    // Each case breaks one rule, and the text looked for is the part of the message that points to
    // it: the refused value in quotes, or the option that is missing, unknown or in conflict.
    for (const Case& c :
         {Case{{}, "--matches is missing"}, Case{{"--matches", "0"}, "\"0\""},
          Case{{"--matches", "two"}, "\"two\""}, Case{{"--matches"}, "--matches needs a value"},
          Case{{"--matches", "1", "--variant", "rummy"}, "\"rummy\" is not a variant"},
          Case{{"--matches", "1", "--stake", "15"}, "\"15\""},
          Case{{"--matches", "1", "--frame-delta", "0"}, "--frame-delta"},
          Case{{"--matches", "1", "--frame-delta", "nan"}, "\"nan\""},
          Case{{"--matches", "1", "--seed", "-1"}, "\"-1\""},
          Case{{"--matches", "1", "--rounds"}, "--rounds needs --json"},
          Case{{"--matches", "1", "--min-rounds", "5"}, "cannot go together"},
          Case{{"--min-rounds", "0"}, "\"0\""}, Case{{"--show-balance"}, "--show-balance needs --data-dir"},
          Case{{"--matches", "1", "--fast"}, "unknown option --fast"},
          Case{{"--matches", "1", "extra"}, "unexpected word \"extra\""}}) {
        AutoplayRun run = autoplay(c.arguments);
        EXPECT_EQ(run.status, 2) << c.named;
        EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
        // Arguments are refused before anything is printed to the output, so a script reading it
        // never gets half a result.
        EXPECT_TRUE(run.output.empty());
    }
}

// The checks themselves name what broke: a score the rules do not give, a balance change nothing paid for.
TEST(AutoplayChecks, AScoreOffTheRulesAndAnUnmatchedBalanceChangeAreNamed) {
    platform::World world;
    world.makeCurrent();
    world.setPreferences(std::make_unique<platform::Preferences>(":memory:"));
    PlayerInfo& profile = *PlayerInfo::Instance();
    // A sound round to start from: the human knocks with 4 against 30, within the limit of 10, and
    // scores 30 - 4 = 26, which is also the running total after a first round. Each case spoils a
    // fresh copy.
    auto knock = [] {
        RoundSummary round;
        round.kind = "Knock";
        round.knockLimit = 10;
        round.ender = RoundSummary::Seat::Human;
        round.winner = RoundSummary::Seat::Human;
        round.humanDeadwood = 4;
        round.computerDeadwood = 30;
        round.points = 26;
        round.humanTotal = 26;
        return round;
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*spoil)(RoundSummary&);
        const char* named;  // "" when the round is sound
    };
    for (const Case& c : {
             Case{"sound", [](RoundSummary&) {}, ""},
             Case{"points", [](RoundSummary& r) { r.points = r.humanTotal = 30; }, "scored 30 points"},
             Case{"limit",
                  [](RoundSummary& r) {
                      // The score is adjusted along with the deadwood, 30 - 12 = 18, so the knock
                      // above the limit of 10 is the only thing wrong.
                      r.humanDeadwood = 12;
                      r.points = r.humanTotal = 18;
                  },
                  "above the limit"},
             Case{"winner", [](RoundSummary& r) { r.winner = RoundSummary::Seat::Computer; }, "wrong seat"},
             Case{"totals", [](RoundSummary& r) { r.humanTotal = 20; }, "do not add up"},
             Case{"gin bonus",
                  [](RoundSummary& r) {
                      // The points do include the gin bonus, but the round's own bonus figure
                      // stays at 0, and that mismatch is what must be named.
                      r.kind = "Gin";
                      r.humanDeadwood = 0;
                      r.points = r.humanTotal = 30 + BaseGameRule::kGinBonus;
                  },
                  "a bonus of 0"},
             Case{"straight", [](RoundSummary& r) { r.variant = GameType::STRAIGHT_GIN; }, "by gin only"},
         }) {
        SCOPED_TRACE(c.what);
        // New checks for each case, so a fault named in one cannot show up in the next, and the
        // running totals start again from nothing.
        AutoplayChecks checks(profile);
        RoundSummary round = knock();
        c.spoil(round);
        checks.checkRound(round, nullptr);
        // An empty name marks the sound round, which must leave broken() empty; without it, checks
        // that complain about everything would pass.
        if (*c.named)
            EXPECT_NE(checks.broken().find(c.named), std::string::npos) << checks.broken();
        else
            EXPECT_EQ(checks.broken(), "");
    }
    // These checks are made before the coins are added, so the 50 counts as a change they have to
    // account for. A stake allows only -100, and the message must give both the expected and the
    // actual amount.
    AutoplayChecks checks(profile);
    profile.addCoin(50);
    checks.checkFrame(nullptr);
    checks.expectGold({-100}, "a stake");
    EXPECT_NE(checks.broken().find("a stake should change it by -100, it changed by +50"), std::string::npos)
        << checks.broken();
}
