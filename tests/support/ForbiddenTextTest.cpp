/*
 * Checks the word filter, which finds listed words in a text or masks them. The list is read from
 * a resource on first use and kept until Unload, so list() unloads before it puts a new text in
 * place. The tests cover overlapping words, white space, empty cells, letter case and a list that
 * cannot be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/World.h"
#include "support/MyForbbidenTextManager.h"

using platform::LogLevel;

namespace {

// The filter over a word list given as text; the list is process-wide, so it is forgotten around
// each test.
struct WordFilter : ::testing::Test {
    platform::World world;
    platform::LogCapture capture;

    void SetUp() override { MyForbbidenTextManager::Unload(); }
    void TearDown() override { MyForbbidenTextManager::Unload(); }
    void list(const std::string& text) {
        MyForbbidenTextManager::Unload();
        world.resources().setOverride("Configs/fobbiden_word", text);
    }
    static std::string mask(const std::string& text) {
        return MyForbbidenTextManager::ReplaceForbiddenWords(text);
    }
    static bool exists(const std::string& text) { return MyForbbidenTextManager::ExistForbiddenWord(text); }
};

}  // namespace

TEST_F(WordFilter, MasksEveryOccurrenceKeepingSpaces) {
    // "bad" is also the start of "bad word". Masking it first would leave "word" readable, so the
    // expected "*** ****" needs the longer entry to be matched before that.
    list("bad word,ugly\nbad\n");
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"bad word here", "*** **** here"},
        {"a bad word, bad and ugly", "a *** ****, *** and ****"},
        {"bad bad bad", "*** *** ***"},
        {"  bad   here  ", "*** here"},  // trimmed, white space runs made single
        {"nothing to hide", "nothing to hide"},
        {"", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(mask(test.text), test.masked);
    }
    // The flags are, in order, trimming, making white space runs single, and ignoring case.
    // Without trimming, the two spaces at each end shrink to one but stay.
    EXPECT_EQ(MyForbbidenTextManager::ReplaceForbiddenWords("  bad  ", false, true, true, "#"), " ### ");
    // The mask text is put in once per character, so four letters give four pairs.
    EXPECT_EQ(MyForbbidenTextManager::ReplaceForbiddenWords("ugly", true, true, true, "<>"), "<><><><>");
}

TEST_F(WordFilter, FindsWordsAndTextsOfSpacesOnly) {
    list("bad word,ugly\n");
    EXPECT_TRUE(exists("so ugly"));
    EXPECT_TRUE(exists("a bad    word"));  // white space normalised before the search
    EXPECT_FALSE(MyForbbidenTextManager::ExistForbiddenWord("a bad    word", false, true));
    // The comma breaks the phrase, and "bad" alone is not in this list.
    EXPECT_FALSE(exists("bad, word"));
    EXPECT_TRUE(exists("   "));
    EXPECT_FALSE(exists(""));
}

TEST_F(WordFilter, EmptyCellsAreNoWords) {
    list("bad,\n\nugly,\n");
    // This call also makes the list load, which the look at ForbiddenTexts below depends on.
    ASSERT_TRUE(MyForbbidenTextManager::ExistForbiddenWord("ugly"));
    EXPECT_EQ(*MyForbbidenTextManager::ForbiddenTexts(), (std::vector<std::string>{"bad", "ugly"}));
    // An empty word would be found in any text, so a cell kept by mistake would make even this one
    // forbidden.
    EXPECT_FALSE(exists("fine"));
    EXPECT_EQ(mask("fine"), "fine");
}

TEST_F(WordFilter, IgnoringCaseBothOperationsMatchOnTheOriginalCharacters) {
    list(
        "\xEF\xBB\xBF"
        "Bad,ka\n");
    EXPECT_TRUE(exists("bad idea"));  // the byte-order mark does not stick to the first word
    EXPECT_EQ(mask("bad idea"), "*** idea");
    EXPECT_EQ(mask("BAD idea"), "*** idea");
    EXPECT_FALSE(MyForbbidenTextManager::ExistForbiddenWord("bad idea", true, false));
    EXPECT_EQ(MyForbbidenTextManager::ReplaceForbiddenWords("bad idea", true, true, false), "bad idea");
    // Lower-case forms of another byte length: the dotted capital I and the Kelvin sign.
    EXPECT_EQ(mask("\xC4\xB0"
                   "bad!"),
              "\xC4\xB0"
              "***!");
    // The sign takes three bytes but counts as one character, so "ka" is masked with two marks,
    // not four.
    EXPECT_EQ(mask("\xE2\x84\xAA"
                   "A bad"),
              "** ***");  // the Kelvin sign is a "k": one mask each
    // Case is ignored for comparing only: the capital letter outside the match comes back as it
    // was.
    EXPECT_EQ(mask("\xC3\x89t\xC3\xA9 bad"), "\xC3\x89t\xC3\xA9 ***");
}

TEST_F(WordFilter, AMissingListIsReportedAndTriedAgain) {
    world.resources().hide("Configs/fobbiden_word");
    EXPECT_FALSE(exists("anything"));
    EXPECT_EQ(mask("bad"), "bad");
    EXPECT_TRUE(capture.contains(
        LogLevel::Error,
        "[MyForbbidenTextManager] LoadData(): Could not find file \"Configs/fobbiden_word\"."));
    // A failed load leaves no list at all instead of an empty one, so the next call tries to read
    // it again.
    EXPECT_FALSE(MyForbbidenTextManager::ForbiddenTexts().has_value());
    world.resources().clearOverrides();
    world.resources().setOverride("Configs/fobbiden_word", "bad\n");
    EXPECT_TRUE(exists("bad"));
}

TEST(WordFilterList, TheShippedListLoads) {
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    // Drops a list that an earlier test may have loaded, so that the next call reads from this
    // world's assets.
    MyForbbidenTextManager::Unload();
    EXPECT_TRUE(MyForbbidenTextManager::ExistForbiddenWord("a BadWord here"));
    EXPECT_EQ(MyForbbidenTextManager::ReplaceForbiddenWords("curseword"), "*********");
    // This test has no fixture to forget the list for it.
    MyForbbidenTextManager::Unload();
}
