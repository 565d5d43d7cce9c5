// The configuration records and the booter: what a record set accepts, what the manager reports, and
// when the booter hands over.
#include "MyTrellisBooter.h"
#include "MyTrellisConfig.h"
#include "TrellisFixture.h"

// The first record carries the fold-out flag and the two index members, and none of them stops the
// read. IsFoldOut must still be a boolean, though, as the cases of the next test show.
TEST(TrellisConfig, RecordsReadByMemberNameWithAuthoringFieldsIgnored) {
    MyTrellisConfigPopups popups;
    std::string error;
    ASSERT_TRUE(ReadTrellisConfig(R"({"NumDefault": 4, "ListPopup": [
        {"IsFoldOut": true, "ID": "DialogExit", "ScriptNameIndex": 9, "ScriptName": "DialogExit",
         "PrefabNameIndex": 3, "PrefabName": "DialogExit", "AssetBundleURL": "", "AssetBundleVersion": 2},
        {"ID": 6, "ScriptName": "DialogNotice", "PrefabName": "DialogCantPlay"}]})",
                                  popups, error))
        << error;
    // Fatal, because the checks below index both records and would read past the end of a shorter
    // list.
    ASSERT_EQ(popups.ListPopup.size(), 2u);
    EXPECT_EQ(popups.ListPopup[0].ID, EPopupID::DialogExit);
    EXPECT_EQ(popups.ListPopup[0].AssetBundleVersion, 2);
    EXPECT_EQ(popups.ListPopup[1].ID, EPopupID::DialogCantPlay);  // numbers work as well as names
    EXPECT_EQ(popups.ListPopup[1].PrefabName, "DialogCantPlay");

    // The same call reads another kind of record set, chosen by the type of its second argument.
    // Here the lists are nested, with screens inside a stage.
    MyTrellisConfigStageScenes stages;
    ASSERT_TRUE(ReadTrellisConfig(R"({"ListStageScene": [{"ID": "MainStageScene", "SceneName": "Main",
        "ListScene": [{"ID": "GameScene", "ScriptName": "GameScene", "PrefabName": "GameScene", "FadeInDuration": 0.2}]}]})",
                                  stages, error))
        << error;
    const MyTrellisConfigScene& game = stages.ListStageScene.at(0).ListScene.at(0);
    EXPECT_EQ(game.ID, ESceneID::GameScene);
    EXPECT_FLOAT_EQ(game.FadeInDuration, 0.2f);
    EXPECT_FLOAT_EQ(game.FadeOutDuration, 0.5f);  // the default
    EXPECT_FALSE(game.IsInitWhenLoadStageScene);
}

// Each faulty text must be refused with one exact message. The message gives the path to the
// fault, with indices counted from zero, so a bad member in the second popup record is reported
// under ListPopup[1].
TEST(TrellisConfig, AFaultyRecordSetIsRefusedWithWhereTheFaultIs) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"{", "is not well-formed JSON"},
        {"[]", "must be a JSON object"},
        {"{}", "ListPopup: is missing"},
        {R"({"ListPopup": {}})", "ListPopup: must be a list"},
        {R"({"ListPopup": [{"ScriptName": "X"}]})", "ListPopup[0].ID: is missing"},
        {R"({"ListPopup": [{"ID": "DialogShop"}]})", "ListPopup[0].ID: no popup is called \"DialogShop\""},
        {R"({"ListPopup": [{"ID": 0}, {"ID": 1, "AssetBundleVersion": "2"}]})",
         "ListPopup[1].AssetBundleVersion: must be a whole number"},
        {R"({"NumDefault": 1.5, "ListPopup": []})", "NumDefault: must be a whole number"},
        {R"({"ListPopup": [{"ID": 0, "IsFoldOut": 1}]})", "ListPopup[0].IsFoldOut: must be true or false"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        MyTrellisConfigPopups popups;
        // A marker that none of the texts would set. Finding 99 again afterwards shows that a
        // refused read leaves the caller's records alone, even when, as in the case of two
        // records, the first one was well formed.
        popups.NumDefault = 99;
        std::string error;
        EXPECT_FALSE(ReadTrellisConfig(test.text, popups, error));
        EXPECT_EQ(error, test.error);
        EXPECT_EQ(popups.NumDefault, 99);  // untouched
    }
    // The stage itself is valid, so the fault is found one level down and the path has to carry
    // both indices.
    MyTrellisConfigStageScenes stages;
    std::string error;
    EXPECT_FALSE(ReadTrellisConfig(R"({"ListStageScene": [{"ID": 0, "ListScene": [{"ID": "Lobby"}]}]})",
                                   stages, error));
    EXPECT_EQ(error, "ListStageScene[0].ListScene[0].ID: no screen is called \"Lobby\"");
}

