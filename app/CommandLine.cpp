#include "CommandLine.h"

#include <charconv>

namespace {
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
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
    return result;
}
