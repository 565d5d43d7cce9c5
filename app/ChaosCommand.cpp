/*
 * Turns the words after "chaos" into settings for runChaos, times that call and reports its
 * counts. Parsing yields either filled options or one complaint, so nothing boots on bad input.
 * The summary goes to `out`, while complaints, the trace and a broken rule go to `errors`, which
 * keeps `out` parseable. A boot error ends the command before the summary; a broken rule is
 * reported after it, so the counts up to the failure still appear.
 */
#include "ChaosCommand.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "ChaosRun.h"
#include "Printable.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

const char* const kChaosUsage =
    "       ginrummy chaos --inputs N [--seed N] [--data-dir DIR] [--json] [--trace]\n"
    "  chaos          boot the game headless and make N seeded random taps, drags and back-key presses\n"
    "                 over every screen, checking the balance, the cards and the popup overlay after every\n"
    "                 frame; one summary line (--json: a JSON object); a fresh preference store unless\n"
    "                 --data-dir names one; --trace: each input on stderr as it is made\n";

namespace {
// The error text in parseOptions spells this limit out, so the two must change together.
constexpr int kMostInputs = 10000000;

// from_chars stops at the first character it can't use, so the end check makes "12x" fail instead
// of reading as 12. Empty text, a leading space or plus, and an out-of-range number fail too, as
// does "-1" for the unsigned seed.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

struct Options {
    int inputs = 0;
    std::uint64_t seed = 1;
    // Unset means the run gets a scratch folder.
    std::optional<fs::path> dataDir;
    bool json = false;
    bool trace = false;
};

// The options, or the line saying what is wrong.
std::string parseOptions(const std::vector<std::string>& arguments, Options& options) {
    bool inputsGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        const bool takesValue = word == "--inputs" || word == "--seed" || word == "--data-dir";
        if (takesValue && !hasValue) return word + " needs a value";
        // Skips the value before the branches run; `word` still refers to the option. With
        // "--inputs 50 --json", i moves from 0 to 1 here and the loop goes on at "--json".
        if (takesValue) ++i;
        if (word == "--inputs") {
            if (!parseNumber(value, options.inputs) || options.inputs < 1 || options.inputs > kMostInputs)
                return "--inputs needs a whole number from 1 to 10000000, not \"" + printable(value) + "\"";
            inputsGiven = true;
        } else if (word == "--seed") {
            if (!parseNumber(value, options.seed))
                return "--seed needs a whole number, not \"" + printable(value) + "\"";
        } else if (word == "--data-dir") {
            options.dataDir = value;
        } else if (word == "--json") {
            options.json = true;
        } else if (word == "--trace") {
            options.trace = true;
        } else if (word.starts_with("--")) {
            return "unknown option " + printable(word);
        } else {
            return "unexpected word \"" + printable(word) + "\"";
        }
    }
    // Checked only after the loop because the options may come in any order.
    return inputsGiven ? "" : "--inputs is missing";
}

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}
}  // namespace

int runChaosCommand(const std::vector<std::string>& arguments, const std::vector<fs::path>& assetRoots,
                    std::ostream& out, std::ostream& errors) {
    Options options;
    if (std::string why = parseOptions(arguments, options); !why.empty()) {
        errors << "ginrummy chaos: " << why << "\n";
        return 2;
    }
    if (assetRoots.empty()) {
        errors << "ginrummy chaos: found no game data; name it with --assets DIR\n";
        return 1;
    }
    // Lives at function scope because the run saves its preference store there and reads it back,
    // up to its last check.
    std::optional<ScratchFolder> scratch;
    if (!options.dataDir) scratch.emplace("ginrummy-chaos-");
    ChaosOptions chaos;
    chaos.inputs = options.inputs;
    chaos.seed = options.seed;
    chaos.assetRoots = assetRoots;
    // `scratch` is filled exactly when `dataDir` is unset, so one of the two always supplies the
    // path.
    chaos.dataDir = options.dataDir ? *options.dataDir : scratch->path();
    if (options.trace) chaos.trace = &errors;
    const auto wallStart = std::chrono::steady_clock::now();
    const ChaosResult result = runChaos(chaos);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Also reached when the game fails to boot again after a restart in mid-run.
    if (!result.error.empty()) {
        errors << "ginrummy chaos: " << result.error << "\n";
        return 1;
    }
    if (options.json) {
        // The ordered type keeps the keys in the order they are added here; the plain json type
        // would sort them.
        nlohmann::ordered_json line;
        line["inputs"] = result.inputs;
        line["anywhere_taps"] = result.anywhereTaps;
        line["aimed_taps"] = result.aimedTaps;
        line["drags"] = result.drags;
        line["backs"] = result.backs;
        line["waits"] = result.waits;
        line["restarts"] = result.restarts;
        line["balance_changes"] = result.balanceChanges;
        line["screens"] = result.screens;
        // Rounds to milliseconds: 1.23456 becomes 1235 after scaling, then 1.235.
        line["simulated_seconds"] = std::round(result.simulatedSeconds * 1000) / 1000;
        line["wall_seconds"] = std::round(wall * 1000) / 1000;
        out << line.dump() << "\n";
    } else {
        out << result.inputs << " random inputs (" << result.anywhereTaps << " taps anywhere, "
            << result.aimedTaps << " on targets, " << result.drags << " drags, " << result.backs
            << " back keys, " << result.waits << " waits), " << result.restarts << " restarts, "
            << result.balanceChanges << " balance changes, on " << joined(result.screens) << "; "
            << result.simulatedSeconds << " simulated seconds in " << wall << " s of wall time\n";
    }
    if (!result.broken.empty()) {
        errors << "ginrummy chaos: invariant broken: " << result.broken << "\n";
        return 3;
    }
    return 0;
}
