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
        {{"--screenshot", "t.png", "--after", "1.5", "--screen", "table", "--size", "640x360"}, ""},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", "t.png", "--after", "-1"}, "--after needs a number of seconds, not \"-1\""},
        {{"--after", "2"}, "--after needs --screenshot"},
        {{"--screenshot", "t.png", "--headless"}, "--screenshot draws a picture and cannot be --headless"},
        {{"--size", "640"}, "--size needs WIDTHxHEIGHT in pixels, not \"640\""},
        {{"--size", "0x360"}, "--size needs WIDTHxHEIGHT in pixels, not \"0x360\""},
        {{"--size", "640x360x2"}, "--size needs WIDTHxHEIGHT in pixels, not \"640x360x2\""},
        {{"--size", "99999x10"}, "--size needs WIDTHxHEIGHT in pixels, not \"99999x10\""},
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
    EXPECT_FALSE(good.screenshot);
    EXPECT_EQ(good.screen, "table");  // the default screen, in the default window size
    EXPECT_EQ(good.width, 1280);
    EXPECT_EQ(good.height, 720);

    CommandLine shot = parseCommandLine(cases[6].arguments);
    EXPECT_EQ(shot.screenshot, std::filesystem::path("t.png"));
    EXPECT_DOUBLE_EQ(shot.after, 1.5);
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 360);
    EXPECT_FALSE(shot.headless);
}
