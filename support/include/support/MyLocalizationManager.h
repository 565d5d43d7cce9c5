#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "support/MyVesselSingleton.h"

class MyLocalization;

// Translates text keys into the current language from a table with one row per key and one column per
// language, read from a comma-separated text. The header (the first line) names the columns by the
// language names below; it is kept apart from the key map, which is sorted and has no first row.
//
// The language is chosen once from the stored preference and the device language, and kept in the
// preference store under "MyLocalization". The table is loaded lazily and kept until the next Reload.
class MyLocalizationManager : public platform::Component, public MyVesselSingleton<MyLocalizationManager> {
  public:
    enum class EPath { RESOURCES = 0, PERSISTENT = 1 };
    enum class EMode { CACHE_ONLY = 0, DEVICE_LANGUAGE_ONLY = 1, DEVICE_LANGUAGE_AND_CACHE = 2 };
    // Numbered as the device reports languages; nothing has 24 (Latvian).
    enum class ELanguage : int {
        None = -1,
        Afrikaans = 0,
        Arabic = 1,
        Basque = 2,
        Belarusian = 3,
        Bulgarian = 4,
        Catalan = 5,
        Chinese = 6,
        Czech = 7,
        Danish = 8,
        Dutch = 9,
        English = 10,
        Estonian = 11,
        Faroese = 12,
        Finnish = 13,
        French = 14,
        German = 15,
        Greek = 16,
        Hebrew = 17,
        Hugarian = 18,
        Hungarian = 18,
        Icelandic = 19,
        Indonesian = 20,
        Italian = 21,
        Japanese = 22,
        Korean = 23,
        Lithuanian = 25,
        Norwegian = 26,
        Polish = 27,
        Portuguese = 28,
        Romanian = 29,
        Russian = 30,
        SerboCroatian = 31,
        Slovak = 32,
        Slovenian = 33,
        Spanish = 34,
        Swedish = 35,
        Thai = 36,
        Turkish = 37,
        Ukrainian = 38,
        Vietnamese = 39,
        ChineseSimplified = 40,
        ChineseTraditional = 41,
        Unknown = 42,
    };

    static constexpr const char* kKeyLanguage = "MyLocalization";

    static MyLocalizationManager* Instance();

    // The member name of a language ("French"; 18 reads "Hungarian"), "" for a value with no member.
    static std::string LanguageName(ELanguage language);
    static bool IsLanguage(int value);
    // Whether a column header names the language; both spellings of 18 serve it.
    static bool IsColumnOf(std::string_view columnName, ELanguage language);

    // Read: the current language, chosen by the mode while none is. Write: kept, stored and saved at once.
    ELanguage Language() const;
    void Language(ELanguage language);

    void Reload();
    void LoadLanguage(ELanguage language);
    // The key's text in the current column; a key without a row or without a cell in that column is
    // returned as itself, with a warning.
    std::string LoadKey(const std::string& key);
    void Register(MyLocalization* localization);
    void Unregister(MyLocalization* localization);
    // Translates the registered texts again (after a change of language), last first, dropping the gone.
    void Refresh();
    // Each word holding the prefix has the key after it replaced by its translation; the key ends at a
    // following "</color>", or before a trailing "," or ".". Every word is written with one space after.
    std::string LocalizeKeys(const std::string& input, const std::string& prefixLoc = "[loc]");

    // The table's language names, from its header.
    const std::vector<std::string>& LanguageKeys() const { return mLanguageKeys; }
    int LanguageIndex() const { return mLanguageIndex; }

    // Set these before the first use.
    std::string mPathPersistent = "/localization.csv";
    std::string mPathResources = "Configs/localization";
    EPath mPath = EPath::RESOURCES;
    EMode mMode = EMode::DEVICE_LANGUAGE_AND_CACHE;
    ELanguage mDefaultLanguage = ELanguage::Vietnamese;

  private:
    ELanguage chooseLanguage() const;
    int storedLanguage() const;
    int deviceLanguage() const;
    // The persistent table's file, when the name stays inside the data folder.
    bool persistentFile(std::string& path) const;
    std::optional<std::string> readResource(const std::string& path) const;
    void readTable(const std::string& text);

    ELanguage mLanguageType = ELanguage::None;
    std::vector<std::string> mLanguageKeys;
    int mLanguageIndex = 0;
    std::map<std::string, std::vector<std::string>> mDictionary;
    std::vector<platform::Ref<MyLocalization>> mListLocalization;
};
