/*
 * Installs the whole set of services into a world and checks that the returned pointers and the
 * world's own lookup lead to the same systems. One test relies on the shipped settings and the
 * other on a data folder whose files take their place. Both carry on to a remote config fetch,
 * because its value shows which answer file was really read.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/World.h"
#include "platform/services/AdClient.h"
#include "platform/services/AppServices.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/Services.h"

using namespace platform;

TEST(Services, InstalledFromTheShippedSettingsAreReachableFromTheWorld) {
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    // Without options the services run headless: silent audio, no desktop flag, and ad events kept
    // in step with the frames.
    InstalledServices services = installServices(world);
    EXPECT_EQ(world.system<AudioSystem>(), services.audio);
    EXPECT_EQ(services.audio->backendAs<HeadlessAudioBackend>(), services.headlessAudio);
    EXPECT_EQ(world.system<AppServices>(), services.app);
    EXPECT_FALSE(services.app->settings().desktop);
    // The store page is assembled from the app's settings, not from constants in the code.
    EXPECT_EQ(services.app->storePageLink(), "https://store.ginrummy.example/app/org.ginrummy.game");
    EXPECT_EQ(world.system<AdClient>(), services.ads);
    EXPECT_TRUE(services.ads->settings().syncWithFrames);
    EXPECT_EQ(services.ads->settings().houseAdTemplate, "Prefabs/Ads/HouseAd");

    RemoteConfigClient& remote = *world.system<RemoteConfigClient>();
    // The default of 1 is there to be overridden: reading 100 below can't come from it. The other
    // key gets no default at all, so its 10 has to come from the fetched answer too.
    remote.setDefaults({{"admob_interstitial", 1}});
    ASSERT_TRUE(remote.fetch(0)->wait());
    remote.activateFetched();
    EXPECT_EQ(remote.getInt64("admob_interstitial"), 100);  // the shipped stand-in answer
    EXPECT_EQ(remote.getInt64("admob_video_rewarded"), 10);
}

TEST(Services, FilesInTheDataFolderReplaceTheShippedOnes) {
    TempDir data;
    // The files are in place before the services are installed with this folder.
    data.write("ads.json", R"({"failLoads": true, "failShows": true, "loadDelay": 0.5})");
    data.write("remote_config.json", R"({"admob_interstitial": 300})");
    World world{WorldConfig{GINRUMMY_ASSETS_DIR}};
    ServicesOptions options;
    options.desktop = true;
    options.dataDir = data.path();
    InstalledServices services = installServices(world, std::move(options));

    AdSettings ads = services.ads->settings();
    EXPECT_TRUE(ads.failLoads);
    EXPECT_TRUE(ads.failShows);
    EXPECT_DOUBLE_EQ(ads.loadDelay, 0.5);
    EXPECT_FALSE(ads.syncWithFrames);  // the desktop lets events come when they come
    EXPECT_TRUE(services.app->settings().desktop);

    ASSERT_TRUE(services.remoteConfig->fetch(0)->wait());
    services.remoteConfig->activateFetched();
    // The shipped answer for this key is 100, so 300 shows that the data folder's file was used.
    EXPECT_EQ(services.remoteConfig->getInt64("admob_interstitial"), 300);
    EXPECT_FALSE(services.remoteConfig->settings().syncWithFrames);
}
