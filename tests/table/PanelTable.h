#pragma once

// The game screen's layout with its real panels (placed from their templates) under the level's canvas,
// the screen manager booted with stand-in screens and a notice behind DialogCantPlay, the real computer
// against the human's rule seat, and the headless driver for the taps on the panels' buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ComputerSeatTable.h"
#include "MyTrellisClassRegistry.h"
#include "MyTrellisManager.h"
#include "PanelEndRound.h"
#include "PanelTextShowPoint.h"
#include "PanelWinClose.h"
#include "PlayersComponents.h"
#include "TableClasses.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineSystems.h"
#include "platform/headless/Driver.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "support/SupportComponents.h"

// A screen with nothing to do: the menu and the loading screen stand in for the real ones.
class StandInScene : public MyTrellisScene {
  public:
    using MyTrellisScene::MyTrellisScene;
};

// Registered before the table's template is read.
struct TableClassesFirst {
    TableClassesFirst() {
        platform::registerPlatformComponents();
        registerSupportComponents();
        registerPlayersComponents();
        registerTableClasses();
        MyTrellisClassRegistry::instance().addScene<StandInScene>("StandInScene");
    }
};

struct PanelTable : TableClassesFirst, RoundTableOf<TimedComputer> {
    static constexpr const char* kHumanAvatar = "Sprites/Avatar/img_avatar_3";
    static constexpr const char* kComputerAvatar = "Sprites/Avatar/img_avatar_6";
    platform::headless::Driver driver;
    table::PanelTextShowPoint* display = nullptr;
    table::PanelEndRound* roundResult = nullptr;
    table::PanelWinClose* matchResult = nullptr;
    ESceneID firstScene = ESceneID::LoadingScene;

    explicit PanelTable(GameType type, std::uint64_t seed = 0x5EED, int bet = 100)
        : RoundTableOf<TimedComputer>(type, seed, bet, dressSeatPlace), driver(*world, kFrame) {
        platform::installEngineSystems(*world);
        // Each seat shows its player's picture, which the panels show too.
        for (auto [seat, path] : {std::pair<BasePlayer*, const char*>{human, kHumanAvatar},
                                  std::pair<BasePlayer*, const char*>{computer, kComputerAvatar}}) {
            auto* image =
                world->createObject("imgAvatar", seat->gameObject())->addComponent<platform::Image>();
            image->setSprite(std::string_view(path));
            seat->mImgPlayerAvatar = image;
        }
        // The sounds the panels play exist even where the build drew no art.
        if (auto* audio = world->system<platform::AudioSystem>())
            for (const char* clip :
                 {"Sounds/sfx_win", "Sounds/sfx_lose", "Sounds/sfx_level_up", "Sounds/sfx_deal"})
                audio->setClipDuration(clip, 0.5);
        configureScreens();
        screen->setDontDestroyOnLoad(true);
        EXPECT_TRUE(world->loadLevel("MainStageScene"));
        // The table lies where the manager puts its screens.
        if (platform::GameObject* canvas = driver.find("Canvas")) screen->setParent(canvas, false);
        screen->stretchToParent();
        // The booter's first screen, a stand-in here.
        EXPECT_TRUE(driver.runUntil([&] { return currentScene().has_value(); }, 60));
        firstScene = currentScene().value_or(ESceneID::MenuScene);
        display = dynamic_cast<table::PanelTextShowPoint*>(found<PanelTextShowPoint>("pnlShowPoint"));
        roundResult = dynamic_cast<table::PanelEndRound*>(found<PanelEndRound>("pnlEndRound"));
        matchResult = dynamic_cast<table::PanelWinClose*>(found<PanelWinClose>("pnlWinLose"));
        EXPECT_TRUE(display && roundResult && matchResult) << "the real panels are placed on their nodes";
    }

    // The first component on the node that the controller would take for the panel.
    template <class Interface>
    Interface* found(const char* node) const {
        for (const auto& component : screen->findDescendant(node)->components())
            if (auto* panel = dynamic_cast<Interface*>(component.get())) return panel;
        return nullptr;
    }

