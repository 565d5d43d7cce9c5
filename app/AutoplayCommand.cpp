/*
 * Boots the game without a screen and plays whole matches through its menus and table, as a person
 * would, while AutoplayChecks watches. The command parses its options, boots, and hands over to
 * Autoplay, whose run() repeats playMatch: reach the menu, gather enough gold, start a match, play
 * to its result, settle the gold and leave. Waiting goes through playTo, which checks the game on
 * each poll and stops at the first broken rule. The exit status is 0 on success, 2 for bad
 * options, 3 for a broken rule, and otherwise 1 or the status the boot gave.
 */
#include "AutoplayCommand.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "AutoplayChecks.h"
#include "BaseGameRule.h"
#include "Boot.h"
#include "FreeGold.h"
#include "GameScene.h"
#include "HumanPolicy.h"
#include "MyTrellisManager.h"
#include "Printable.h"
#include "RoundSummaryJson.h"
#include "ScratchFolder.h"
#include "ScreenStates.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/AdClient.h"
#include "profile/PlayerInfo.h"
#include "services/AdvertisingManager.h"

namespace fs = std::filesystem;

const char* const kAutoplayUsage =
    "       ginrummy autoplay --matches N [--variant knock|straight|big|oklahoma] [--stake GOLD] [--seed N]\n"
    "                         [--data-dir DIR] [--json] [--rounds] [--frame-delta S] [--journal FILE]\n"
    "       ginrummy autoplay --min-rounds N [...]: plays on, match after match, until N rounds are done\n"
    "       ginrummy autoplay --data-dir DIR --show-balance: prints the stored balance, plays nothing\n"
    "  autoplay       boot the game headless and play N matches through the real screens as a person "
    "would,\n"
    "                 checking the game's invariants; a line per match and a summary (--json: JSON "
    "objects,\n"
    "                 --rounds: each round too); the preference store is a fresh one unless --data-dir "
    "names it;\n"
    "                 --journal: a line before and after each write of the balance to the store\n";

