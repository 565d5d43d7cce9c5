/*
 * Feeds printable() a table of words and compares each result with the exact text wanted: control
 * characters and bytes that are not UTF-8 written out as escapes, other text kept, and the word
 * cut after 40 characters unless the caller passes another limit.
 */
#include <gtest/gtest.h>

#include "Printable.h"

TEST(Printable, ShowsAWordOnOneLineWithoutTerminalCodes) {
    struct Case {
        std::string word;
        std::string shown;
        const char* why;
    };
    // The CSI case splits its literal because a \x escape takes every hex digit after it, so 31
    // would be read into the \x9b. The NUL is joined on as a std::string of length 1, since a
    // plain literal would end there.
    const Case cases[] = {
        {"5H", "5H", "plain words are shown as they are"},
        {"", "", "and so is an empty one"},
        {"5H\n\x1b[31mRED", "5H\\n\\x1b[31mRED", "a line break and an escape code are written out"},
        {"a\tb\rc\x7f" + std::string(1, '\0') + "d", "a\\tb\\rc\\x7f\\x00d", "tabs, returns, DEL and NUL"},
        {"caf\xc3\xa9 \xe2\x99\xa5", "caf\xc3\xa9 \xe2\x99\xa5", "letters and symbols of other scripts stay"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m", "a control character past ASCII (the one-byte CSI) is escaped"},
        {"a\xff\xc3", "a\\xff\\xc3", "bytes that are not UTF-8, a cut-off character included"},
        {"\xc0\xaf", "\\xc0\\xaf", "an overlong form is not a character"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "nor is a surrogate"},
        {std::string(40, 'a'), std::string(40, 'a'), "40 characters are shown whole"},
        {std::string(41, 'a'), std::string(40, 'a') + "…", "a longer word is cut after 40"},
        {std::string(120 * 1024, 'a'), std::string(40, 'a') + "…", "however long it is"},
        {std::string(39, 'a') + "\xc3\xa9\xc3\xa9", std::string(39, 'a') + "\xc3\xa9…",
         "characters are counted, not bytes"},
        {std::string(50, '\n'),
         [] {
             // Ten more line breaks than the limit go in; the 40 kept ones make 80 characters of
             // output before the ellipsis.
             std::string escaped;
             for (int i = 0; i < 40; ++i)
                 escaped += "\\n";
             return escaped + "…";
         }(),
         "an escaped character counts as one"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printable(c.word), c.shown) << c.why;
    EXPECT_EQ(printable(std::string(100, 'p'), 100), std::string(100, 'p')) << "paths get a longer limit";
}