// The classes of the screens and dialogs above the framework are registered by the app; the menus tests
// boot the whole game and check every record. Here: the framework's own three popups.
TEST_F(TrellisTest, TheShippedConfigurationHasTheStandardPopupsWithTheirClasses) {
    boot();
    for (EPopupID id :
         {EPopupID::Dialog0ButtonPopup, EPopupID::Dialog1ButtonPopup, EPopupID::Dialog2ButtonsPopup}) {
        auto record = manager()->PopupConfig().find(id);
        // Fatal, since the next check dereferences the iterator. A missing record ends the test
        // here and prints the popup's name.
        ASSERT_NE(record, manager()->PopupConfig().end()) << EPopupIDName(id);
        EXPECT_TRUE(MyTrellisClassRegistry::instance().containsPopup(record->second.ScriptName))
            << record->second.ScriptName;
    }
}

TEST_F(TrellisTest, APopupRecordNamingAMissingClassIsReportedAtStart) {
    world->resources().setOverride("Settings/Trellis/MyTrellisConfigPopups",
                                   R"({"ListPopup": [{"ID": "DialogExit", "ScriptName": "DialogExit",
                                       "PrefabName": "DialogExit"}]})");
    // The capture has to exist before the manager is asked for, because the message is logged
    // while Instance() runs. The override above must likewise be in place by then.
    platform::LogCapture logs;
    MyTrellisManager::Instance();
    EXPECT_TRUE(
        logs.contains(platform::LogLevel::Error,
                      "[MyTrellisManager] _InitConfig(): Popup DialogExit names the class \"DialogExit\", "
                      "which does not exist."));
}

TEST_F(TrellisTest, MissingConfigurationsAreReportedInTheManagersWords) {
    world->resources().hide("Settings/Trellis/MyTrellisConfigStageScenes");
    world->resources().hide("Settings/Trellis/MyTrellisConfigPopups");
    platform::LogCapture logs;
    MyTrellisManager::Instance();
    // The whole list is compared rather than searched. This fixes the order of the two messages,
    // rules out further errors, and shows that a missing scene file does not keep the popup file
    // from being tried.
    EXPECT_EQ(
        logs.lines(platform::LogLevel::Error),
        (std::vector<std::string>{"[MyTrellisManager] _InitConfig(): Could not scene config file.",
                                  "[MyTrellisManager] _InitConfig(): Could not load popup config file."}));
}

TEST_F(TrellisTest, AHUDClassWithoutTemplateStopsTheConfigurationSoNoPopupCanBeShown) {
    // A HUD class name together with an empty prefab name is the combination that is refused. The
    // stage is otherwise complete, though it has no screens.
    world->resources().setOverride("Settings/Trellis/MyTrellisConfigStageScenes",
                                   R"({"ListStageScene": [{"ID": 0, "SceneName": "MainStageScene",
                                       "HUDScriptName": "MyHUD", "HUDPrefabName": "", "ListScene": []}]})");
    platform::LogCapture logs;
    MyTrellisManager* manager = MyTrellisManager::Instance();
    EXPECT_TRUE(
        logs.contains(platform::LogLevel::Error,
                      "[MyTrellisManager] _InitConfig(): HUD prefab of MyHUD is empty. Please setup it on "
                      "Menu Bar."));
    EXPECT_TRUE(manager->ListStageScene().empty());
    // The popup records were not overridden, and the shipped ones include this popup. It still
    // cannot be shown, so the HUD fault also stops what comes after the stages.
    EXPECT_EQ(manager->ShowPopup(EPopupID::Dialog0ButtonPopup), nullptr);
}

