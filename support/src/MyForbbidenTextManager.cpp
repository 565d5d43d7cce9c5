/*
 * Finds and masks words from a CSV list in a text. The list is loaded on first use and kept. Texts
 * and words are turned into code points, lower-cased when case is ignored, and compared by
 * character index, so that a match can be traced back to the original bytes. Matching is by plain
 * substring, so a listed word is also found inside a longer one.
 */
#include "support/MyForbbidenTextManager.h"

#include <algorithm>

#include "Utf8.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "support/MyCSV.h"
#include "support/MyUtilities.h"

namespace {

// A text as its characters (pieces of the original) and the code points they are compared by.
struct Letters {
    // Entry i of both vectors stands for the same character. The pieces point into the source
    // text, which must outlive them.
    std::vector<std::string_view> pieces;
    std::vector<char32_t> folded;
};

Letters letters(std::string_view text, bool isIgnoreCase) {
    Letters result;
    result.pieces = utf8::characters(text);
    result.folded.reserve(result.pieces.size());
    for (std::string_view piece : result.pieces) {
        const char32_t codePoint = utf8::decode(piece);
        // A malformed byte is compared by itself, so it matches only the same byte.
        result.folded.push_back(codePoint == 0xFFFD && piece != "\xEF\xBF\xBD"
                                    ? 0x110000 + static_cast<unsigned char>(piece[0])
                                    : (isIgnoreCase ? utf8::toLower(codePoint) : codePoint));
    }
    return result;
}

// Where the word first occurs in text[from, to), as a character index; npos when it does not.
size_t find(const std::vector<char32_t>& text, size_t from, size_t to, const std::vector<char32_t>& word) {
    // std::search would find an empty word at once. The subtraction is unsigned, so from must not
    // exceed to.
    if (word.empty() || to - from < word.size()) return std::string::npos;
    auto begin = text.begin() + static_cast<std::ptrdiff_t>(from);
    auto end = text.begin() + static_cast<std::ptrdiff_t>(to);
    auto at = std::search(begin, end, word.begin(), word.end());
    // The index counts from the start of the whole text, not from the start of the range.
    return at == end ? std::string::npos : static_cast<size_t>(at - text.begin());
}

std::string_view trim(std::string_view text) {
    auto pieces = utf8::characters(text);
    size_t first = 0;
    size_t last = pieces.size();
    while (first < last && utf8::isWhitespace(utf8::decode(pieces[first])))
        ++first;
    while (last > first && utf8::isWhitespace(utf8::decode(pieces[last - 1])))
        --last;
    // With nothing left, pieces[first] below could lie past the end.
    if (first == last) return {};
    // The result is a view into the caller's text, from the first kept character to the end of the
    // last.
    const char* begin = pieces[first].data();
    const char* end = pieces[last - 1].data() + pieces[last - 1].size();
    return std::string_view(begin, static_cast<size_t>(end - begin));
}

std::vector<std::vector<char32_t>> foldedWords(const std::vector<std::string>& words, bool isIgnoreCase) {
    std::vector<std::vector<char32_t>> folded;
    for (const std::string& word : words)
        folded.push_back(letters(word, isIgnoreCase).folded);
    return folded;
}

}  // namespace

void MyForbbidenTextManager::LoadData() {
    platform::World* world = platform::World::current();
    platform::Resources* resources = world ? &world->resources() : nullptr;
    if (!resources || !resources->exists(kPath, platform::Resources::textExtensions())) {
        platform::log::error(platform::log::message("MyForbbidenTextManager", "LoadData",
                                                    std::string("Could not find file \"") + kPath + "\"."));
        return;
    }
    const std::optional<std::string> text = resources->loadText(kPath);
    // Leaves the list unset, so the next call that needs it tries to load again. A file without
    // words does count as loaded.
    if (!text) return;
    std::vector<std::string> words = MyCSV::DeserializeByCell(*text);
    // An empty cell (a blank line, a trailing comma) would be found in every text.
    std::erase_if(words, [](const std::string& word) { return word.empty(); });
    mForbiddenTexts = std::move(words);
}

bool MyForbbidenTextManager::ensureLoaded() {
    if (!mForbiddenTexts) LoadData();
    return mForbiddenTexts.has_value();
}

bool MyForbbidenTextManager::ExistForbiddenWord(std::string_view text, bool isNormalizeWhitespaces,
                                                bool isIgnoreCase) {
    if (!ensureLoaded() || text.empty()) return false;
    // A text of nothing but whitespace that begins with a space is reported as forbidden, whatever
    // the list holds.
    if (text.front() == ' ' && trim(text).empty()) return true;
    const std::string normalized =
        isNormalizeWhitespaces ? MyUtilities::NormalizeWhitespaces(text) : std::string(text);
    // The letters point into normalized, which is why it is a named string that lives as long as
    // they do.
    const Letters letter = letters(normalized, isIgnoreCase);
    for (const std::vector<char32_t>& word : foldedWords(*mForbiddenTexts, isIgnoreCase))
        if (find(letter.folded, 0, letter.folded.size(), word) != std::string::npos) return true;
    return false;
}

std::string MyForbbidenTextManager::ReplaceForbiddenWords(std::string_view text, bool isTrim,
                                                          bool isNormalizeWhitespaces, bool isIgnoreCase,
                                                          std::string_view charReplace) {
    // Without a list the text comes back unchanged, not even trimmed.
    if (!ensureLoaded()) return std::string(text);
    std::string working(isTrim ? trim(text) : text);
    if (isNormalizeWhitespaces) working = MyUtilities::NormalizeWhitespaces(working);
    // From here on working must not change, since the letters point into it.
    const Letters letter = letters(working, isIgnoreCase);
    const std::vector<std::vector<char32_t>> words = foldedWords(*mForbiddenTexts, isIgnoreCase);

    // The parts left and right of each masked word are masked the same way in turn; a stack of parts
    // to mask and of finished masks keeps the output in order without recursing once per occurrence.
    struct Part {
        size_t from, to;
        bool isMask;  // a finished mask of [from, to)
    };
    std::vector<Part> pending{{0, letter.pieces.size(), false}};
    std::string result;
    while (!pending.empty()) {
        const Part part = pending.back();
        pending.pop_back();
        if (part.isMask) {
            // Each masked character becomes one whole charReplace, but spaces stay: with "*", a
            // listed "bad word" turns into "*** ****".
            for (size_t i = part.from; i < part.to; ++i)
                result += letter.folded[i] == ' ' ? std::string_view(" ") : charReplace;
            continue;
        }
        size_t at = std::string::npos;
        size_t length = 0;
        // The order of the list decides, not the position in the text. With "b" listed before
        // "abc", the text "abc" becomes "a*c", because "b" is masked first and the parts "a" and
        // "c" are then searched alone.
        for (const std::vector<char32_t>& word : words) {
            at = find(letter.folded, part.from, part.to, word);
            if (at != std::string::npos) {
                length = word.size();
                break;
            }
        }
        if (at == std::string::npos) {
            for (size_t i = part.from; i < part.to; ++i)
                result += letter.pieces[i];
            continue;
        }
        // Pushed from right to left, because the stack hands back the last part first and the
        // output has to be written from left to right.
        pending.push_back({at + length, part.to, false});
        pending.push_back({at, at + length, true});
        pending.push_back({part.from, at, false});
    }
    return result;
}
