#include "Boot.h"

#include <nlohmann/json.hpp>

#include "ClassRegistry.h"
#include "GameWiring.h"
#include "MyTrellisConfig.h"
#include "MyTrellisManager.h"
#include "ResourceList.h"
#include "platform/EngineSystems.h"
#include "platform/Preferences.h"
#include "platform/services/Services.h"

namespace {

constexpr const char* kStageLevel = "MainStageScene";
constexpr float kBootFrame = 1.0f / 60.0f;
// The manager binds the level a few frames after the booter asks; far more than that means it never will.
constexpr int kMaxBootFrames = 120;

// The UI configuration is read by the manager, which can only log; a start without it is pointless.
template <class Config>
bool checkConfig(platform::World& world, std::string& error) {
    const std::string path = MyTrellisManager::SETTING_DIRECTORY + Config::kResourceName;
    std::optional<std::string> text;
    if (world.resources().exists(path, platform::Resources::textExtensions()))
        text = world.resources().loadText(path);
    if (!text) {
        error = "the UI configuration \"" + path + "\" is missing";
        return false;
    }
    Config config;
    std::string reason;
    if (!ReadTrellisConfig(*text, config, reason)) {
        error = "the UI configuration \"" + path + "\" is broken: " + reason;
        return false;
    }
    return true;
}

// A game without one of its screens or its card could only stop later, half drawn: it stops here.
bool checkTemplates(platform::World& world, std::string& error) {
    platform::Resources& resources = world.resources();
    for (const std::string& path : essentialTemplates(resources)) {
        if (!resources.exists(path, platform::Resources::textExtensions())) {
            error = "the template \"" + path + "\" is missing";
            return false;
        }
        std::shared_ptr<const nlohmann::json> parsed = resources.loadJson(path);
        if (!parsed || !parsed->is_object()) {
            error = "the template \"" + path + "\" is broken";
            return false;
        }
    }
    return true;
}

bool stageSceneIsBound() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    MyTrellisStageScene* stage = manager ? manager->CurrentStageScene() : nullptr;
    return stage && stage->State() == EStageSceneState::Update;
}

}  // namespace

BootResult bootGame(BootOptions options) {
    BootResult result;
    registerAllClasses();
    platform::WorldConfig config = options.world;
    if (!options.assetRoots.empty()) config.assetsDir = options.assetRoots.front();
    auto world = std::make_unique<platform::World>(config);
    for (size_t i = 1; i < options.assetRoots.size(); ++i)
        world->resources().addRoot(options.assetRoots[i]);
    if (!options.dataDir.empty())
        world->setPreferences(
            std::make_unique<platform::Preferences>(options.dataDir / platform::Preferences::kFileName));

    platform::ServicesOptions services;
    services.desktop = options.desktop;
    services.dataDir = options.dataDir;
    services.audioBackend = std::move(options.audioBackend);
    platform::installServices(*world, std::move(services));
    platform::installEngineSystems(*world);
    joinProfileAndServices(*world);
    joinWindowAndProfile(*world);

    result.exitStatus = 1;
    if (!checkConfig<MyTrellisConfigStageScenes>(*world, result.error) ||
        !checkConfig<MyTrellisConfigPopups>(*world, result.error))
        return result;
    // Beyond what each loader says when it meets a gap, one line per file the game names and lacks.
    reportMissingResources(world->resources());
    if (!checkTemplates(*world, result.error)) return result;
    if (!world->loadLevel(kStageLevel)) {
        result.error = std::string("the level \"") + kStageLevel + "\" does not load";
        return result;
    }
    for (int frame = 0; frame < kMaxBootFrames && !stageSceneIsBound(); ++frame)
        world->step(kBootFrame);
    if (!stageSceneIsBound()) {
        result.error = std::string("the screen manager did not take over the level \"") + kStageLevel + "\"";
        return result;
    }
    // The first screens build their objects a few frames after the booter asked for them.
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    auto firstScreenBuilt = [&] {
        MyTrellisScene* scene = manager ? manager->CurrentScene() : nullptr;
        return scene && scene->State() == EBaseState::Update && manager->NextScene() == scene;
    };
    for (int frame = 0; frame < kMaxBootFrames && !firstScreenBuilt(); ++frame)
        world->step(kBootFrame);
    MyTrellisScene* first = manager ? manager->CurrentScene() : nullptr;
    if (!first || !first->Object()) {
        result.error = "the first screen" + (first ? " \"" + first->PrefabName() + "\"" : std::string()) +
                       " does not load";
        return result;
    }
    result.exitStatus = 0;
    result.world = std::move(world);
    return result;
}