    void configureScreens() {
        nlohmann::json list = nlohmann::json::array();
        for (const char* name : {"LoadingScene", "MenuScene", "GameScene"}) {
            // Templates of their own: the table's layout keeps the game screen's path.
            const std::string prefab = std::string("StandIn") + name;
            list.push_back({{"ID", name},
                            {"ScriptName", "StandInScene"},
                            {"PrefabName", prefab},
                            {"IsInitWhenLoadStageScene", false},
                            {"FadeInDuration", 0},
                            {"FadeOutDuration", 0},
                            {"IsHideHUD", false},
                            {"AssetBundleURL", ""},
                            {"AssetBundleVersion", 0}});
            nlohmann::json tree = {{"name", prefab}, {"rect", {{"size", {10, 10}}}}};
            world->resources().setOverride(MyTrellisManager::SCENE_DIRECTORY + prefab, tree.dump());
        }
        nlohmann::json stages = {{"ListStageScene",
                                  {{{"ID", "MainStageScene"},
                                    {"SceneName", "MainStageScene"},
                                    {"HUDScriptName", ""},
                                    {"HUDPrefabName", ""},
                                    {"ListScene", list}}}}};
        world->resources().setOverride("Settings/Trellis/MyTrellisConfigStageScenes", stages.dump());
        // The notice: a message popup with a body and a close button, as the notice's layout has.
        nlohmann::json popups = {{"ListPopup",
                                  {{{"ID", "DialogCantPlay"},
                                    {"ScriptName", "MyTrellisPopup0Button"},
                                    {"PrefabName", "Dialog0ButtonPopup"},
                                    {"AssetBundleURL", ""},
                                    {"AssetBundleVersion", 0}}}}};
        world->resources().setOverride("Settings/Trellis/MyTrellisConfigPopups", popups.dump());
    }

    MyTrellisManager* manager() const { return MyTrellisManager::FindInstance(); }
    std::optional<ESceneID> currentScene() const {
        MyTrellisManager* found = manager();
        MyTrellisScene* scene = found ? found->CurrentScene() : nullptr;
        if (!scene || scene->State() != EBaseState::Update) return std::nullopt;
        return scene->ID();
    }
    // The screen the manager was last asked for.
    std::optional<ESceneID> requestedScene() const {
        MyTrellisManager* found = manager();
        MyTrellisScene* scene = found ? found->NextScene() : nullptr;
        if (!scene) scene = found ? found->CurrentScene() : nullptr;
        if (!scene) return std::nullopt;
        return scene->ID();
    }

    std::vector<std::string> sounds() const {
        auto* audio = world->system<platform::AudioSystem>();
        auto* recorder = audio ? audio->backendAs<platform::HeadlessAudioBackend>() : nullptr;
        return recorder ? recorder->playedClipNames() : std::vector<std::string>{};
    }
    size_t soundCount(const std::string& name) const {
        size_t count = 0;
        for (const std::string& played : sounds())
            if (played.find(name) != std::string::npos) ++count;
        return count;
    }

    std::string text(std::string_view path) const { return driver.textOf(path).value_or("<missing>"); }

    // The rows of the round history, as shown: "1. 14 0".
    std::vector<std::string> historyRows() const {
        std::vector<std::string> rows;
        platform::GameObject* content = screen->find("pnlEndRound/scrollHistory/Content");
        if (!content) return rows;
        for (platform::GameObject* row : content->children()) {
            if (!row->activeSelf()) continue;
            auto read = [row](const char* name) {
                platform::GameObject* found = row->findChild(name);
                auto* label = found ? found->getComponent<platform::Text>() : nullptr;
                return label ? label->text : std::string("?");
            };
            rows.push_back(read("txtRound") + " " + read("txtPlayerScore") + " " + read("txtCompScore"));
        }
        return rows;
    }

    // Frames until the panel has slid in and rests in its place.
    bool waitForPanel(const char* node) {
        return driver.runUntil(
            [&] {
                platform::GameObject* panel = screen->findDescendant(node);
                return panel && panel->activeInHierarchy() && panel->localPosition().y == 0;
            },
            60);
    }
};