namespace {
constexpr int kMostMatches = 100000;
// Bonuses claimed in a row before the run gives up on ever covering the stake.
constexpr int kMostBonusesInARow = 1000;
// The resident size is taken after this many rounds, when the caches have filled, and again at the end.
constexpr int kRoundsBeforeMemory = 50;
// The result panels slide in over a third of a second.
constexpr double kPanelSettles = 0.5;

// A `minRounds` of 0 means it was not given, and run() tests it to choose between counting rounds
// and counting matches.
struct Options {
    int matches = 0;
    int minRounds = 0;  // --min-rounds: matches until this many rounds, in place of --matches
    GameType variant = GameType::KNOCK_GIN;
    int stake = 0;  // 0: the lowest the setup offers
    std::optional<std::uint64_t> seed;
    std::optional<fs::path> dataDir;
    bool json = false;
    bool rounds = false;
    double frameDelta = 1.0 / 60;
    std::optional<fs::path> journal;
    bool showBalance = false;
};

// The whole text must be the number: "12x" stops short of the end and is refused, and so are an
// empty text, a leading plus or space, and a value too large for the type.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The options, or the line saying what is wrong.
std::string parseOptions(const std::vector<std::string>& arguments, Options& options) {
    bool matchesGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Read ahead before it is known whether the word takes a value; the index moves on only
        // for those that do. The next word is taken as it stands, even with dashes: `--journal
        // --json` names a journal file "--json" and does not turn JSON on.
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        auto quoted = [&] { return "\"" + printable(value) + "\""; };
        const bool takesValue = word == "--matches" || word == "--variant" || word == "--stake" ||
                                word == "--seed" || word == "--data-dir" || word == "--frame-delta" ||
                                word == "--min-rounds" || word == "--journal";
        if (takesValue && !hasValue) return word + " needs a value";
        if (takesValue) ++i;
        if (word == "--matches") {
            if (!parseNumber(value, options.matches) || options.matches < 1 || options.matches > kMostMatches)
                return "--matches needs a whole number from 1 to 100000, not " + quoted();
            matchesGiven = true;
        } else if (word == "--min-rounds") {
            if (!parseNumber(value, options.minRounds) || options.minRounds < 1 ||
                options.minRounds > kMostMatches)
                return "--min-rounds needs a whole number from 1 to 100000, not " + quoted();
        } else if (word == "--journal") {
            options.journal = value;
        } else if (word == "--show-balance") {
            options.showBalance = true;
        } else if (word == "--variant") {
            bool known = false;
            for (GameType type :
                 {GameType::KNOCK_GIN, GameType::STRAIGHT_GIN, GameType::BIG_GIN, GameType::OKLAHOMA})
                if (value == RoundSummary::variantName(type)) {
                    options.variant = type;
                    known = true;
                }
            if (!known) return quoted() + " is not a variant (knock, straight, big or oklahoma)";
        } else if (word == "--stake") {
            if (!parseNumber(value, options.stake) || options.stake < 10 || options.stake % 10 != 0)
                return "--stake needs gold in tens (10, 20, ...), not " + quoted();
        } else if (word == "--seed") {
            std::uint64_t seed = 0;
            if (!parseNumber(value, seed)) return "--seed needs a whole number, not " + quoted();
            options.seed = seed;
        } else if (word == "--data-dir") {
            options.dataDir = value;
        } else if (word == "--frame-delta") {
            double delta = 0;
            // The parser accepts "inf" and "nan" as numbers, and a NaN would pass both range
            // tests, so finiteness is asked for separately.
            if (!parseNumber(value, delta) || !std::isfinite(delta) || delta <= 0 || delta > 1)
                return "--frame-delta needs seconds above 0 and at most 1, not " + quoted();
            options.frameDelta = delta;
        } else if (word == "--json") {
            options.json = true;
        } else if (word == "--rounds") {
            options.rounds = true;
        } else if (word.starts_with("--")) {
            return "unknown option " + printable(word);
        } else {
            return "unexpected word \"" + printable(word) + "\"";
        }
    }
    // Answered before the tests on matches and rounds, because showing the balance plays nothing
    // and needs only the folder.
    if (options.showBalance) return options.dataDir ? "" : "--show-balance needs --data-dir";
    if (matchesGiven && options.minRounds) return "--matches and --min-rounds cannot go together";
    if (!matchesGiven && !options.minRounds) return "--matches is missing";
    if (options.rounds && !options.json) return "--rounds needs --json";
    return "";
}

// The resident set now, in kilobytes; 0 where the system does not say.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two numbers are the total and the resident size, both in pages. With pages of 4096
    // bytes, 2000 resident pages give 8000 KB.
    if (!(statm >> pages >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Each write of the balance to the store, as "writing N" before it and "written N" once the file holds
// it, each line on its way to the file before the game goes on: a crash test compares the store it
// finds with the journal's last line.
class BalanceJournal {
  public:
    // When the file cannot be opened no observer is set and isOpen() tells the caller. Otherwise
    // the observer holds `this`, so the journal cannot be copied and has to be destroyed while the
    // store still exists.
    BalanceJournal(const fs::path& file, platform::Preferences& store) : mStore(store) {
        mFile = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        if (mFile < 0) return;
        store.setWriteObserver([this](std::string_view key, std::string_view value, bool written) {
            if (key != PlayerInfo::kKeyCoin) return;
            const std::string line =
                std::string(written ? "written " : "writing ") + std::string(value) + "\n";
            // One write call per line: a line is in the file whole or not at all when the process dies.
            [[maybe_unused]] ssize_t wrote = ::write(mFile, line.data(), line.size());
        });
    }
    // The observer goes first: a balance written after the close would be sent to a descriptor
    // that is no longer this file's.
    ~BalanceJournal() {
        mStore.setWriteObserver(nullptr);
        if (mFile >= 0) ::close(mFile);
    }
    BalanceJournal(const BalanceJournal&) = delete;
    BalanceJournal& operator=(const BalanceJournal&) = delete;
    bool isOpen() const { return mFile >= 0; }

  private:
    platform::Preferences& mStore;
    int mFile = -1;
};

// The highest resident size the process has reached, where residentKb() gives the size at the
// moment of asking.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

// Strict on purpose: the menu must be in its update state, be the next scene as well as the
// current one, and have no popup over it, since callers go on to tap its buttons.
bool menuShown() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    MyTrellisScene* scene = manager ? manager->CurrentScene() : nullptr;
    return scene && scene->ID() == ESceneID::MenuScene && scene->State() == EBaseState::Update &&
           manager->NextScene() == scene && !manager->TopmostPopup();
}

// Popups are let through here, unlike in menuShown(), so one opening over the table does not hold
// up the wait for it.
bool tableShown() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    MyTrellisScene* scene = manager ? manager->CurrentScene() : nullptr;
    return scene && scene->ID() == ESceneID::GameScene && scene->State() == EBaseState::Update &&
           manager->NextScene() == scene;
}

