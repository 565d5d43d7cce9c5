#include "CommandLine.h"

#include <charconv>

namespace {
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
    if (!parseNumber(text.substr(0, cross), w) || !parseNumber(text.substr(cross + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}
}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    bool afterGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        } else if (argument == "--seed") {
            const std::string* text = value();
            std::uint64_t seed = 0;
            if (text && !parseNumber(*text, seed))
                result.error = "--seed needs a whole number, not \"" + *text + "\"";
            if (text && result.error.empty()) result.seed = seed;
        } else if (argument == "--seconds") {
            const std::string* text = value();
            double seconds = 0;
            if (text && (!parseNumber(*text, seconds) || seconds < 0))
                result.error = "--seconds needs a number of seconds, not \"" + *text + "\"";
            if (text && result.error.empty()) result.seconds = seconds;
        } else if (argument == "--screenshot") {
            if (const std::string* text = value()) result.screenshot = *text;
        } else if (argument == "--after") {
            const std::string* text = value();
            double seconds = 0;
            if (text && (!parseNumber(*text, seconds) || seconds < 0))
                result.error = "--after needs a number of seconds, not \"" + *text + "\"";
            if (text && result.error.empty()) result.after = seconds;
            afterGiven = true;
        } else if (argument == "--screen") {
            if (const std::string* text = value()) result.screen = *text;
        } else if (argument == "--size") {
            const std::string* text = value();
            if (text && !parseSize(*text, result.width, result.height))
                result.error = "--size needs WIDTHxHEIGHT in pixels, not \"" + *text + "\"";
        } else if (argument == "--data-dir") {
            if (const std::string* text = value()) result.dataDir = *text;
        } else if (argument == "--assets") {
            if (const std::string* text = value()) result.assetsDir = *text;
        } else if (argument.starts_with("--")) {
            result.error = "unknown option " + argument;
        } else {
            result.positional.push_back(argument);
        }
        if (!result.error.empty()) break;
    }
    if (result.error.empty() && result.screenshot && result.headless)
        result.error = "--screenshot draws a picture and cannot be --headless";
    if (result.error.empty() && afterGiven && !result.screenshot) result.error = "--after needs --screenshot";
    return result;
}
