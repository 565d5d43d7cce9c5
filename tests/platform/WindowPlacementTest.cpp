// The remembered window put back where it can be seen, and the window mode without a window.
#include <gtest/gtest.h>

#include "platform/WindowMode.h"

using platform::WindowPlacement;

TEST(WindowPlacement, ARememberedWindowIsKeptOnADisplayThereIsNow) {
    // The two areas join at x = 1920, so together they cover x from 0 to 3200. Heights differ
    // (1040 and 1000), so a vertical result depends on which display the window is matched to.
    const std::vector<WindowPlacement> twoDisplays = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
    struct Case {
        const char* what;
        WindowPlacement wanted;
        std::vector<WindowPlacement> displays;
        WindowPlacement expected;
    };
    // Expected values follow from the edges. Hanging off the right: 3000 + 1000 passes 3200, so x
    // becomes 3200 - 1000 = 2200 while the size stays. Centred on the first: (1920 - 1280) / 2 =
    // 320 and (1040 - 720) / 2 = 160.
    const std::vector<Case> cases = {
        {"wholly on the first display: as it was", {100, 80, 1280, 720}, twoDisplays, {100, 80, 1280, 720}},
        {"wholly on the second display: as it was",
         {2000, 100, 1000, 600},
         twoDisplays,
         {2000, 100, 1000, 600}},
        {"hanging off the right edge: pulled in",
         {3000, 100, 1000, 600},
         twoDisplays,
         {2200, 100, 1000, 600}},
        {"above the top: pulled down", {100, -300, 1280, 720}, twoDisplays, {100, 0, 1280, 720}},
        {"on a display unplugged since: centred on the first",
         {5000, 3000, 1280, 720},
         twoDisplays,
         {320, 160, 1280, 720}},
        {"larger than its display: shrunk to it",
         {0, 0, 3000, 2000},
         {{0, 0, 1920, 1040}},
         {0, 0, 1920, 1040}},
        {"below the smallest size: grown to it", {10, 10, 100, 50}, twoDisplays, {10, 10, 640, 360}},
        {"no display known: the size is still sane", {10, 10, 100, 50}, {}, {10, 10, 640, 360}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // 640 by 360 is the smallest size allowed. It applies even to an empty display list, where
        // the position is left as wanted because there is nothing to fit it to.
        EXPECT_EQ(platform::fitOnDisplays(test.wanted, test.displays, 640, 360), test.expected);
    }
}

TEST(WindowMode, WithoutAWindowARequestChangesTheStateOnceAndAWindowCarriesItOut) {
    platform::WindowMode mode;
    std::vector<bool> heard;
    mode.onFullscreenChanged.add([&heard](bool fullscreen) { heard.push_back(fullscreen); });
    mode.setFullscreen(true);
    mode.setFullscreen(true);  // no change, no word
    EXPECT_TRUE(mode.fullscreen());
    EXPECT_EQ(heard, std::vector<bool>{true});

    // A window that cannot go fullscreen reports what it is: the state stays.
    std::vector<bool> asked;
    mode.attach([&](bool fullscreen) {
        asked.push_back(fullscreen);
        mode.reportFullscreen(true);
    });
    // The state is true, so the toggle asks for false. The handler answers true, which equals the
    // state, so listeners hear nothing more.
    mode.toggleFullscreen();
    // One entry also shows that attaching did not itself call the handler with the current state.
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_TRUE(mode.fullscreen());
    EXPECT_EQ(heard, std::vector<bool>{true});
}
