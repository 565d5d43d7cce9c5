/*
 * Maps a locale name to a language number. The environment lookup supplies a raw name, and the
 * parser cuts it down to a lowercase language code, looks that up in a table and, for Chinese
 * alone, reads the rest of the name to pick a script variant.
 */
#include "platform/services/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace platform {

namespace {
std::string lower(std::string_view text) {
    std::string result(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

int languageNumber(const std::string& code) {
    // Several codes may share a number: "he" and "iw" both give 17.
    static const std::map<std::string, int, std::less<>> numbers = {
        {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"cs", 7},
        {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15},
        {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21},
        {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"nn", 26}, {"pl", 27},
        {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sh", 31}, {"sr", 31}, {"hr", 31}, {"bs", 31}, {"sk", 32},
        {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
    };
    auto it = numbers.find(code);
    return it == numbers.end() ? kUnknownLanguage : it->second;
}

constexpr int kChinese = 6;
constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;
}  // namespace

int languageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 tags ("zh-Hant-TW") use dashes.
    size_t end = locale.find_first_of(".@");
    std::string name = lower(locale.substr(0, end));
    std::replace(name.begin(), name.end(), '-', '_');
    size_t split = name.find('_');
    std::string code = name.substr(0, split);
    // This turns away names that are no language code, such as "C" with one letter or "POSIX" with
    // five.
    if (code.size() < 2 || code.size() > 3 ||
        !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c); }))
        return kUnknownLanguage;
    int number = languageNumber(code);
    if (number != kChinese || split == std::string::npos) return number;
    // Underscores at both ends let the searches match whole subtags only: "zh-Hant-TW" leaves
    // "_hant_tw_", which contains "_hant_" and yields 41.
    std::string rest = "_" + name.substr(split + 1) + "_";
    if (rest.find("_hant_") != std::string::npos || rest.find("_tw_") != std::string::npos ||
        rest.find("_hk_") != std::string::npos || rest.find("_mo_") != std::string::npos)
        return kChineseTraditional;
    if (rest.find("_hans_") != std::string::npos || rest.find("_cn_") != std::string::npos ||
        rest.find("_sg_") != std::string::npos)
        return kChineseSimplified;
    return kChinese;
}

std::string localeFromEnvironment() {
    // Earlier variables take precedence, and one set to an empty string is passed over as if
    // unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

}  // namespace platform
