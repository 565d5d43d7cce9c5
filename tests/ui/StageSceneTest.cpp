// The stage scene's shared pieces: the HUD over the screens that show it, screens whose templates come
// from an asset bundle, and requests for what is already shown or not configured.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TrellisFixture.h"

namespace {

class RecordingHUD : public MyTrellisHUD {
  public:
    using MyTrellisHUD::MyTrellisHUD;
    void OnTrellisSceneSwitch(MyTrellisScene* scene) override {
        platform::World::current()->instance<HookLog>().lines.push_back(
            "HUD.SceneSwitch." + std::string(ESceneIDName(scene->ID())));
    }
};

}  // namespace

TEST_F(TrellisTest, TheHUDShowsOverScreensThatWantItAndHearsEverySwitch) {
    MyTrellisClassRegistry::instance().addHUD<RecordingHUD>("TestHUD");
    world->resources().setOverride(MyTrellisManager::HUD_DIRECTORY + "TestHUD",
                                   R"({"name": "TestHUD", "rect": {}, "children": [{"name": "txtGold"}]})");
    configureScreens({{ESceneID::LoadingScene}, {ESceneID::MenuScene, 0, 0, false, true}}, "TestHUD");
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    MyTrellisHUD* hud = manager()->CurrentStageScene()->HUD();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(driver->runUntil([&] { return hud->State() == EBaseState::Update; }, 5));
    // Its container comes first under the top canvas, before the popups.
    EXPECT_EQ(manager()->CanvasOnTop()->child(0), manager()->CanvasOnTopHUD());
    EXPECT_EQ(hud->Object()->parent(), manager()->CanvasOnTopHUD());
    EXPECT_TRUE(driver->isActive("CanvasOnTop/HUD/TestHUD/txtGold"));

    manager()->ShowScene(ESceneID::MenuScene);  // hides the HUD
    ASSERT_TRUE(runUntilShown(ESceneID::MenuScene));
    EXPECT_FALSE(hud->Object()->activeSelf());
    hooks().clear();
    manager()->ShowScene(ESceneID::LoadingScene);
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    EXPECT_TRUE(hud->Object()->activeSelf());
    EXPECT_NE(std::find(hooks().begin(), hooks().end(), "HUD.SceneSwitch.LoadingScene"), hooks().end());
}

TEST_F(TrellisTest, AScreenFromABundleWaitsForItAndClonesItsTemplateFromIt) {
    std::filesystem::path bundle =
        std::filesystem::temp_directory_path() / ("trellis_bundle_" + std::to_string(::getpid()) + ".json");
    std::ofstream(bundle)
        << R"({"GameScene": {"name": "FromTheBundle", "rect": {}, "children": [{"name": "imgBundled"}]}})";
    configureScreens(
        {{ESceneID::LoadingScene}, {ESceneID::GameScene, 0, 0, false, false, "file://" + bundle.string()}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    manager()->ShowScene(ESceneID::GameScene);
    ASSERT_TRUE(driver->runUntil([&] { return manager()->CurrentScene()->ID() == ESceneID::GameScene; }, 10));
    MyTrellisScene* game = manager()->CurrentScene();
    driver->step();
    EXPECT_EQ(game->State(), EBaseState::LoadAssetBundle);  // the bundle arrives in a later frame
    ASSERT_TRUE(runUntilShown(ESceneID::GameScene, 20));
    ASSERT_NE(game->Bundle(), nullptr);
    // Named after its template, from the bundle and not from the resources.
    EXPECT_TRUE(driver->isActive("Canvas/GameScene/imgBundled"));
    std::filesystem::remove(bundle);
}

TEST_F(TrellisTest, AskingForTheShownScreenChangesNothingAndALaterRequestReplacesItsCallbacks) {
    configureScreens({{ESceneID::LoadingScene}, {ESceneID::MenuScene}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    manager()->ShowScene(ESceneID::MenuScene);
    ASSERT_TRUE(runUntilShown(ESceneID::MenuScene));
    hooks().clear();
    int entered = 0;
    manager()->ShowScene(ESceneID::MenuScene, false, true, nullptr, [&] { ++entered; });
    driver->step(5);
    EXPECT_TRUE(hooks().empty()) << testing::PrintToString(hooks());
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(manager()->SceneStack().size(), 2u);
    manager()->ShowScene(ESceneID::LoadingScene);
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    EXPECT_EQ(entered, 0);  // the last request's callbacks (none) replaced the stored ones

    // Screens and stage scenes that are not configured are ignored without a word.
    platform::LogCapture logs;
    manager()->ShowScene(ESceneID::GameScene);
    EXPECT_EQ(manager()->GetScene(ESceneID::GameScene), nullptr);
    driver->step(3);
    EXPECT_EQ(manager()->CurrentScene()->ID(), ESceneID::LoadingScene);
    EXPECT_TRUE(logs.entries().empty());
}
