/*
 * Checks the text validators and the file digests of MyUtilities against fixed answers. The
 * validator tables pair a text with its expected verdict and run through one loop that prints the
 * text when a row disagrees; null arguments are separate calls. Long inputs have their own test,
 * because a matcher that recurses per character would crash there instead of answering. The digest
 * tests share a fixture that makes a temporary folder before a test and deletes it afterwards, so
 * a test writes its file first and then compares the hash with a known value or with nullopt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/MyUtilities.h"

namespace fs = std::filesystem;

// The rows fix the default length range from both sides: 3 and 16 characters pass, 2 and 17 fail.
// The row ending in a newline is there because some regular expression engines let an end anchor
// match just before a final newline.
TEST(Validation, UsernamesAreLowerCaseDigitsUnderscoreAndHyphen) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"ann", true},
        {"ann_99-x", true},
        {"an", false},
        {"abcdefghijklmnop", true},
        {"abcdefghijklmnopq", false},
        {"Ann", false},  // upper case is not in the class
        {"ann smith", false},
        {"ann!", false},
        {"", false},
        {"ann\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::CheckUsername(std::string(c.text)), c.valid) << c.text;
    // Explicit bounds replace the default ones: two characters fail in the table above but pass
    // with a minimum of 2.
    EXPECT_TRUE(MyUtilities::CheckUsername(std::string("ab"), 2, 4));
    EXPECT_FALSE(MyUtilities::CheckUsername(std::string("abcde"), 2, 4));
    EXPECT_FALSE(MyUtilities::CheckUsername(std::string("abc"), 5, 2));  // an empty length range
    EXPECT_FALSE(MyUtilities::CheckUsername(nullptr));
}

// Plain and strong are separate verdicts, so neither may be derived from the other: "secret" is
// valid but not strong, and "Secret 1!" is strong but not valid. Six characters are enough, while
// five and 21 fail both checks.
TEST(Validation, Passwords) {
    struct Case {
        const char* text;
        bool valid;
        bool strong;
    };
    const Case cases[] = {
        {"secret", true, false},
        {"Secr3t!", true, true},
        {"Secr3t-", true, true},                  // the hyphen counts as a symbol
        {"Sec3!", false, false},                  // too short
        {"Abcdefgh1!Abcdefgh1!x", false, false},  // 21: too long
        {"Secret 1!", false, true},  // a space is not allowed in a plain password, yet strong allows any
        {"SECR3T!!", true, false},   // no lower case
        {"secr3t!!", true, false},   // no upper case
        {"Secret!!", true, false},   // no digit
        {"Secret11", true, false},   // no symbol
        {"pass(word)", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyUtilities::CheckPassword(std::string(c.text)), c.valid) << c.text;
        EXPECT_EQ(MyUtilities::CheckStrongPassword(std::string(c.text)), c.strong) << c.text;
    }
    EXPECT_FALSE(MyUtilities::CheckPassword(nullptr));
    EXPECT_FALSE(MyUtilities::CheckStrongPassword(nullptr));
}

TEST(Validation, EmailIpUrlAndColour) {
    struct Case {
        // Holding the validator in the row lets one loop serve four functions. The pointer type
        // also picks the std::string overload of a name that accepts nullptr as well.
        bool (*check)(const std::string&);
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {MyUtilities::CheckEmail, "ann.lee@mail.example.com", true},
        {MyUtilities::CheckEmail, "ann@example.c", false},
        {MyUtilities::CheckEmail, "Ann@example.com", false},
        {MyUtilities::CheckEmail, "ann@@example.com", false},
        {MyUtilities::CheckEmail, "annexample.com", false},
        {MyUtilities::CheckIP, "192.168.0.1", true},
        {MyUtilities::CheckIP, "255.255.255.255", true},
        {MyUtilities::CheckIP, "256.1.1.1", false},
        {MyUtilities::CheckIP, "01.1.1.1", false},
        {MyUtilities::CheckIP, "1.1.1", false},
        {MyUtilities::CheckURL, "https://example.com/path/to page.html", true},
        {MyUtilities::CheckURL, "example.org", true},
        {MyUtilities::CheckURL, "ftp://example.org", false},
        {MyUtilities::CheckURL, "http://exa mple.org", false},
        {MyUtilities::CheckHexColor, "#FBFF3B", true},
        {MyUtilities::CheckHexColor, "fff", true},
        {MyUtilities::CheckHexColor, "#FFFF", false},
        {MyUtilities::CheckHexColor, "#GGGGGG", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.check(c.text), c.valid) << c.text;
    EXPECT_FALSE(MyUtilities::CheckEmail(nullptr));
    EXPECT_FALSE(MyUtilities::CheckIP(nullptr));
    EXPECT_FALSE(MyUtilities::CheckURL(nullptr));
    EXPECT_FALSE(MyUtilities::CheckHexColor(nullptr));
}

TEST(Validation, LongInputsAreAnsweredWithoutExhaustingTheStack) {
    const std::string longPath = "https://example.com/" + std::string(2000, 'a');
    EXPECT_TRUE(MyUtilities::CheckURL(longPath));
    // The 2020 characters before the "#" are acceptable, so a backtracking matcher has to unwind
    // all of them before it can say no.
    EXPECT_FALSE(MyUtilities::CheckURL(longPath + "#"));  // a miss at the very end
    // 1 << 20 is 1048576 characters, far past what one stack frame per character could survive.
    const std::string huge(1 << 20, 'a');
    EXPECT_FALSE(MyUtilities::CheckEmail(huge + "@example.com"));
    EXPECT_FALSE(MyUtilities::CheckURL(huge + ".com"));
}

namespace {
struct Digests : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("support_digests_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    // The stream is a temporary that is closed at the end of its statement, so the bytes are on
    // file before the path goes back to be hashed.
    fs::path write(const std::string& name, const std::string& bytes) {
        fs::path file = folder / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};
}  // namespace

TEST_F(Digests, KnownAnswersInBothForms) {
    fs::path fox = write("fox.txt", "The quick brown fox jumps over the lazy dog");
    EXPECT_EQ(MyUtilities::HashMD5Hex(fox), "9E107D9D372BB6826BD81D3542A419D6");
    EXPECT_EQ(MyUtilities::HashMD5(fox), "9E-10-7D-9D-37-2B-B6-82-6B-D8-1D-35-42-A4-19-D6");
    EXPECT_EQ(MyUtilities::HashSHA1Hex(fox), "2FD4E1C67A2D28FCED849EE1BB76E7391B93EB12");
    EXPECT_EQ(MyUtilities::HashSHA1(fox), "2F-D4-E1-C6-7A-2D-28-FC-ED-84-9E-E1-BB-76-E7-39-1B-93-EB-12");

    // An empty file still has a digest; only a path that cannot be read as a file gives nullopt.
    fs::path empty = write("empty.bin", "");
    EXPECT_EQ(MyUtilities::HashMD5Hex(empty), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MyUtilities::HashSHA1Hex(empty), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
}

TEST_F(Digests, FilesLargerThanOneReadAreHashedWhole) {
    std::string bytes(200000, '\0');
    // The pattern repeats every 251 bytes, which does not divide a power-of-two buffer size, so a
    // block that is dropped, repeated or swapped changes the digest.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    fs::path file = write("large.bin", bytes);
    EXPECT_EQ(MyUtilities::HashMD5Hex(file), "415D6E662118C229C6AD3F950C24702A");
    EXPECT_EQ(MyUtilities::HashSHA1Hex(file), "4FA3B414B52F18A8B007ACC492540659F310282D");
}

TEST_F(Digests, MissingFilesAndFoldersHaveNone) {
    EXPECT_EQ(MyUtilities::HashMD5(folder / "missing"), std::nullopt);
    EXPECT_EQ(MyUtilities::HashSHA1Hex(folder / "missing"), std::nullopt);
    // The folder exists, so testing for existence alone would not be enough to return nullopt
    // here.
    EXPECT_EQ(MyUtilities::HashMD5Hex(folder), std::nullopt);
}
