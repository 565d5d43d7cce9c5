#include <gtest/gtest.h>

#include "CommandLine.h"

TEST(CommandLine, ReadsOptionsAndRejectsBadOnes) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;  // "" when the arguments are fine
    };
    const Case cases[] = {
        {{"--seed", "42", "--data-dir", "/tmp/x", "--headless", "--seconds", "2.5"}, ""},
        {{"analyze", "5H", "TD"}, ""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed needs a whole number, not \"-3\""},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds, not \"soon\""},
        {{"--fly"}, "unknown option --fly"},
    };
    for (const Case& c : cases) {
        CommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments.front();
    }
    CommandLine good = parseCommandLine(cases[0].arguments);
    EXPECT_EQ(good.seed, 42u);
    EXPECT_EQ(good.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_TRUE(good.headless);
    EXPECT_DOUBLE_EQ(good.seconds, 2.5);
    EXPECT_EQ(parseCommandLine(cases[1].arguments).positional,
              (std::vector<std::string>{"analyze", "5H", "TD"}));
}