// ", the game screen showing, under the popup DialogRating": for a message about where the run stuck.
std::string whatIsShown() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    MyTrellisScene* scene = manager ? manager->CurrentScene() : nullptr;
    std::string text = scene && scene->Object() ? ", " + scene->Object()->name() + " showing" : "";
    if (MyTrellisPopup* popup = manager ? manager->TopmostPopup() : nullptr)
        text += popup->Object() ? ", under the popup " + popup->Object()->name() : ", under a popup";
    if (platform::World* world = platform::World::current(); world && world->findActive("HouseAd"))
        text += ", a house ad open";
    return text;
}

struct MatchTally {
    int rounds = 0, knocks = 0, gins = 0, bigGins = 0, undercuts = 0, draws = 0;
    // Kinds are matched by their text, the same words checkRound() accepts, so for rounds that
    // pass the checks the five counts add up to `rounds`.
    void count(const RoundSummary& round) {
        ++rounds;
        if (round.kind == "Knock") ++knocks;
        if (round.kind == "Gin") ++gins;
        if (round.kind == "Big Gin") ++bigGins;
        if (round.kind == "Undercut") ++undercuts;
        if (round.kind == "Tie") ++draws;
    }
};

// Plays the matches and adds up the figures for the summary. The order of the members matters,
// because they are initialised as declared: the driver before the policy that uses it, both before
// the run that refers to them, and the profile before its checks. The game must be booted first,
// since the checks read the balance on construction.
class Autoplay {
  public:
    Autoplay(const Options& options, platform::World& world, std::ostream& out)
        : mOptions(options),
          mWorld(world),
          mOut(out),
          mDriver(world, static_cast<float>(options.frameDelta)),
          mPolicy(mDriver),
          mRun{world, mDriver, mPolicy},
          mProfile(*PlayerInfo::Instance()),
          mChecks(mProfile) {}

    // 0, or the exit status after `error` says what went wrong.
    int run(std::string& error);

  private:
    // Runs frames, playing on as a person would, until `done` or a broken rule.
    bool playTo(const std::function<bool()>& done, bool continueRounds) {
        // The frame check runs before `done`, so when a caller waits for the balance to change,
        // that change is already in the pending list by the time expectGold() is called. A broken
        // rule also ends the wait, yet makes the result false; callers therefore set `error` only
        // when broken() is empty, to keep the two kinds of failure apart.
        return playUntil(
                   mRun,
                   [&] {
                       mChecks.checkFrame(tableRule());
                       return !mChecks.broken().empty() || done();
                   },
                   continueRounds) &&
               mChecks.broken().empty();
    }
    bool coverStake(int stake, std::string& error);
    bool watchVideo(std::string& error);
    bool playMatch(int number, std::string& error);

