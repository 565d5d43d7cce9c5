/*
 * Turns the program's words into a CommandLine and builds the usage text. When the first word
 * names a command, that name and the words after it are handed over unread; otherwise the words
 * are read left to right as options, and reading stops at the first error. Rules that join two
 * options are checked after the loop, so the options may come in any order. Failures come back in
 * the error field, so a caller must look at it before using the other fields, which may be partly
 * filled.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>

#include "AnalyzeCommand.h"
#include "AutoplayCommand.h"
#include "ChaosCommand.h"
#include "DecideCommand.h"
#include "Printable.h"
#include "ReckonCommand.h"
#include "ScreenStates.h"

namespace {
// The defaults quoted here are plain text: a change to the initial values in CommandLine.h, or to
// kLongestSeconds, has to be repeated here.
const char* const kUsage =
    "usage: ginrummy [--headless | --screenshot FILE [--screen NAME] [--after S]] [--size WxH]\n"
    "                [--seconds S] [--seed N] [--data-dir DIR] [--assets DIR]...\n"
    "  (no option)    show the game in a window\n"
    "  --headless     run the engine without a window\n"
    "  --screenshot FILE  draw what a player would see offscreen (no display needed) into a PNG, then exit\n"
    "  --screen NAME  screenshot: the state to draw, reached by playing the real screens as a person would\n"
    "                 (default game; the names are listed below)\n"
    "  --after S      screenshot: once there, S more seconds of frames (the game playing on) (default 0)\n"
    "  --size WxH     the window's or the screenshot's size in pixels (default 1280x720)\n"
    "  --seconds S    headless: simulate S seconds of frames, then exit; window: close after S seconds\n"
    "                 (times are at most 30 days)\n"
    "  --seed N       seed the game's random generator (the same seed deals the same cards)\n"
    "  --verbose      also write the game's info lines to the terminal (default: warnings and errors)\n"
    "  --data-dir DIR keep the preference store in DIR (default: $XDG_DATA_HOME/ginrummy)\n"
    "  --assets DIR   read the game's data from DIR alone; give it more than once for several folders,\n"
    "                 looked up in the order given (the authored data, then the generated art). Without\n"
    "                 it: ../share/ginrummy from the program's folder, else assets/ beside the program,\n"
    "                 else, for a program run from its build tree, the sources' assets and the build's art\n";

const char* const kCommands[] = {"analyze", "reckon", "decide", "autoplay", "chaos"};

bool isCommand(const std::string& word) {
    for (const char* command : kCommands)
        if (word == command) return true;
    return false;
}

// True only when the whole text is the number: "12px" fails because from_chars stops before the p.
// It has already written 12 to out by then, so callers pass a local and copy it only on success.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// "WIDTHxHEIGHT", each side 1 to 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    int w = 0, h = 0;
    // A second x fails here: "1280x720x2" leaves "720x2" as the height, which is not all number.
    // An empty side fails too.
    if (!parseNumber(text.substr(0, cross), w) || !parseNumber(text.substr(cross + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

// A time in seconds, finite and from 0 to 30 days (longer ones would run for ever or wrap the frame count);
// the error names the option and the word.
std::string parseSeconds(const std::string& option, const std::string& text, double& seconds) {
    double value = 0;
    // from_chars reads "inf" and "nan" as numbers, so they need their own check.
    if (!parseNumber(text, value) || !std::isfinite(value) || value < 0)
        return option + " needs a number of seconds, not \"" + printable(text) + "\"";
    if (value > kLongestSeconds)
        return option + " takes at most 30 days (2592000 seconds), not \"" + printable(text) + "\"";
    seconds = value;
    return "";
}
}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    if (!arguments.empty() && isCommand(arguments.front())) {
        result.command = arguments.front();
        result.commandArguments.assign(arguments.begin() + 1, arguments.end());
        return result;
    }
    // --after and --screen have defaults, so their fields alone cannot tell whether the option was
    // given.
    bool afterGiven = false;
    bool screenGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves i on to the value, so the loop does not read it again as an option. The next word
        // is taken whatever it looks like, even with leading dashes. At the end of the words it
        // sets the error and returns nullptr, which callers must test before they touch the text.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            result.help = true;
        } else if (argument == "--headless") {
            result.headless = true;
        } else if (argument == "--verbose") {
            result.verbose = true;
        } else if (argument == "--seed") {
            const std::string* text = value();
            std::uint64_t seed = 0;
            // Reading into an unsigned type makes "-1" fail here, as does a number that needs more
            // than 64 bits.
            if (text && !parseNumber(*text, seed))
                result.error = "--seed needs a whole number, not \"" + printable(*text) + "\"";
            if (text && result.error.empty()) result.seed = seed;
        } else if (argument == "--seconds") {
            // parseSeconds returns "" on success, which can be assigned because the loop never
            // goes on with an error set. With no value it is not called, so the message from
            // value() stays.
            if (const std::string* text = value())
                result.error = parseSeconds(argument, *text, result.seconds);
        } else if (argument == "--screenshot") {
            if (const std::string* text = value()) result.screenshot = *text;
        } else if (argument == "--after") {
            if (const std::string* text = value()) result.error = parseSeconds(argument, *text, result.after);
            afterGiven = true;
        } else if (argument == "--screen") {
            if (const std::string* text = value()) result.screen = *text;
            screenGiven = true;
        } else if (argument == "--size") {
            const std::string* text = value();
            if (text && !parseSize(*text, result.width, result.height))
                result.error = "--size needs WIDTHxHEIGHT in pixels, not \"" + printable(*text) + "\"";
        } else if (argument == "--data-dir") {
            if (const std::string* text = value()) result.dataDir = *text;
        } else if (argument == "--assets") {
            if (const std::string* text = value()) result.assetsDirs.emplace_back(*text);
        } else if (argument.starts_with("--")) {
            // Reached only by words that matched no option above; a single dash, as in "-v", falls
            // through to the stray words below.
            result.error = "unknown option " + printable(argument);
        } else if (isCommand(argument)) {
            result.error = "the command \"" + argument + "\" comes first, before any option";
        } else {
            // A stray word is most often a mistyped command: starting the game instead would hide it.
            result.error = "unexpected word \"" + printable(argument) + "\"";
        }
        if (!result.error.empty()) break;
    }
    if (result.error.empty() && result.screenshot && result.headless)
        result.error = "--screenshot draws a picture and cannot be --headless";
    if (result.error.empty() && afterGiven && !result.screenshot) result.error = "--after needs --screenshot";
    if (result.error.empty() && screenGiven && !result.screenshot)
        result.error = "--screen needs --screenshot";
    if (result.error.empty() && result.screenshot && !findScreenState(result.screen))
        result.error =
            "no screen named \"" + printable(result.screen) + "\" (there is: " + screenStateNames() + ")";
    return result;
}

const std::string& usageText() {
    // Built on the first call and kept, so the returned reference stays good until the program
    // ends.
    static const std::string text = [] {
        std::string screens = "  screens for --screen:\n";
        // A name must be at most 10 characters, since the padding is an unsigned 10 minus its
        // length: "game" gets 6 spaces.
        for (const ScreenState& state : screenStates())
            screens += "    " + std::string(state.name) +
                       std::string(10 - std::string(state.name).size(), ' ') + state.shows + "\n";
        return std::string(kUsage) + screens + kAnalyzeUsage + kReckonUsage + kDecideUsage + kAutoplayUsage +
               kChaosUsage;
    }();
    return text;
}
