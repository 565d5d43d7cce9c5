// The desktop's remembered settings: a fresh profile's defaults, a round trip through the store, and
// stored values that no window could have had.
#include <gtest/gtest.h>

#include <functional>

#include "ProfileFixture.h"
#include "profile/DesktopProfile.h"

using platform::WindowPlacement;

namespace {
// Runs on the world and store that the shared fixture sets up, and adds only the way to reach the
// desktop settings.
struct DesktopProfileTest : ProfileWorld {
    // Asks for the instance on each call and keeps no pointer to it.
    DesktopProfile& desktop() { return *DesktopProfile::Instance(); }
};
}  // namespace

TEST_F(DesktopProfileTest, AFreshProfileHasNoPlacementAndEverySwitchOff) {
    EXPECT_EQ(desktop().WindowPlacement(), std::nullopt);
    EXPECT_FALSE(desktop().Fullscreen());
    EXPECT_FALSE(desktop().MeldCues());
}

// Three writes to the cue switch are heard as two announcements: the repeated true changes nothing
// and stays silent, which leaves true, false. The negative x of -1200 has to survive the round
// trip, since a window may stand left of the origin.
TEST_F(DesktopProfileTest, WhatIsWrittenReadsBackAndTheCueSwitchAnnouncesOnlyChanges) {
    std::vector<bool> heard;
    desktop().OnChangeMeldCues.add([&heard](bool on) { heard.push_back(on); });
    desktop().WindowPlacement({-1200, 40, 1024, 640});
    desktop().Fullscreen(true);
    desktop().MeldCues(true);
    desktop().MeldCues(true);
    EXPECT_EQ(desktop().WindowPlacement(), (WindowPlacement{-1200, 40, 1024, 640}));
    EXPECT_TRUE(desktop().Fullscreen());
    EXPECT_TRUE(desktop().MeldCues());
    // Reads the store itself, so a value merely held in memory would not pass.
    EXPECT_EQ(store().getInt(DesktopProfile::kKeyWindowWidth), 1024);
    desktop().MeldCues(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// One bad part discards the whole placement; the remaining good parts are not patched up with
// defaults.
TEST_F(DesktopProfileTest, APlacementWithAMissingOrSenselessPartIsForgotten) {
    struct Case {
        const char* what;
        std::function<void(platform::Preferences&)> spoil;
    };
    // Each entry damages exactly one key of a placement that was valid a moment before.
    const std::vector<Case> cases = {
        {"no height", [](platform::Preferences& s) { s.deleteKey(DesktopProfile::kKeyWindowHeight); }},
        {"a zero width", [](platform::Preferences& s) { s.setInt(DesktopProfile::kKeyWindowWidth, 0); }},
        {"a negative height",
         [](platform::Preferences& s) { s.setInt(DesktopProfile::kKeyWindowHeight, -720); }},
        {"a width past any screen",
         [](platform::Preferences& s) { s.setInt(DesktopProfile::kKeyWindowWidth, 99999); }},
        {"a place a million pixels away",
         [](platform::Preferences& s) { s.setInt(DesktopProfile::kKeyWindowX, 1000000); }},
        {"a size stored as text",
         [](platform::Preferences& s) { s.setString(DesktopProfile::kKeyWindowWidth, "1280"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        desktop().WindowPlacement({100, 100, 1280, 720});
        // Shows that the placement was readable before the damage, so the empty result below can
        // only come from the spoiled key.
        ASSERT_TRUE(desktop().WindowPlacement());
        test.spoil(store());
        EXPECT_EQ(desktop().WindowPlacement(), std::nullopt);
    }
}

// Only the integer 1 means on: another number such as 7 and the text "1" both read off.
TEST_F(DesktopProfileTest, ASwitchStoredAsAnythingButOneReadsOff) {
    for (const char* key : {DesktopProfile::kKeyFullscreen, DesktopProfile::kKeyMeldCues}) {
        SCOPED_TRACE(key);
        store().setInt(key, 7);
        // Going through std::string compares the characters; two plain char pointers would compare
        // by address.
        EXPECT_FALSE(key == std::string(DesktopProfile::kKeyFullscreen) ? desktop().Fullscreen()
                                                                        : desktop().MeldCues());
        store().setString(key, "1");
        EXPECT_FALSE(key == std::string(DesktopProfile::kKeyFullscreen) ? desktop().Fullscreen()
                                                                        : desktop().MeldCues());
    }
}
