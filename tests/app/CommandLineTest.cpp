/*
 * Hands lists of words to parseCommandLine and checks what comes back as plain data: an error
 * text, empty when the words are accepted, and the fields filled from them. One table holds
 * accepted and refused lines side by side, and the first test walks it for the errors, then parses
 * three of its rows again, by index, to check values and defaults. The other tests cover a
 * repeated option, whose order must survive, and the layout of the usage text.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

// Errors are compared whole, not by a part of them, so rewording a message in the parser means
// changing its rows here too.
TEST(CommandLine, ReadsOptionsAndRejectsBadOnes) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;  // "" when the arguments are fine
    };
    // 122880 characters, given once as the value of --size and once as a bare word. Both errors
    // must keep the first 40 and end in an ellipsis, so the length of a message does not follow
    // the length of the input.
    const std::string longWord(120 * 1024, 'x');
    // The tail shared by both "no screen named" errors. It lists the states by name and in order,
    // so adding, removing or moving a state changes this text.
    const std::string known =
        " (there is: loading, menu, game, keys, pause, reckoning, round, match, settings, help, setup, shop, "
        "profile, stats, bonus, widgets, overlays, support)";
    // Rows 0, 1 and 6 are read again by index after the loop, so a row put before them shifts
    // those checks to the wrong words. The limits come in pairs: 2592000 seconds (30 × 24 × 3600)
    // is accepted and 2592000.5 is not; 1e308 is a finite double and so is told about the limit,
    // while 1e400 does not fit a double and is refused as no number.
    const Case cases[] = {
        {{"--seed", "42", "--data-dir", "/tmp/x", "--headless", "--seconds", "2.5"}, ""},
        {{"analyze", "5H", "TD"}, ""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed needs a whole number, not \"-3\""},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds, not \"soon\""},
        {{"--fly"}, "unknown option --fly"},
        {{"--screenshot", "t.png", "--after", "1.5", "--screen", "pause", "--size", "640x360"}, ""},
        // A state the pictures cannot reach names those they can; a state is only for a picture.
        {{"--screenshot", "t.png", "--screen", "table"}, "no screen named \"table\"" + known},
        {{"--screen", "game"}, "--screen needs --screenshot"},
        {{"--screenshot", "t.png", "--screen", "lob\nby\x1b[0m"},
         "no screen named \"lob\\nby\\x1b[0m\"" + known},  // one line, no terminal codes
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", "t.png", "--after", "-1"}, "--after needs a number of seconds, not \"-1\""},
        {{"--after", "2"}, "--after needs --screenshot"},
        {{"--screenshot", "t.png", "--headless"}, "--screenshot draws a picture and cannot be --headless"},
        {{"--size", "640"}, "--size needs WIDTHxHEIGHT in pixels, not \"640\""},
        {{"--size", "0x360"}, "--size needs WIDTHxHEIGHT in pixels, not \"0x360\""},
        {{"--size", "640x360x2"}, "--size needs WIDTHxHEIGHT in pixels, not \"640x360x2\""},
        {{"--size", "99999x10"}, "--size needs WIDTHxHEIGHT in pixels, not \"99999x10\""},
        // Times that never end, or that wrap the frame count, are refused; 30 days is the longest run.
        {{"--headless", "--seconds", "2592000"}, ""},
        {{"--verbose", "--headless"}, ""},
        {{"--seconds", "0"}, ""},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds, not \"inf\""},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds, not \"nan\""},
        {{"--seconds", "-0.5"}, "--seconds needs a number of seconds, not \"-0.5\""},
        {{"--seconds", "1e400"}, "--seconds needs a number of seconds, not \"1e400\""},
        {{"--seconds", "1e308"}, "--seconds takes at most 30 days (2592000 seconds), not \"1e308\""},
        {{"--seconds", "2592000.5"}, "--seconds takes at most 30 days (2592000 seconds), not \"2592000.5\""},
        {{"--screenshot", "t.png", "--after", "1e12"},
         "--after takes at most 30 days (2592000 seconds), not \"1e12\""},
        {{"--screenshot", "t.png", "--after", "-inf"}, "--after needs a number of seconds, not \"-inf\""},
        // A word that is neither a command, an option nor an option's value stops the program.
        {{"--headless", "analyse", "5H"}, "unexpected word \"analyse\""},
        {{"analyse", "5H"}, "unexpected word \"analyse\""},
        {{"--headless", "analyze", "5H"}, "the command \"analyze\" comes first, before any option"},
        {{"--seed", "7", ""}, "unexpected word \"\""},
        {{"-x"}, "unexpected word \"-x\""},
        // User words in an error are shown on one line, without terminal codes, and cut when long.
        {{"--seed", "5H\n\x1b[31mRED"}, "--seed needs a whole number, not \"5H\\n\\x1b[31mRED\""},
        {{"--\x1b]0;title\a"}, "unknown option --\\x1b]0;title\\x07"},
        {{"--size", longWord}, "--size needs WIDTHxHEIGHT in pixels, not \"" + std::string(40, 'x') + "…\""},
        {{longWord}, "unexpected word \"" + std::string(40, 'x') + "…\""},
    };
    // The failure message reads the first word of the row, so each row needs at least one; the
    // empty command line is parsed in the next test instead.
    for (const Case& c : cases) {
        CommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments.front();
    }
    CommandLine good = parseCommandLine(cases[0].arguments);
    EXPECT_EQ(good.seed, 42u);
    EXPECT_EQ(good.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_TRUE(good.headless);
    EXPECT_DOUBLE_EQ(good.seconds, 2.5);
    // Options alone leave the command empty.
    EXPECT_TRUE(good.command.empty());
    EXPECT_FALSE(good.verbose);
    EXPECT_TRUE(parseCommandLine({"--verbose", "--headless"}).verbose);
    // The first word becomes the command and the words after it are kept apart, as text and in
    // their order.
    CommandLine command = parseCommandLine(cases[1].arguments);
    EXPECT_EQ(command.command, "analyze");
    EXPECT_EQ(command.commandArguments, (std::vector<std::string>{"5H", "TD"}));
    EXPECT_FALSE(good.screenshot);
    EXPECT_EQ(good.screen, "game");  // the default screen, in the default window size
    EXPECT_EQ(good.width, 1280);
    EXPECT_EQ(good.height, 720);

    // Row 6 gives --size 640x360, which must arrive as two numbers in place of the 1280 by 720
    // checked above.
    CommandLine shot = parseCommandLine(cases[6].arguments);
    EXPECT_EQ(shot.screenshot, std::filesystem::path("t.png"));
    EXPECT_DOUBLE_EQ(shot.after, 1.5);
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 360);
    EXPECT_FALSE(shot.headless);
}

// Order matters because a file in an earlier asset folder covers the same file in a later one,
// which the boot test uses to replace a shipped configuration. Another option stands between the
// two folders here, to show that they are gathered across it. With no arguments the list is empty
// and no default folder is filled in.
TEST(CommandLine, AssetFoldersAreKeptInTheOrderGiven) {
    CommandLine parsed = parseCommandLine({"--assets", "authored", "--headless", "--assets", "generated"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.assetsDirs, (std::vector<std::filesystem::path>{"authored", "generated"}));
    EXPECT_TRUE(parseCommandLine({}).assetsDirs.empty());
}

TEST(CommandLine, TheUsageEndsItsLastLine) {
    const std::string& usage = usageText();
    // Stops the test on an empty text, since back() on an empty string is undefined.
    ASSERT_FALSE(usage.empty());
    EXPECT_EQ(usage.back(), '\n');
    EXPECT_EQ(usage.find("\n\n"), std::string::npos);  // and leaves no blank line between its parts
    EXPECT_NE(usage.find("--assets DIR"), std::string::npos);
    EXPECT_NE(usage.find("ginrummy analyze"), std::string::npos);
}