    const Options& mOptions;
    platform::World& mWorld;
    std::ostream& mOut;
    platform::headless::Driver mDriver;
    HumanPolicy mPolicy;
    ScreenStateRun mRun;
    PlayerInfo& mProfile;
    AutoplayChecks mChecks;
    double mClockJumps = 0;  // seconds the clock was moved on to make the bonus due
    int mHumanWins = 0;
    int mRounds = 0;
    int mBonuses = 0;
    int mVideos = 0;
    long mResidentAfterWarmUp = 0;  // kilobytes, once kRoundsBeforeMemory rounds are done
};

// The video a person watches for gold while the bonus counts down: the menu's free-gold button, the video
// (the house ad) closed once it can be, and the reward flying to the balance. False, with nothing said,
// when no video is loaded; false after `error` when one was shown and its gold never came.
bool Autoplay::watchVideo(std::string& error) {
    auto video = AdvertisingManager::rewardBasedVideo();
    auto* client = mWorld.system<platform::AdClient>();
    if (!video || !video->isLoaded() || !client) return false;
    const int reward = static_cast<int>(client->settings().rewardAmount);  // the menu truncates it too
    // Half a second of the world's time, not of real time, has to pass with frames running, so
    // that moving panels come to rest before a tap.
    const double settled = mWorld.time().time + kPanelSettles;
    if (!playTo([&] { return menuShown() && mWorld.time().time >= settled; }, false)) {
        if (mChecks.broken().empty()) error = "the main menu never came back before a video" + whatIsShown();
        return false;
    }
    const int before = mProfile.Coin();
    if (!mDriver.tap("MenuScene/btnFreeCoins")) return false;
    // The house ad is closed by the play loop once its close control shows; the reward then flies in.
    if (!playTo(
            [&] { return mProfile.Coin() != before || (reward == 0 && menuShown() && !video->isShowing()); },
            false)) {
        if (mChecks.broken().empty())
            error = "the video's reward, watched with the balance at " + std::to_string(before) +
                    ", never arrived" + whatIsShown();
        return false;
    }
    // A reward of 0 leaves the balance alone: the wait above then ends when the menu is back, and
    // no change at all is expected.
    mChecks.expectGold(reward ? std::vector<int>{reward} : std::vector<int>{}, "a rewarded video");
    ++mVideos;
    return mChecks.broken().empty();
}

// Until the balance covers the stake: claims the timed bonus when it is due, else watches a rewarded video
// when one is loaded, else moves the clock on to when the bonus is due and claims it.
bool Autoplay::coverStake(int stake, std::string& error) {
    // The counter also goes up when a video was watched, since `continue` runs the loop's
    // increment; the limit therefore covers videos and bonuses together and ends a run whose
    // balance never reaches the stake.
    for (int claimed = 0; mProfile.Coin() < stake; ++claimed) {
        if (claimed == kMostBonusesInARow) {
            error = "the balance " + std::to_string(mProfile.Coin()) + " stays below the stake " +
                    std::to_string(stake) + " after " + std::to_string(claimed) + " bonuses";
            return false;
        }
        if (mProfile.TimeCountDownBonus() > 0) {
            if (watchVideo(error)) continue;
            // False from watchVideo() with no error and no broken rule means there was no video to
            // be had, so the bonus is tried next; otherwise the run stops here.
            if (!error.empty() || !mChecks.broken().empty()) return false;
        }
        // The countdown is read again because frames may have passed since the first look. With
        // 300 seconds left the wall clock jumps 300 seconds, the jump is remembered for the
        // summary, and one frame lets the game notice.
        if (const int wait = mProfile.TimeCountDownBonus(); wait > 0) {
            mWorld.wallClock().advance(std::chrono::seconds(wait));
            mClockJumps += wait;
            mDriver.step();
        }
        const int before = mProfile.Coin();
        // Whatever the last claim opened over the menu closes first.
        const double settled = mWorld.time().time + kPanelSettles;
        if (!playTo([&] { return menuShown() && mWorld.time().time >= settled; }, false)) {
            if (mChecks.broken().empty())
                error = "the main menu never came back after a bonus" + whatIsShown();
            return false;
        }
        if (!mDriver.tap("MenuScene/pnlNotice")) {
            error = "the balance " + std::to_string(before) + " cannot cover the stake " +
                    std::to_string(stake) + " and the menu's bonus could not be tapped";
            return false;
        }
        // The gold flies to the balance display before it counts.
        if (!playTo([&] { return mProfile.Coin() != before; }, false)) {
            if (mChecks.broken().empty())
                error =
                    "the bonus, claimed with the balance at " + std::to_string(before) + ", never arrived";
            return false;
        }
        // Claiming the expected gold at once empties the pending list, so the match that follows
        // starts with nothing outstanding.
        mChecks.expectGold({FreeGold::kBonusGold}, "the bonus");
        ++mBonuses;
    }
    return true;
}

