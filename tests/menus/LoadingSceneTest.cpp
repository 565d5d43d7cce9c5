// The loading screen in simulated time: the logo turns to face the player and the main menu is asked
// for 2.5 seconds after the screen's logo starts, with the settings and how-to-play dialogs made ahead.
#include <cmath>

#include "GameBoot.h"
#include "GeneratedArt.h"
#include "MenusFixture.h"
#include "MyTrellisClassRegistry.h"
#include "platform/Log.h"

namespace {

class LoadingSceneTest : public MenusTest {
  protected:
    // Shows the loading screen and runs frames until its logo sequence has started; the time it started.
    double startLoading() {
        manager()->ShowScene(ESceneID::LoadingScene);
        EXPECT_TRUE(driver->runUntil([&] { return driver->isActive("LoadingScene/Logo"); }));
        return now();
    }
    bool menuRequested() const {
        return manager()->NextScene() && manager()->NextScene()->ID() == ESceneID::MenuScene;
    }
    float logoTurn() const { return driver->find("LoadingScene/Logo/imgLogo")->localEulerAngles().y; }
};

}  // namespace

TEST_F(LoadingSceneTest, TheMenuIsAskedForTwoAndAHalfSecondsAfterTheLogoStarts) {
    const double start = startLoading();
    EXPECT_NEAR(logoTurn(), 90, 0.01);  // edge-on
    driver->advance(start + 0.9 - now());
    EXPECT_NEAR(logoTurn(), 90, 0.01);  // still waiting out the first second
    driver->advance(start + 1.75 - now());
    EXPECT_GT(logoTurn(), 1);  // turning
    EXPECT_LT(logoTurn(), 89);
    driver->advance(start + 2.45 - now());
    EXPECT_FALSE(menuRequested());
    EXPECT_EQ(manager()->CurrentScene()->ID(), ESceneID::LoadingScene);
    driver->advance(start + 2.55 - now());
    EXPECT_TRUE(menuRequested());
    EXPECT_NEAR(logoTurn(), 0, 0.01);                                            // facing the player
    EXPECT_GT(driver->find("LoadingScene/Logo/imgLogo")->localScale().x, 1.0f);  // swelling
    EXPECT_TRUE(runUntilCurrent(ESceneID::MenuScene));
}

TEST_F(LoadingSceneTest, TheSettingsAndHowToPlayDialogsExistHiddenBeforeTheMenuIsFirstShown) {
    startLoading();
    ASSERT_TRUE(driver->runUntil([&] { return menuRequested(); }));
    for (EPopupID id : {EPopupID::DialogSetting, EPopupID::DialogHowToPlay}) {
        SCOPED_TRACE(EPopupIDName(id));
        const std::string& prefab = manager()->PopupConfig().at(id).PrefabName;
        platform::GameObject* dialog = manager()->CanvasOnTopPopup()->findChild(prefab);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->activeSelf());
    }
    EXPECT_TRUE(manager()->OpenPopups().empty());
}

TEST(ShippedConfiguration, NamesOnlyClassesTheAppRegistersAndBootsWithoutErrors) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("ginrummy_menus_config_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    platform::LogCapture logs;
    BootOptions options = gameBootOptions(data);
    BootResult booted = bootGame(std::move(options));
    ASSERT_NE(booted.world, nullptr) << booted.error;
    platform::headless::Driver driver(*booted.world);
    driver.advance(3);  // past the loading screen, when the booter shows it
    EXPECT_TRUE(dataErrors(logs).empty()) << dataErrors(logs).front();
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    for (const auto& [id, record] : manager->PopupConfig())
        EXPECT_TRUE(MyTrellisClassRegistry::instance().containsPopup(record.ScriptName)) << record.ScriptName;
    ASSERT_EQ(manager->ListStageScene().size(), 1u);
    EXPECT_NE(manager->ListStageScene().front()->FindScene(ESceneID::LoadingScene), nullptr);
    booted.world.reset();
    fs::remove_all(data);
}
