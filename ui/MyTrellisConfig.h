#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TrellisIDs.h"

// The framework's configuration, read once by the screen manager from two JSON resources under
// "Settings/Trellis/" whose members carry these names. Identifiers may be written as member names
// ("DialogExit") or numbers. The fields marked authoring belong to the editing tool: they are read (and
// must have their type) but change nothing at run time.

struct MyTrellisConfigScene {
    bool IsFoldOut = false;  // authoring
    ESceneID ID = ESceneID::MenuScene;
    int ScriptNameIndex = 0;  // authoring
    int PrefabNameIndex = 0;  // authoring
    std::string ScriptName;   // the screen's class
    std::string PrefabName;   // its template under "Prefabs/Trellis/Scenes/" (or its name in the bundle)
    std::string AssetBundleURL;
    int AssetBundleVersion = 0;
    bool IsInitWhenLoadStageScene = false;
    bool IsHideHUD = false;
    float FadeInDuration = 0.5f;
    float FadeOutDuration = 0.5f;
};

struct MyTrellisConfigStageScene {
    bool IsFoldOut = false;  // authoring
    EStageSceneID ID = EStageSceneID::MainStageScene;
    std::string SceneName;       // the engine level
    int SceneNameIndex = 0;      // authoring
    int HUDScriptNameIndex = 0;  // authoring
    int HUDPrefabNameIndex = 0;  // authoring
    std::string HUDScriptName;   // empty: no HUD
    std::string HUDPrefabName;
    std::vector<MyTrellisConfigScene> ListScene;
};

struct MyTrellisConfigStageScenes {
    static constexpr const char* kResourceName = "MyTrellisConfigStageScenes";
    std::vector<MyTrellisConfigStageScene> ListStageScene;
};

struct MyTrellisConfigPopup {
    bool IsFoldOut = false;  // authoring
    EPopupID ID = EPopupID::Dialog0ButtonPopup;
    int ScriptNameIndex = 0;  // authoring
    std::string ScriptName;   // the popup's class
    int PrefabNameIndex = 0;  // authoring
    std::string PrefabName;   // its template under "Prefabs/Trellis/Popups/" (or its name in the bundle)
    std::string AssetBundleURL;
    int AssetBundleVersion = 0;
};

struct MyTrellisConfigPopups {
    static constexpr const char* kResourceName = "MyTrellisConfigPopups";
    int NumDefault = 0;  // authoring
    std::vector<MyTrellisConfigPopup> ListPopup;
};

// Fill the record set from the resource's text. False, the record set untouched, with the first fault in
// `error` ("ListPopup[3].ID: no popup is called \"DialogShop\"").
bool ReadTrellisConfig(std::string_view text, MyTrellisConfigStageScenes& config, std::string& error);
bool ReadTrellisConfig(std::string_view text, MyTrellisConfigPopups& config, std::string& error);
