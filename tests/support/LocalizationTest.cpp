/*
 * Covers the path from choosing a language to showing a translated label. The manager picks a
 * language from the stored value, the device or a default, loads the matching column of a CSV
 * table and looks keys up in it; LocalizeKeys does the same for marked words inside longer text.
 * The last tests put a MyLocalization component beside a Text widget and follow what is shown
 * through activation, language changes and destruction. Log lines are captured, since a missing
 * key or table is reported there while the caller still gets usable text.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalizationFixture.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "support/MyLocalization.h"

using namespace platform;
using ELanguage = MyLocalizationManager::ELanguage;
using EMode = MyLocalizationManager::EMode;

namespace {

struct Localization : ::testing::Test {
    TempDir folder;
    LogCapture capture;

    // Rebuilds the exact warning text so that tests can compare whole log lines.
    static std::string missingKey(const std::string& key) {
        return "[MyLocalizationManager] LoadKey(): Key \"" + key + "\" missing or null";
    }
};

struct ChoiceCase {
    const char* what;
    EMode mode;
    int stored;  // -1: nothing stored
    int device;
    int chosen;
};

// The mode says which sources are asked: the stored value first, then the device, each skipped
// when it names no language, and Vietnamese when none is left. For example, a stored 99 in
// cache-only mode ends at 39 even though the device reports English.
const ChoiceCase kChoices[] = {
    {"first run takes the device language", EMode::DEVICE_LANGUAGE_AND_CACHE, -1, kFrench, kFrench},
    {"a stored value wins over the device", EMode::DEVICE_LANGUAGE_AND_CACHE, kEnglish, kFrench, kEnglish},
    {"a stored 24 is no language: the device decides", EMode::DEVICE_LANGUAGE_AND_CACHE, 24, kFrench,
     kFrench},
    {"an unknown device falls back to the default", EMode::DEVICE_LANGUAGE_AND_CACHE, -1, 42, kVietnamese},
    {"a device language without a name falls back", EMode::DEVICE_LANGUAGE_AND_CACHE, -1, 24, kVietnamese},
    {"cache only ignores the device", EMode::CACHE_ONLY, -1, kFrench, kVietnamese},
    {"cache only takes the stored value", EMode::CACHE_ONLY, kFrench, kEnglish, kFrench},
    {"cache only ignores a value out of range", EMode::CACHE_ONLY, 99, kEnglish, kVietnamese},
    {"device only ignores the store", EMode::DEVICE_LANGUAGE_ONLY, kEnglish, kFrench, kFrench},
    {"device only falls back for an unknown device", EMode::DEVICE_LANGUAGE_ONLY, kEnglish, 42, kVietnamese},
};

}  // namespace

TEST_F(Localization, LanguageIsChosenByModeStoredValueAndDevice) {
    for (const ChoiceCase& test : kChoices) {
        SCOPED_TRACE(test.what);
        // Each case gets its own folder, or the choice saved by one case would be the stored value
        // of the next.
        TempDir run;
        LocalizationSession session(run.path(), test.device, kEnglishFrench);
        // The stored value and the mode are set before the first question about the language,
        // because that question makes the choice.
        if (test.stored != -1) session.store().setInt("MyLocalization", test.stored);
        session.manager().mMode = test.mode;
        EXPECT_EQ(static_cast<int>(session.manager().Language()), test.chosen);
        // Reading chooses but stores nothing; the first translation keeps the choice.
        EXPECT_EQ(session.store().getInt("MyLocalization", -1), test.stored);
        session.manager().LoadKey("_TEXT_DAY");
        EXPECT_EQ(session.store().getInt("MyLocalization", -1), test.chosen);
    }
}

TEST_F(Localization, FirstRunOnAFrenchDeviceReadsTheFrenchColumnAndKeepsItAfterARestart) {
    {
        LocalizationSession session(folder.path(), kFrench,
                                    "KEY,English,French,Vietnamese\n_TEXT_DAY,day,jour,ngay\n");
        EXPECT_EQ(session.manager().LoadKey("_TEXT_DAY"), "jour");
        EXPECT_EQ(session.store().getInt("MyLocalization"), kFrench);
    }
    // The first session has ended with its block, so only the file in the folder links the two.
    // The device now reports English, which shows that the stored French wins.
    LocalizationSession restarted(folder.path(), kEnglish,
                                  "KEY,English,French,Vietnamese\n_TEXT_DAY,day,jour,ngay\n");
    EXPECT_EQ(restarted.manager().Language(), ELanguage::French);
    EXPECT_EQ(restarted.manager().LoadKey("_TEXT_DAY"), "jour");
}

TEST_F(Localization, SettingTheLanguageSavesItAtOnce) {
    LocalizationSession session(folder.path(), kFrench, kEnglishFrench);
    session.manager().Language(ELanguage::English);
    // A second store reads the file while the session is still running, so the value must already
    // be on disk and not just in memory.
    Preferences other(folder.path() / Preferences::kFileName);
    EXPECT_EQ(other.getInt("MyLocalization"), kEnglish);
}

TEST_F(Localization, LoadKeyReadsTheCurrentColumn) {
    LocalizationSession session(folder.path(), kFrench, kEnglishFrench);
    MyLocalizationManager& manager = session.manager();
    EXPECT_EQ(manager.LoadKey("_TEXT_GREETING"), "Bonjour, joueur");
    // The cell holds a backslash and an n; loading turns the pair into a real line break.
    EXPECT_EQ(manager.LoadKey("_TEXT_LINES"), "un\ndeux");
    // The names come from the heading row in column order, without the leading KEY column.
    EXPECT_EQ(manager.LanguageKeys(), (std::vector<std::string>{"English", "French"}));
    manager.LoadLanguage(ELanguage::English);
    EXPECT_EQ(manager.LoadKey("_TEXT_GREETING"), "Hello, player");
    // A language without a column keeps the column it had.
    manager.LoadLanguage(ELanguage::German);
    EXPECT_EQ(manager.LoadKey("_TEXT_DAY"), "day");
    EXPECT_TRUE(capture.lines(LogLevel::Warning).empty());
}

TEST_F(Localization, MissingRowsAndMissingCellsGiveTheKeyBackWithAWarning) {
    // The _TEXT_DAY row stops after its English cell, so the French column is missing for that row
    // only.
    LocalizationSession session(folder.path(), kFrench,
                                "KEY,English,French\n_TEXT_DAY,day\n_TEXT_HOUR,hour,heure\n");
    MyLocalizationManager& manager = session.manager();
    EXPECT_EQ(manager.LoadKey("_TEXT_HOUR"), "heure");
    EXPECT_EQ(manager.LoadKey("_TEXT_DAY"), "_TEXT_DAY");  // the row has no French cell
    EXPECT_EQ(manager.LoadKey("_TEXT_NONE"), "_TEXT_NONE");
    // Comparing the whole list also shows that the key that was found, _TEXT_HOUR, gave no
    // warning.
    EXPECT_EQ(capture.lines(LogLevel::Warning),
              (std::vector<std::string>{missingKey("_TEXT_DAY"), missingKey("_TEXT_NONE")}));
}

TEST_F(Localization, BothSpellingsOfHungarianHeadItsColumn) {
    for (const char* heading : {"Hungarian", "Hugarian"}) {
        SCOPED_TRACE(heading);
        TempDir run;
        // 18 is the device's number for Hungarian. The table has that column under one spelling at
        // a time, and either must be found.
        LocalizationSession session(run.path(), 18, std::string("KEY,English,") + heading + "\nK,yes,igen\n");
        EXPECT_EQ(session.manager().LoadKey("K"), "igen");
    }
}

TEST_F(Localization, MissingTableLogsAndLeavesEveryKeyAsItself) {
    LocalizationSession session(folder.path(), kFrench, "");
    // The session was given no table, and hiding the resource makes sure none is found by that
    // name.
    session.world.resources().hide("Configs/localization");
    MyLocalizationManager& manager = session.manager();
    EXPECT_EQ(manager.LoadKey("_TEXT_DAY"), "_TEXT_DAY");
    EXPECT_EQ(capture.lines(LogLevel::Error),
              (std::vector<std::string>{
                  "[MyLocalizationManager] Reload(): Could not find file \"Configs/localization\"."}));
    // Without a heading row the list holds just the default language, although the device reports
    // French.
    EXPECT_EQ(manager.LanguageKeys(), (std::vector<std::string>{"Vietnamese"}));
}

TEST_F(Localization, PersistentTableIsReadFromTheDataFolderAndFallsBackToTheResource) {
    LocalizationSession session(folder.path(), kFrench, "KEY,French\nK,ressource\n");
    MyLocalizationManager& manager = session.manager();
    // Set before the first load, so that the first attempt already goes to the data folder.
    manager.mPath = MyLocalizationManager::EPath::PERSISTENT;
    const std::string file = (folder.path() / "localization.csv").string();

    manager.LoadLanguage(ELanguage::French);
    // The file does not exist yet, so the resource is used instead, and the one error names the
    // file that was tried.
    EXPECT_EQ(manager.LoadKey("K"), "ressource");
    EXPECT_EQ(capture.lines(LogLevel::Error),
              (std::vector<std::string>{"[MyLocalizationManager] Reload(): Could not find file \"" + file +
                                        "\"."}));

    folder.write("localization.csv", "KEY,French\nK,fichier\n");
    // Writing the file changes nothing by itself; Reload reads the table again and now prefers the
    // file.
    manager.Reload();
    EXPECT_EQ(manager.LoadKey("K"), "fichier");

    // Drops the error from the first load, so the comparison below sees only this Reload.
    capture.clear();
    session.world.resources().hide("Configs/localization");
    std::filesystem::remove(file);
    manager.Reload();
    // Both sources are tried in order and each failure is logged; the ending "too" marks the
    // second.
    EXPECT_EQ(capture.lines(LogLevel::Error),
              (std::vector<std::string>{
                  "[MyLocalizationManager] Reload(): Could not find file \"" + file + "\".",
                  "[MyLocalizationManager] Reload(): Could not find file \"Configs/localization\" too."}));
}

TEST_F(Localization, PersistentFileNameCannotLeaveTheDataFolder) {
    TempDir outside;
    outside.write("escape.csv", "KEY,French\nK,dehors\n");
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    LocalizationSession session(data, kFrench, "KEY,French\nK,ressource\n");
    MyLocalizationManager& manager = session.manager();
    manager.mPath = MyLocalizationManager::EPath::PERSISTENT;
    for (const std::string& name : {"/../" + outside.path().filename().string() + "/escape.csv",
                                    (outside.path() / "escape.csv").string()}) {
        SCOPED_TRACE(name);
        manager.mPathPersistent = name;
        manager.Reload();
        manager.LoadLanguage(ELanguage::French);
        // This text comes from the resource table; "dehors" would mean that the outside file had
        // been read.
        EXPECT_EQ(manager.LoadKey("K"), "ressource");
    }
}

TEST_F(Localization, LocalizeKeysTranslatesPrefixedWordsAndKeepsTheirPunctuation) {
    LocalizationSession session(folder.path(), kFrench, kEnglishFrench);
    MyLocalizationManager& manager = session.manager();
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        {"[loc]_TEXT_DAY, d", "jour, d "},
        {"every [loc]_TEXT_HOUR.", "every heure. "},
        {"<color=red>[loc]_TEXT_MINUTE</color>!", "<color=red>minute</color>! "},
        {"no keys here", "no keys here "},
        {"a  b", "a  b "},
        {"{loc}_TEXT_DAY", "{loc}_TEXT_DAY "},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.input);
        EXPECT_EQ(manager.LocalizeKeys(test.input), test.output);
    }
    // The prefix is a parameter: the same text that was left alone above is translated once {loc}
    // is named as the marker.
    EXPECT_EQ(manager.LocalizeKeys("{loc}_TEXT_DAY", "{loc}"), "jour ");
}

namespace {

struct LocalizedLabel : Localization {
    // The base fixture is built first, so its folder already exists when the session takes the
    // path.
    LocalizationSession session{folder.path(), kFrench, kEnglishFrench};

    // A label whose authored text is the key; built inactive so that the fields can be set first.
    GameObject* label(const std::string& key, GameObject*& object, MyLocalization*& localization) {
        // The object is switched off before the component is added, so nothing is translated until
        // the test activates it.
        object = session.world.createObject("Label");
        object->setActive(false);
        object->addComponent<Text>()->text = key;
        localization = object->addComponent<MyLocalization>();
        return object;
    }
    static std::string shown(GameObject* object) { return object->getComponent<Text>()->text; }
};

}  // namespace

TEST_F(LocalizedLabel, ShowsTheTranslationWhileActiveAndTheKeyWhileNot) {
    GameObject* object = nullptr;
    MyLocalization* localization = nullptr;
    label("_TEXT_DAY", object, localization);
    // Setting a suffix on an inactive label only stores it; the key stays on show.
    localization->Suffix(":");
    EXPECT_EQ(shown(object), "_TEXT_DAY");
    object->setActive(true);
    // The first activation needs a frame for the component to start. After that, activation
    // translates at once, as the checks below without a step show.
    session.world.step(0.016f);
    EXPECT_EQ(shown(object), "jour:");
    // Deactivation puts the bare key back without the suffix, so the next activation translates
    // the key and not an already translated text.
    object->setActive(false);
    EXPECT_EQ(shown(object), "_TEXT_DAY");
    localization->Prefix("> ");
    object->setActive(true);
    EXPECT_EQ(shown(object), "> jour:");
    // On an active label each setter rewrites the text immediately.
    localization->Prefix("");
    localization->Suffix("");
    EXPECT_EQ(shown(object), "jour");
}

TEST_F(LocalizedLabel, RefreshRetranslatesTheActiveLabelsAfterALanguageChange) {
    GameObject* shownLabel = nullptr;
    GameObject* hiddenLabel = nullptr;
    GameObject* goneLabel = nullptr;
    MyLocalization* localization = nullptr;
    // The same variable receives all three components; the test needs only the objects afterwards.
    label("_TEXT_DAY", shownLabel, localization);
    label("_TEXT_HOUR", hiddenLabel, localization);
    label("_TEXT_MINUTE", goneLabel, localization);
    for (GameObject* object : {shownLabel, hiddenLabel, goneLabel})
        object->setActive(true);
    session.world.step(0.016f);  // started: registered with the manager
    hiddenLabel->setActive(false);
    // The step after this lets the destruction take effect, so Refresh has to cope with a
    // registered label that no longer exists.
    session.world.destroy(goneLabel);
    session.world.step(0.016f);

    session.manager().LoadLanguage(ELanguage::English);
    session.manager().Refresh();
    EXPECT_EQ(shown(shownLabel), "day");
    // Refresh passes over inactive labels. This one catches up when it is activated, because it
    // looks its key up again in the current language.
    EXPECT_EQ(shown(hiddenLabel), "_TEXT_HOUR");
    hiddenLabel->setActive(true);
    EXPECT_EQ(shown(hiddenLabel), "hour");
}

TEST_F(LocalizedLabel, AnObjectWithoutATextWidgetIsLeftAloneAndReportedOnce) {
    GameObject* object = session.world.createObject("Bare");
    object->addComponent<MyLocalization>();
    // Switching off and on again gives the component several chances to complain, yet only one
    // warning may come out.
    object->setActive(false);
    object->setActive(true);
    session.world.step(0.016f);
    const auto warnings = capture.lines(LogLevel::Warning);
    // Stops the test on a wrong count, since front() on an empty list is undefined.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("[MyLocalization]"), std::string::npos);
}
