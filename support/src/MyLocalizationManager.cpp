/*
 * Turns text keys into strings in the chosen language, read from a CSV table whose first row names
 * the languages. Reload fills the dictionary and the language columns, LoadLanguage sets and
 * stores a language and finds its column, and LoadKey reads a cell in that column. The first
 * LoadKey sets off the other two when no language or table is loaded yet. Depending on mMode, the
 * language comes from the preferences, the device or the default. Registered MyLocalization
 * components are translated again when Refresh is called.
 */
#include "support/MyLocalizationManager.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"
#include "support/MyCSV.h"
#include "support/MyLocalization.h"
#include "support/MyUtilities.h"
#include "support/SupportComponents.h"

namespace {

constexpr const char* kClass = "MyLocalizationManager";
constexpr int kUnknown = static_cast<int>(MyLocalizationManager::ELanguage::Unknown);

// Member names by value; 24 has none.
constexpr std::array<const char*, 43> kLanguageNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

}  // namespace

MyLocalizationManager* MyLocalizationManager::Instance() {
    registerSupportComponents();
    return FindOrCreate(false);
}

// None is -1 and has no slot in the table, so it is handled first. Values outside the table give
// an empty string, as 24 does: 14 gives French, 43 gives nothing.
std::string MyLocalizationManager::LanguageName(ELanguage language) {
    const int value = static_cast<int>(language);
    if (value == -1) return "None";
    if (value < 0 || value >= static_cast<int>(kLanguageNames.size())) return "";
    return kLanguageNames[static_cast<size_t>(value)];
}

// Vets raw numbers from the preferences or the device before they are cast to ELanguage. None (-1)
// and Unknown both pass, so callers that need a real language must rule them out themselves.
bool MyLocalizationManager::IsLanguage(int value) {
    return value == -1 || (value >= 0 && value <= kUnknown && value != 24);
}

bool MyLocalizationManager::IsColumnOf(std::string_view columnName, ELanguage language) {
    if (language == ELanguage::Hungarian && columnName == "Hugarian") return true;
    const std::string name = LanguageName(language);
    // A value without a name must not match a blank header cell.
    return !name.empty() && columnName == name;
}

int MyLocalizationManager::storedLanguage() const {
    const platform::Preferences* store = world().preferences();
    return store ? store->getInt(kKeyLanguage, -1) : -1;
}

int MyLocalizationManager::deviceLanguage() const {
    const platform::AppServices* device = world().system<platform::AppServices>();
    return device ? device->systemLanguage() : kUnknown;
}

// Picks a language without storing it. With DEVICE_LANGUAGE_AND_CACHE, a stored 10 gives English
// whatever the device reports. A stored -1 or 24 is passed over, so a device value of 14 then
// gives French, and an Unknown device ends at mDefaultLanguage.
MyLocalizationManager::ELanguage MyLocalizationManager::chooseLanguage() const {
    auto fromDevice = [&] {
        const int device = deviceLanguage();
        return device != kUnknown && device != -1 && IsLanguage(device) ? static_cast<ELanguage>(device)
                                                                        : mDefaultLanguage;
    };
    const int stored = storedLanguage();
    const bool hasStored = stored != -1 && IsLanguage(stored);
    switch (mMode) {
        case EMode::CACHE_ONLY:
            return hasStored ? static_cast<ELanguage>(stored) : mDefaultLanguage;
        case EMode::DEVICE_LANGUAGE_ONLY:
            return fromDevice();
        case EMode::DEVICE_LANGUAGE_AND_CACHE:
            return hasStored ? static_cast<ELanguage>(stored) : fromDevice();
    }
    return mDefaultLanguage;
}

MyLocalizationManager::ELanguage MyLocalizationManager::Language() const {
    return mLanguageType == ELanguage::None ? chooseLanguage() : mLanguageType;
}

// Setting a language here does not move mLanguageIndex; LoadLanguage does that, so call it when
// the texts should switch.
void MyLocalizationManager::Language(ELanguage language) {
    mLanguageType = language;
    if (platform::Preferences* store = world().preferences()) {
        store->setInt(kKeyLanguage, static_cast<int>(language));
        store->save();
    }
}

bool MyLocalizationManager::persistentFile(std::string& path) const {
    // The name is below the data folder: a leading "/" joins it, nothing may climb out.
    std::string_view name = mPathPersistent;
    while (name.starts_with('/'))
        name.remove_prefix(1);
    const std::filesystem::path relative(name);
    // Appending an absolute path would replace the data folder instead of extending it. For
    // example "/lang/a.csv" becomes "lang/a.csv" and passes, while a name with two dots in a row
    // is refused, even "a..b".
    if (name.empty() || name.find("..") != std::string_view::npos || relative.is_absolute() ||
        relative.has_root_name())
        return false;
    path = (MyUtilities::PersistentDataPath() / relative).string();
    return true;
}

// The resource's text, quietly none when it is missing: the caller words the message.
std::optional<std::string> MyLocalizationManager::readResource(const std::string& path) const {
    platform::Resources& resources = world().resources();
    if (!resources.exists(path, platform::Resources::textExtensions())) return std::nullopt;
    return resources.loadText(path);
}

