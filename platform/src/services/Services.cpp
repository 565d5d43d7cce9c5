/*
 * Builds the audio, app, ad, remote config and network probe services and adds each to the world,
 * which takes ownership. The returned struct holds plain pointers to them for the caller's use.
 * The options choose between desktop and other behaviour, and files in the data folder can take
 * the place of shipped settings.
 */
#include "platform/services/Services.h"

#include <fstream>
#include <sstream>

#include "platform/World.h"
#include "platform/services/AdClient.h"
#include "platform/services/AppServices.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "platform/services/NetworkProbe.h"
#include "platform/services/RemoteConfigClient.h"

namespace platform {

InstalledServices installServices(World& world, ServicesOptions options) {
    InstalledServices installed;

    std::unique_ptr<AudioBackend> backend = std::move(options.audioBackend);
    if (!backend) {
        auto recorder = std::make_unique<HeadlessAudioBackend>([&world] { return world.time().time; });
        // The pointer is taken before ownership moves on. It is set only when no backend was
        // supplied, so callers must expect it to be unset otherwise.
        installed.headlessAudio = recorder.get();
        backend = std::move(recorder);
    }
    installed.audio = world.addSystem(std::make_unique<AudioSystem>(world, std::move(backend)));

    AppServicesSettings app;
    app.desktop = options.desktop;
    // Worlds built without the game's data (engine tests) have no app settings and need none.
    if (world.resources().exists("Settings/App", Resources::textExtensions()))
        app.readAppSettings(world.resources());
    installed.app = world.addSystem(std::make_unique<AppServices>(world, app));

    // A tester's "ads.json" in the data folder (say, {"failLoads": true}) replaces the shipped settings.
    std::error_code error;
    // Without a data folder the path stays empty; joining the file name to an empty path would
    // look in the working directory.
    std::filesystem::path localAds =
        options.dataDir.empty() ? std::filesystem::path() : options.dataDir / kAdsSettingsFile;
    AdSettings ads = AdSettings::load(world.resources());
    // Passing the error code makes a missing or unreadable path count as false instead of
    // throwing.
    if (!localAds.empty() && std::filesystem::is_regular_file(localAds, error)) {
        std::ifstream in(localAds);
        std::ostringstream text;
        text << in.rdbuf();
        readRecord(text.str(), ads, localAds.string());
    }
    // This comes after both settings sources have been read, so neither can turn frame syncing on
    // for the desktop.
    if (options.desktop) ads.syncWithFrames = false;
    installed.ads = world.addSystem(std::make_unique<AdClient>(world, ads));

    RemoteConfigSettings config;
    std::filesystem::path local =
        options.dataDir.empty() ? std::filesystem::path() : options.dataDir / kRemoteConfigFile;
    // Only the path is chosen here. The client opens the file when it answers a fetch, so later
    // edits to it show up in the next one that is really asked.
    config.serverFile = !local.empty() && std::filesystem::is_regular_file(local, error)
                            ? local
                            : world.resources().findFile("Settings/RemoteConfig", {".json"});
    config.syncWithFrames = !options.desktop;
    installed.remoteConfig = world.addSystem(std::make_unique<RemoteConfigClient>(world, config));

    // Only the desktop opens sockets; every other run gets the scripted probe, so no test reaches a network.
    if (options.desktop) {
        installed.probe = world.addSystem<NetworkProbe>(std::make_unique<SocketNetworkProbe>());
    } else {
        auto fake = std::make_unique<FakeNetworkProbe>();
        // As with the audio recorder, the pointer to the concrete type is kept before the move, so
        // that a test can script answers through it.
        installed.fakeProbe = fake.get();
        installed.probe = world.addSystem<NetworkProbe>(std::move(fake));
    }
    return installed;
}

}  // namespace platform
