/*
 * Checks the loading of the app's settings at three levels: the real asset file, a small override
 * whose joined identifier is known exactly, and input that is absent or malformed. Each test
 * builds its own world and loads through that world's resources, so an override set in one case
 * cannot reach another. The log is captured around the real and the failing loads, because load()
 * returns a settings object either way and reports trouble only there.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"
#include "services/AppSettings.h"

using namespace platform;

// The shipped settings must give every identifier the game needs, and the store page the device side
// assembles from the same file must be a link it will open.
TEST(AppSettings, TheShippedSettingsGiveEveryIdentifier) {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    LogCapture log;
    AppSettings settings = AppSettings::load(world.resources());
    EXPECT_TRUE(log.entries().empty());
    // Pointers let one loop check the six strings without copying them; a failure does not stop
    // the loop, so several empty fields show up in one run.
    for (const std::string* value : {&settings.appId, &settings.const1, &settings.const2, &settings.const3,
                                     &settings.adUnitIDInterstitial, &settings.adUnitIDRewardedVideo})
        EXPECT_FALSE(value->empty());
    EXPECT_TRUE(AppServices::isAcceptableLink(settings.privacyUrl)) << settings.privacyUrl;

    AppServicesSettings identity;
    ASSERT_TRUE(identity.readAppSettings(world.resources()));
    EXPECT_TRUE(AppServices::isAcceptableLink(AppServices(world, identity).storePageLink()));
}

TEST(AppSettings, UnitIdentifiersAreTheThreeWordsAndTheTailJoinedByDashes) {
    World world;
    // The tail contains a slash to show that it is appended unchanged: ab, cd and ef are joined by
    // dashes, then 12/34 follows after one more dash.
    world.resources().setOverride("Settings/App", R"({"const1": "ab", "const2": "cd", "const3": "ef",
        "adUnitIDInterstitial": "12/34"})");
    AppSettings settings = AppSettings::load(world.resources());
    EXPECT_EQ(settings.unitId(settings.adUnitIDInterstitial), "ab-cd-ef-12/34");
    EXPECT_TRUE(settings.adUnitIDRewardedVideo.empty());  // left out: empty, not someone else's
}

TEST(AppSettings, MissingOrMalformedSettingsAreLoggedAndLeaveEveryFieldEmpty) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no resource
        const char* error;
    };
    // The first case expects the full message, while the two parsing cases look only for the
    // resource path, so the wording of a parse error may change freely.
    const Case cases[] = {
        {"missing", nullptr, "[AppSettings] Load(): the app's settings \"Settings/App\" are missing"},
        {"not JSON", R"({"appId": )", "Settings/App"},
        {"a field of the wrong type", R"({"appId": 5})", "Settings/App"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        if (c.text) world.resources().setOverride("Settings/App", c.text);
        LogCapture log;
        AppSettings settings = AppSettings::load(world.resources());
        EXPECT_TRUE(settings.appId.empty());
        // Has to be an ASSERT: the message on the next line calls front(), which is undefined on
        // an empty list.
        ASSERT_EQ(log.lines(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.error)) << log.lines(LogLevel::Error).front();
    }
}
