#pragma once

#include <string>
#include <string_view>

namespace platform {

// Device languages are numbered the way phones report them; the game's language list uses the same
// numbers (English 10, French 14, Vietnamese 39, ...). 24 is Latvian, which the game has no name for.
constexpr int kUnknownLanguage = 42;

// The language of a POSIX locale name: "fr_FR.UTF-8" is French (14), "zh_TW" traditional Chinese (41),
// "pt-BR" Portuguese (28). "C", "POSIX", "" and languages without a number give 42.
int languageFromLocale(std::string_view locale);

// The locale that decides the language of messages: LC_ALL, else LC_MESSAGES, else LANG ("" if none).
std::string localeFromEnvironment();

}  // namespace platform
