#pragma once

#include <filesystem>
#include <memory>

#include "platform/services/AudioBackend.h"

namespace platform {

class AdClient;
class AppServices;
class AudioSystem;
class FakeNetworkProbe;
class HeadlessAudioBackend;
class NetworkProbe;
class RemoteConfigClient;
class World;

// The tester's files in the data folder, read by the services below.
inline constexpr const char* kAdsSettingsFile = "ads.json";
inline constexpr const char* kRemoteConfigFile = "remote_config.json";

struct ServicesOptions {
    // Desktop: links open in the browser, the language and network come from the machine, and the online
    // clients' events arrive whenever their thread delivers them. Otherwise everything is repeatable.
    bool desktop = false;
    // Where a tester may put "remote_config.json" (the configuration service's answer, in place of the
    // shipped "Settings/RemoteConfig") and "ads.json" (advertising settings, in place of "Settings/Ads").
    std::filesystem::path dataDir;
    std::unique_ptr<AudioBackend> audioBackend;  // none: the headless recorder
};

struct InstalledServices {
    AudioSystem* audio = nullptr;
    HeadlessAudioBackend* headlessAudio = nullptr;  // when the recorder is the backend
    AppServices* app = nullptr;
    AdClient* ads = nullptr;
    RemoteConfigClient* remoteConfig = nullptr;
    NetworkProbe* probe = nullptr;
    FakeNetworkProbe* fakeProbe = nullptr;  // the headless probe, when it is the one
};

// Adds the device and online services to a world, before its first frame. The advertising stand-in
// reads "Settings/Ads", and the app's identity (package, store page) comes from "Settings/App", when the
// world's resources have them.
InstalledServices installServices(World& world, ServicesOptions options = {});

}  // namespace platform