bool Autoplay::playMatch(int number, std::string& error) {
    if (!playTo(menuShown, false)) {
        if (mChecks.broken().empty()) error = "the main menu never came" + whatIsShown();
        return false;
    }
    // The pooled cards and the human's seat subscribe once, on the table's first showing: from then on
    // every visit to the table leaves the lists as it found them.
    if (number > 1) mChecks.checkCallbacks("the game screen");
    const int lowest = mProfile.getMinBet(mProfile.Level());
    // The larger of the two is covered. With a lowest bet of 10, an asked stake of 50 needs 50,
    // and a stake of 0, meaning none was asked for, needs 10.
    if (!coverStake(std::max(lowest, mOptions.stake), error)) return false;
    const int goldBefore = mProfile.Coin();
    if (!playFromMenu(mDriver, mOptions.variant, error, mOptions.stake)) return false;
    // The table takes over from the menu before the deal starts.
    if (!playTo(tableShown, false)) {
        if (mChecks.broken().empty()) error = "the card table never came";
        return false;
    }
    if (!reachTableAfterDeal(mRun, error)) return false;
    BaseGameRule* rule = tableRule();
    if (!rule) {
        error = "the card table has no round controller";
        return false;
    }
    // Taken from the profile, not from the options, because the option may be 0 while the pay-out
    // is checked against the bet really placed.
    const int stake = mProfile.PlayerInGameCoinBet;
    std::vector<RoundSummary> rounds;
    platform::Ref<BaseGameRule> held(rule);
    // The handler writes to a local vector, so it has to be removed before this method returns;
    // there is no return between here and the removal below.
    platform::SubscriptionToken token =
        rule->OnRoundScored.add([&](const RoundSummary& round) { rounds.push_back(round); });
    MatchTally tally;
    size_t checked = 0;
    const int target = mProfile.MatchPoint();
    // Polled again and again, so it also does the work of checking new rounds. `checked` lives
    // outside it, which means each round is checked and counted once, against the one before it,
    // or against nothing for the first.
    auto matchOver = [&] {
        for (; checked < rounds.size(); ++checked) {
            mChecks.checkRound(rounds[checked], checked ? &rounds[checked - 1] : nullptr);
            tally.count(rounds[checked]);
        }
        MyTrellisManager* manager = MyTrellisManager::FindInstance();
        // A total at the target is not enough: the result panel must be up with its Menu button
        // ready to tap and no popup above it, because the button is what comes next.
        return !rounds.empty() &&
               (rounds.back().humanTotal >= target || rounds.back().computerTotal >= target) &&
               mDriver.isActive("GameScene/pnlWinLose") && mDriver.canTap("GameScene/pnlWinLose/btnQuit") &&
               manager && !manager->TopmostPopup();
    };
    const bool over = playTo(matchOver, true);
    // The controller may have gone while the match was played, so it is reached through the
    // reference and tested.
    if (BaseGameRule* still = held.get()) still->OnRoundScored.remove(token);
    if (!over) {
        if (mChecks.broken().empty()) error = "match " + std::to_string(number) + " never ended";
        return false;
    }
    const RoundSummary& last = rounds.back();
    const bool humanWon = last.humanTotal >= target;
    // The stake left the balance after coverStake() and has been pending since. For a stake of 50
    // a won match must show -50 and then +100, a net gain of 50, and a lost match only -50.
    mChecks.expectGold(humanWon ? std::vector<int>{-stake, 2 * stake} : std::vector<int>{-stake},
                       humanWon ? "a stake and a won match's pay-out" : "a stake on a lost match");
    if (!mChecks.broken().empty()) return false;
    // Menu, back to the main menu, once the panel has slid in: a touch on a moving button misses it.
    const double settled = mWorld.time().time + kPanelSettles;
    if (!playTo([&] { return mWorld.time().time >= settled; }, false)) return false;
    if (!mDriver.tap("GameScene/pnlWinLose/btnQuit")) {
        error = "the match result's Menu button could not be tapped";
        return false;
    }
    // A win adds 1 and a loss 0.
    mHumanWins += humanWon;
    mRounds += tally.rounds;
    // Taken once, at the end of the first match that brings the count to 50 or more: with 47
    // rounds after one match and 53 after the next, it is measured at 53.
    if (!mResidentAfterWarmUp && mRounds >= kRoundsBeforeMemory) mResidentAfterWarmUp = residentKb();

    if (mOptions.rounds)
        for (const RoundSummary& round : rounds) {
            nlohmann::ordered_json line;
            line["match"] = number;
            // The round's place in the vector, found from its address, plus one. It works only
            // while the loop variable is a reference into `rounds`; a copy would have an unrelated
            // address.
            line["round"] = &round - rounds.data() + 1;
            writeRoundSummary(line, round, true);
            mOut << line.dump() << "\n";
        }
    const char* variant = RoundSummary::variantName(mOptions.variant);
    const char* winner = humanWon ? "human" : "computer";
    if (mOptions.json) {
        nlohmann::ordered_json line;
        line["variant"] = variant;
        line["rounds"] = tally.rounds;
        line["winner"] = winner;
        line["human_points"] = last.humanTotal;
        line["computer_points"] = last.computerTotal;
        line["knocks"] = tally.knocks;
        line["gins"] = tally.gins;
        line["big_gins"] = tally.bigGins;
        line["undercuts"] = tally.undercuts;
        line["draws"] = tally.draws;
        line["gold_before"] = goldBefore;
        line["gold_after"] = mProfile.Coin();
        line["level"] = mProfile.Level();
        mOut << line.dump() << "\n";
    } else {
        mOut << "match " << number << ": " << variant << ", " << tally.rounds << " rounds, " << winner
             << " wins " << last.humanTotal << "-" << last.computerTotal << ", gold " << goldBefore << " -> "
             << mProfile.Coin() << ", level " << mProfile.Level() << "\n";
    }
    return true;
}

