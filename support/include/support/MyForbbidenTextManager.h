#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finds and masks forbidden words from the word list "Configs/fobbiden_word" (the name is spelled so),
// every cell of the comma-separated list being one word. The list is loaded at first use; a missing
// list is reported and tried again at the next use. Empty cells are no words.
//
// Ignoring case compares the characters' lower-case forms one code point for one, so the cut always
// falls on the original text's characters, whatever byte length a lower-case form has.
class MyForbbidenTextManager {
  public:
    enum class EFormat { CSV = 0 };
    static constexpr EFormat FORMAT = EFormat::CSV;
    static constexpr const char* kPath = "Configs/fobbiden_word";

    static void LoadData();
    // The loaded words, or none while the list is not loaded.
    static const std::optional<std::vector<std::string>>& ForbiddenTexts() { return mForbiddenTexts; }
    // Forgets the list (the next use loads it again).
    static void Unload() { mForbiddenTexts.reset(); }

    // True when a word of the list occurs in the text; a text of spaces only is forbidden too, an
    // empty one is not.
    static bool ExistForbiddenWord(std::string_view text, bool isNormalizeWhitespaces = true,
                                   bool isIgnoreCase = true);
    // Every occurrence of every listed word masked: each of its characters becomes charReplace, its
    // spaces stay.
    static std::string ReplaceForbiddenWords(std::string_view text, bool isTrim = true,
                                             bool isNormalizeWhitespaces = true, bool isIgnoreCase = true,
                                             std::string_view charReplace = "*");

  private:
    static bool ensureLoaded();

    static inline std::optional<std::vector<std::string>> mForbiddenTexts;
};