namespace {
// A level with a booter of the given settings and the shipped canvases.
std::string levelWithBooter(int mode, float delay) {
    return R"({"objects": [
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
        {"name": "CanvasOnTop", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
        {"name": "CanvasSceneFading", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
        {"name": "Booter", "components": [{"type": "MyTrellisBooter", "mDefaultSceneID": 0, "mBootMode": )" +
           std::to_string(mode) + R"(, "mDelayTimeOnDevice": )" + std::to_string(delay) + "}]}]}";
}
}  // namespace

TEST_F(TrellisTest, TheBooterHandsOverAtOnceAfterItsDelayOrWhenTheAppIsReady) {
    configureScreens({{ESceneID::MenuScene}});
    struct Case {
        const char* what;
        int mode;
        float delay;
        std::uint64_t requestedAfterFrames;  // 0: never
    };
    // Frames are counted from 1, and the booter starts in the first. Half a second is expected at
    // frame 31, thirty frames after a delay of zero, which puts one step at a sixtieth of a
    // second.
    const std::vector<Case> cases = {
        {"instant", 0, 0, 1},
        {"a delay of zero asks in the frame the booter starts", 1, 0, 1},
        {"a delay of half a second", 1, 0.5f, 31},
        {"waiting for an initialisation that never says it is ready", 2, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Run by hand so that each case begins afresh; the screens are then configured again. The
        // last case expects IsBooted() to be false after three cases that did boot, so it depends
        // on SetUp clearing that static state.
        SetUp();
        configureScreens({{ESceneID::MenuScene}});
        world->resources().setOverride("Levels/BootLevel", levelWithBooter(test.mode, test.delay));
        ASSERT_TRUE(world->loadLevel("BootLevel"));
        // The subscriber is handed a callback and drops it, so readiness is never announced. It
        // must be added before the first step, in which the booter starts.
        if (test.mode == 2)
            world->findAnywhere("Booter")->getComponent<MyTrellisBooter>()->OnPreLoad().add(
                [](std::function<void()>) {});
        std::uint64_t requested = 0;
        // Stops at the first frame that has a screen on the stack. Forty frames leave room beyond
        // the expected 31; if nothing is requested in that time, the result stays 0, which stands
        // for never.
        for (std::uint64_t frames = 1; frames <= 40 && !requested; ++frames) {
            driver->step();
            if (manager() && !manager()->SceneStack().empty()) requested = frames;
        }
        EXPECT_EQ(requested, test.requestedAfterFrames);
        EXPECT_EQ(MyTrellisBooter::IsBooted(), test.requestedAfterFrames != 0);
    }
}

TEST_F(TrellisTest, ALevelLoadedAgainDoesNotBootTwice) {
    configureScreens({{ESceneID::MenuScene}, {ESceneID::LoadingScene}});
    world->resources().setOverride("Levels/BootLevel", levelWithBooter(0, 0));
    ASSERT_TRUE(world->loadLevel("BootLevel"));
    ASSERT_TRUE(runUntilShown(ESceneID::MenuScene));
    // A second screen goes on top so that another boot would be noticed: asking for the menu again
    // would alter the size of the stack or its top entry.
    manager()->ShowScene(ESceneID::LoadingScene);
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    ASSERT_TRUE(world->loadLevel("BootLevel"));  // its booter starts again
    // In mode 0 a booter asks in its first frame, so five frames are enough for an unwanted second
    // request to appear.
    driver->step(5);
    EXPECT_EQ(manager()->SceneStack().size(), 2u);
    EXPECT_EQ(manager()->SceneStack().back()->ID(), ESceneID::LoadingScene);
}