int Autoplay::run(std::string& error) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double simulatedStart = mWorld.time().time;
    int matches = 0;
    // The round count is looked at between matches only, so a run asked for 10 rounds that has 8
    // plays another whole match and may end well above 10.
    while (mOptions.minRounds ? mRounds < mOptions.minRounds : matches < mOptions.matches) {
        if (!playMatch(++matches, error)) break;
    }
    // The last match has only tapped its Menu button, so the way back to the menu is finished here
    // and the last visit to the table gets its callback check. After a single match this is the
    // first such call and just records the sizes.
    if (mChecks.broken().empty() && error.empty()) {
        if (!playTo(menuShown, false) && mChecks.broken().empty()) error = "the main menu never came back";
        mChecks.checkCallbacks("the game screen");
    }
    // A broken rule is looked at first and replaces any other message, as playTo() gives up on one
    // without filling in `error`.
    if (!mChecks.broken().empty()) {
        error = "invariant broken: " + mChecks.broken();
        return 3;
    }
    if (!error.empty()) return 1;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Adds the bonus waits that were jumped over to the time the frames took, so the figure covers
    // the countdowns too.
    const double simulated = mWorld.time().time - simulatedStart + mClockJumps;
    // Guards against dividing by a wall time of zero.
    const double perSecond = wall > 0 ? mRounds / wall : 0;
    if (mOptions.json) {
        nlohmann::ordered_json line;
        line["matches"] = matches;
        line["human_wins"] = mHumanWins;
        line["rounds"] = mRounds;
        line["simulated_seconds"] = std::round(simulated * 1000) / 1000;
        line["wall_seconds"] = std::round(wall * 1000) / 1000;
        line["rounds_per_second"] = std::round(perSecond * 100) / 100;
        line["peak_rss_kb"] = peakResidentKb();
        line["bonuses"] = mBonuses;
        line["videos"] = mVideos;
        // Printed as null when the run ended before the size was taken, so that a reader does not
        // take it for a size of 0.
        line["rss_after_50_rounds_kb"] =
            mResidentAfterWarmUp ? nlohmann::json(mResidentAfterWarmUp) : nlohmann::json();
        line["rss_at_end_kb"] = residentKb();
        mOut << line.dump() << "\n";
    } else {
        mOut << matches << " matches, " << mHumanWins << " won by the human, " << mRounds << " rounds in "
             << simulated << " simulated seconds (" << wall << " s of wall time, " << perSecond
             << " rounds a second), peak resident size " << peakResidentKb() << " KB\n";
    }
    return 0;
}
}  // namespace

