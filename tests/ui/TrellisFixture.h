// A world started as the game starts it (the shipped level "MainStageScene" and its booter), with screens
// of the test's own in place of the configured ones. Screens record their hooks with the frame they ran
// in, so tests read the lifecycle frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MyTrellisClassRegistry.h"
#include "MyTrellisManager.h"
#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineSystems.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "support/SupportComponents.h"

// "LoadingScene.Enter@12": which screen ran which hook in which frame. Visible and Invisible are written
// when they let the screen on, Update at its first call after each entry.
struct HookLog {
    std::vector<std::string> lines;
};

class RecordingScene : public MyTrellisScene {
  public:
    using MyTrellisScene::MyTrellisScene;

    void OnTrellisInit() override {
        MyTrellisScene::OnTrellisInit();
        record("Init");
    }
    void OnTrellisEnter() override {
        MyTrellisScene::OnTrellisEnter();
        mUpdated = false;
        record("Enter");
    }
    bool OnTrellisVisible() override {
        bool visible = MyTrellisScene::OnTrellisVisible();
        if (visible) record("Visible");
        return visible;
    }
    void OnTrellisUpdate(float deltaTime) override {
        MyTrellisScene::OnTrellisUpdate(deltaTime);
        if (!mUpdated) record("Update");
        mUpdated = true;
    }
    void OnTrellisExit() override {
        MyTrellisScene::OnTrellisExit();
        record("Exit");
    }
    bool OnTrellisInvisible() override {
        bool invisible = MyTrellisScene::OnTrellisInvisible();
        if (invisible) record("Invisible");
        return invisible;
    }
    void OnTrellisDestroy() override {
        MyTrellisScene::OnTrellisDestroy();
        record("Destroy");
    }

  private:
    void record(const char* hook) {
        platform::World* world = platform::World::current();
        world->instance<HookLog>().lines.push_back(std::string(ESceneIDName(ID())) + "." + hook + "@" +
                                                   std::to_string(world->time().frameCount));
    }
    bool mUpdated = false;
};

struct ScreenRecord {
    ESceneID id;
    float fadeIn = 0;
    float fadeOut = 0;
    bool eager = false;
    bool hideHUD = false;
    std::string bundleURL{};  // the screen's template comes from this bundle instead
};

class TrellisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::registerPlatformComponents();
        registerSupportComponents();
        registerUIClasses();
        MyTrellisClassRegistry::instance().addScene<RecordingScene>("RecordingScene");
        world = std::make_unique<platform::World>(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        keepRegisteredPopupsOnly();
        platform::installEngineSystems(*world);
        driver = std::make_unique<platform::headless::Driver>(*world);
    }

    // The shipped popups whose classes these tests register (the framework's own); the game's popups
    // belong to libraries these tests do not link.
    void keepRegisteredPopupsOnly() {
        const std::string path = "Settings/Trellis/MyTrellisConfigPopups";
        std::optional<std::string> text = world->resources().loadText(path);
        if (!text) return;
        nlohmann::json config = nlohmann::json::parse(*text);
        nlohmann::json kept = nlohmann::json::array();
        for (const nlohmann::json& popup : config["ListPopup"])
            if (MyTrellisClassRegistry::instance().containsPopup(popup.value("ScriptName", "")))
                kept.push_back(popup);
        config["ListPopup"] = kept;
        world->resources().setOverride(path, config.dump());
    }

    // The stage scene hosts these screens, each with a template of its own: a full-screen image with a
    // button "btnNext" (the template name is the screen's ID name).
    void configureScreens(const std::vector<ScreenRecord>& screens, const std::string& hudClass = "") {
        nlohmann::json list = nlohmann::json::array();
        for (const ScreenRecord& screen : screens) {
            std::string name(ESceneIDName(screen.id));
            list.push_back({{"ID", name},
                            {"ScriptName", "RecordingScene"},
                            {"PrefabName", name},
                            {"IsInitWhenLoadStageScene", screen.eager},
                            {"FadeInDuration", screen.fadeIn},
                            {"FadeOutDuration", screen.fadeOut},
                            {"IsHideHUD", screen.hideHUD},
                            {"AssetBundleURL", screen.bundleURL},
                            {"AssetBundleVersion", 1}});
            nlohmann::json tree = {
                {"name", name},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"components", {{{"type", "Image"}, {"raycastTarget", false}}}},
                {"children",
                 {{{"name", "btnNext"},
                   {"rect", {{"anchoredPosition", {0, -300}}, {"size", {300, 100}}}},
                   {"components",
                    {{{"type", "Image"}}, {{"type", "MyTrellisButton"}, {"mSFXClick", ""}}}}}}}};
            world->resources().setOverride(MyTrellisManager::SCENE_DIRECTORY + name, tree.dump());
        }
        nlohmann::json config = {{"ListStageScene",
                                  {{{"ID", "MainStageScene"},
                                    {"SceneName", "MainStageScene"},
                                    {"HUDScriptName", hudClass},
                                    {"HUDPrefabName", hudClass},
                                    {"ListScene", list}}}}};
        world->resources().setOverride("Settings/Trellis/MyTrellisConfigStageScenes", config.dump());
    }

    // Loads the level; the booter asks for the loading screen, and frames run until it is shown. The
    // shipped booter may name another first screen; these tests boot into the loading screen.
    void boot() {
        if (auto level = world->resources().loadJson("Levels/MainStageScene")) {
            nlohmann::json booted = *level;
            for (nlohmann::json& object : booted["objects"])
                if (object.contains("components"))
                    for (nlohmann::json& component : object["components"])
                        if (component.value("type", "") == "MyTrellisBooter")
                            component["mDefaultSceneID"] = 2;
            world->resources().setOverride("Levels/MainStageScene", booted.dump());
        }
        ASSERT_TRUE(world->loadLevel("MainStageScene"));
        ASSERT_TRUE(driver->runUntil([&] {
            return manager() && manager()->CurrentStageScene() &&
                   manager()->CurrentStageScene()->State() == EStageSceneState::Update;
        }));
    }
    // Runs frames until the current screen is this one and in its Update state.
    bool runUntilShown(ESceneID id, int maxFrames = 300) {
        return driver->runUntil(
            [&] {
                MyTrellisScene* scene = manager() ? manager()->CurrentScene() : nullptr;
                return scene && scene->ID() == id && scene->State() == EBaseState::Update;
            },
            maxFrames);
    }
    bool runUntilPopupsSettle(int maxFrames = 300) {
        return driver->runUntil(
            [&] {
                if (!manager()) return false;
                for (MyTrellisPopup* popup : manager()->OpenPopups())
                    if (popup->State() != EBaseState::Update) return false;
                return true;
            },
            maxFrames);
    }

    MyTrellisManager* manager() const { return MyTrellisManager::FindInstance(); }
    std::vector<std::string>& hooks() { return world->instance<HookLog>().lines; }
    std::uint64_t frame() const { return world->time().frameCount; }

    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
};