// The header's first cell sits above the keys and is skipped, so "Key,English,French" puts English
// at 0 and French at 1. LoadKey uses the same index on a dictionary row, so rows must be counted
// from the first language too.
void MyLocalizationManager::readTable(const std::string& text) {
    const std::vector<MyCSV::Row> rows = MyCSV::DeserializeByRow(text);
    mDictionary = MyCSV::DeserializeByRowAndRowName(text);
    if (!rows.empty()) mLanguageKeys.assign(rows.front().begin() + 1, rows.front().end());
}

// Empties the table first, so a failed load leaves no old texts behind. A persistent file that is
// refused, absent or unreadable is logged and replaced by the resource at mPathResources.
void MyLocalizationManager::Reload() {
    mDictionary.clear();
    mLanguageKeys.clear();
    std::optional<std::string> text;
    if (mPath == EPath::PERSISTENT) {
        std::string file;
        const bool isInside = persistentFile(file);
        if (isInside && std::filesystem::is_regular_file(file)) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            if (in) text = content.str();
        }
        if (!text) {
            const std::string shown = isInside ? file : mPathPersistent;
            platform::log::error(
                platform::log::message(kClass, "Reload", "Could not find file \"" + shown + "\"."));
            text = readResource(mPathResources);
            if (!text)
                platform::log::error(platform::log::message(
                    kClass, "Reload", "Could not find file \"" + mPathResources + "\" too."));
        }
    } else {
        text = readResource(mPathResources);
        if (!text)
            platform::log::error(
                platform::log::message(kClass, "Reload", "Could not find file \"" + mPathResources + "\"."));
    }
    if (text) readTable(*text);
    // Without an entry here LoadKey would find the list empty and reload, error messages included,
    // on each lookup.
    if (mLanguageKeys.empty()) mLanguageKeys.push_back(LanguageName(mDefaultLanguage));
}

void MyLocalizationManager::LoadLanguage(ELanguage language) {
    Language(language);
    if (mLanguageKeys.empty()) Reload();
    for (size_t i = 0; i < mLanguageKeys.size(); ++i) {
        if (IsColumnOf(mLanguageKeys[i], mLanguageType)) {
            mLanguageIndex = static_cast<int>(i);
            break;
        }
    }
}

// Returns the key itself when there is no cell for it, so a caller still has something to display.
// If no language was set yet, the one picked by Language() is loaded and thereby also saved.
std::string MyLocalizationManager::LoadKey(const std::string& key) {
    if (mLanguageType == ELanguage::None || mLanguageKeys.empty()) LoadLanguage(Language());
    auto row = mDictionary.find(key);
    // A short row has no cell in a later column: that is a missing key too.
    if (row != mDictionary.end() && mLanguageIndex >= 0 &&
        static_cast<size_t>(mLanguageIndex) < row->second.size())
        return row->second[static_cast<size_t>(mLanguageIndex)];
    platform::log::warning(platform::log::message(kClass, "LoadKey", "Key \"" + key + "\" missing or null"));
    return key;
}

void MyLocalizationManager::Register(MyLocalization* localization) {
    if (!localization) return;
    for (const auto& held : mListLocalization)
        if (held == localization) return;
    mListLocalization.emplace_back(localization);
}

void MyLocalizationManager::Unregister(MyLocalization* localization) {
    std::erase_if(mListLocalization, [&](const auto& held) { return held == localization; });
}

void MyLocalizationManager::Refresh() {
    // Runs backwards so that erasing an entry does not shift the ones still to be visited.
    // Inactive objects stay registered but are not translated.
    for (size_t i = mListLocalization.size(); i-- > 0;) {
        MyLocalization* localization = mListLocalization[i].get();
        if (!localization || localization->isDestroying()) {
            mListLocalization.erase(mListLocalization.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (localization->gameObject()->activeInHierarchy()) localization->Translate();
    }
}

// Splits at single spaces and swaps the first prefixed key in each word for its text. With prefix
// "#", the word "#name," loses the prefix, the comma stays outside the key, and "name" is looked
// up. A closing color tag also ends the key. Each word is followed by a space, so the result ends
// with one too.
std::string MyLocalizationManager::LocalizeKeys(const std::string& input, const std::string& prefixLoc) {
    std::string result;
    size_t start = 0;
    while (true) {
        const size_t end = input.find(' ', start);
        std::string word = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t at = prefixLoc.empty() ? std::string::npos : word.find(prefixLoc);
        if (at != std::string::npos) {
            word.erase(at, prefixLoc.size());
            size_t keyEnd = word.find("</color>", at);
            if (keyEnd == std::string::npos) {
                keyEnd = word.size();
                // The size check also keeps back() off an empty word, which is what remains when
                // the word was just the prefix.
                if (keyEnd > at && (word.back() == ',' || word.back() == '.')) --keyEnd;
            }
            const std::string key = word.substr(at, keyEnd - at);
            word.replace(at, key.size(), LoadKey(key));
        }
        result += word;
        result += ' ';
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}