int runAutoplayCommand(const std::vector<std::string>& arguments, const std::vector<fs::path>& assetRoots,
                       std::ostream& out, std::ostream& errors) {
    Options options;
    if (std::string why = parseOptions(arguments, options); !why.empty()) {
        errors << "ginrummy autoplay: " << why << "\n";
        return 2;
    }
    if (assetRoots.empty()) {
        errors << "ginrummy autoplay: found no game data; name it with --assets DIR\n";
        return 1;
    }
    // Declared before the boot result, so it is destroyed after the world whose data lies in it.
    std::optional<ScratchFolder> scratch;
    if (!options.dataDir) scratch.emplace("ginrummy-autoplay-");
    BootOptions boot;
    boot.assetRoots = assetRoots;
    // Without --seed the world keeps the seed its options start with.
    if (options.seed) boot.world.seed = *options.seed;
    boot.dataDir = options.dataDir ? *options.dataDir : scratch->path();
    BootResult booted = bootGame(std::move(boot));
    if (!booted.world) {
        errors << "ginrummy autoplay: " << booted.error << "\n";
        // A boot without a world must not end as a success, so a status of 0 is turned into 1.
        return booted.exitStatus ? booted.exitStatus : 1;
    }
    platform::Preferences* store = booted.world->preferences();
    // Leaves before any journal or player is set up, so only the boot and the quit have touched
    // the data folder.
    if (options.showBalance) {
        nlohmann::ordered_json line;
        line["balance"] = PlayerInfo::Instance()->Coin();
        line["store_open"] = store && store->isOpen();
        line["moved_aside"] = store && store->movedAside().has_value();
        out << line.dump() << "\n";
        booted.world->sendApplicationQuit();
        return 0;
    }
    // Declared after the boot result and so destroyed before it, which lets the destructor take
    // its observer off a store that still exists. It is still listening during the last save
    // below.
    std::optional<BalanceJournal> journal;
    if (options.journal && store) {
        journal.emplace(*options.journal, *store);
        if (!journal->isOpen()) {
            errors << "ginrummy autoplay: cannot write the journal \"" << printable(options.journal->string())
                   << "\"\n";
            return 1;
        }
    }
    int status = 0;
    {
        // The block ends the player, with its driver and checks, before the world is told to quit.
        Autoplay autoplay(options, *booted.world, out);
        std::string error;
        status = autoplay.run(error);
        if (status != 0) errors << "ginrummy autoplay: " << error << "\n";
    }
    // Quitting comes before the save, so anything the game stores on its way out is written too.
    // This happens for a failed run as well, and `status` is returned unchanged.
    booted.world->sendApplicationQuit();
    if (store) store->save();
    return status;
}
