#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The framework's identifiers. Screens, popups and stage scenes are keyed by these in the configuration
// and in every call to the screen manager.

// Where a screen, popup or HUD is in its lifecycle; the screen manager moves it along.
enum class EBaseState {
    Idle = 0,             // not shown
    LoadAssetBundle = 1,  // waiting for its asset bundle, if it uses one
    Init = 2,             // its object is to be found or cloned
    Enter = 3,            // to be shown (transition started)
    Visible = 4,          // waiting for the show transition to end
    Update = 5,           // shown, updated every frame
    Exit = 6,             // to be hidden (transition started)
    Invisible = 7,        // waiting for the hide transition to end
};

enum class EStageSceneID { MainStageScene = 0 };

enum class ESceneID { MenuScene = 0, GameScene = 1, LoadingScene = 2 };

enum class EPopupID {
    Dialog0ButtonPopup = 0,
    Dialog1ButtonPopup = 1,
    Dialog2ButtonsPopup = 2,
    DialogEsc = 3,
    DialogChooseGameType = 4,
    DialogSetting = 5,
    DialogCantPlay = 6,
    DialogHowToPlay = 7,
    DialogBonus = 8,
    DialogRating = 9,
    DialogExit = 10,
};

// The loading state of one engine level, driven by the screen manager.
enum class EStageSceneState {
    Idle = 0,
    Unload = 1,
    Unloading = 2,
    Load = 3,
    Loading = 4,
    PosLoad = 5,
    Update = 6
};

// Member names, as messages and the configuration write them ("DialogExit").
std::string_view EBaseStateName(EBaseState state);
std::string_view EStageSceneIDName(EStageSceneID id);
std::string_view ESceneIDName(ESceneID id);
std::string_view EPopupIDName(EPopupID id);

// An identifier as the configuration writes it: its member name or its number. Nothing for anything else.
std::optional<EStageSceneID> readStageSceneID(const nlohmann::json& value);
std::optional<ESceneID> readSceneID(const nlohmann::json& value);
std::optional<EPopupID> readPopupID(const nlohmann::json& value);
