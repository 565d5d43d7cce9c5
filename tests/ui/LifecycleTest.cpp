// Screens through the manager frame by frame: the states in order, the frames each hand-over costs, the
// fader's timing, the back key through the screen history, and the one-shot callbacks of ShowScene.
#include "TrellisFixture.h"

using platform::Color;

namespace {
std::string at(const char* hook, std::uint64_t frame) {
    return std::string(hook) + "@" + std::to_string(frame);
}
}  // namespace

TEST_F(TrellisTest, BootRunsTheLoadingScreenThroughItsStatesInOrder) {
    configureScreens({{ESceneID::LoadingScene}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    // The stage scene unloads before its first load (nothing to forget yet), then the screen starts
    // and each hand-over costs a frame: Init, Enter, and Visible (no fade) with the first Update.
    const auto& lines = hooks();
    ASSERT_EQ(lines.size(), 5u) << testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with("LoadingScene.Destroy@"));
    auto frameOf = [](const std::string& line) { return std::stoull(line.substr(line.find('@') + 1)); };
    const std::uint64_t init = frameOf(lines[1]);
    EXPECT_EQ(lines[1], "LoadingScene." + at("Init", init));
    EXPECT_EQ(lines[2], "LoadingScene." + at("Enter", init + 1));
    EXPECT_EQ(lines[3], "LoadingScene." + at("Visible", init + 2));
    EXPECT_EQ(lines[4], "LoadingScene." + at("Update", init + 2));
    // Its object came from its template, under "Canvas", and is shown.
    EXPECT_TRUE(driver->isActive("Canvas/LoadingScene"));
    EXPECT_EQ(manager()->SceneStack().size(), 1u);
}

TEST_F(TrellisTest, ASwitchWithoutFadesCostsOneFramePerHandOver) {
    configureScreens({{ESceneID::LoadingScene}, {ESceneID::MenuScene}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    hooks().clear();
    const std::uint64_t asked = frame();
    manager()->ShowScene(ESceneID::MenuScene);
    driver->step(3);
    // The menu's object does not exist before its Init, and the loading screen is still up.
    EXPECT_TRUE(driver->isActive("Canvas/LoadingScene"));
    driver->step();
    EXPECT_FALSE(driver->isActive("Canvas/LoadingScene"));  // deactivated when the menu enters
    EXPECT_TRUE(driver->isActive("Canvas/MenuScene"));
    driver->step();
    EXPECT_EQ(hooks(),
              (std::vector<std::string>{
                  "LoadingScene." + at("Exit", asked + 1), "LoadingScene." + at("Invisible", asked + 2),
                  "MenuScene." + at("Init", asked + 3), "MenuScene." + at("Enter", asked + 4),
                  "MenuScene." + at("Visible", asked + 5), "MenuScene." + at("Update", asked + 5)}));
}

TEST_F(TrellisTest, TheFaderWritesItsAlphaEveryFrameAndHoldsTheSwitchForItsDurations) {
    configureScreens({{ESceneID::LoadingScene, 0, 0.5f}, {ESceneID::MenuScene, 0.25f, 0}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    MyTrellisSceneFading* fader = manager()->CurrentSceneFading();
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(fader->Image(), nullptr);
    EXPECT_FALSE(fader->Image()->enabled());
    EXPECT_TRUE(driver->canTap("LoadingScene/btnNext"));

    manager()->ShowScene(ESceneID::MenuScene);
    driver->step();  // the loading screen exits: the fade to black starts
    const double exitTime = world->time().time;
    ASSERT_EQ(fader->State(), MyTrellisSceneFading::EState::FadeOut);
    std::vector<float> alphas;
    while (fader->IsFading() && alphas.size() < 100) {
        alphas.push_back(fader->Image()->color.a);
        EXPECT_TRUE(fader->Image()->enabled());
        // The black image catches every touch while it is on.
        EXPECT_FALSE(driver->canTap("LoadingScene/btnNext"));
        driver->step();
    }
    // Thirty frames of 1/60 s make the half second, each a little darker than the one before.
    EXPECT_NEAR(world->time().time - exitTime, 0.5, 1.5 / 60);
    ASSERT_GE(alphas.size(), 29u);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_GT(alphas[i], alphas[i - 1]);
    EXPECT_NEAR(alphas.front(), 0.0f, 1e-4f);
    EXPECT_GE(fader->Image()->color.a, 1.0f - 1e-4f);  // opaque at the end, and still on
    EXPECT_TRUE(fader->Image()->enabled());

    ASSERT_TRUE(driver->runUntil([&] { return fader->State() == MyTrellisSceneFading::EState::FadeIn; }, 10));
    const double enterTime = world->time().time;
    float last = 2;
    while (fader->IsFading()) {
        EXPECT_LT(fader->Image()->color.a, last);
        last = fader->Image()->color.a;
        driver->step();
    }
    EXPECT_NEAR(world->time().time - enterTime, 0.25, 1.5 / 60);
    EXPECT_FALSE(fader->Image()->enabled());
    ASSERT_TRUE(runUntilShown(ESceneID::MenuScene, 3));
    EXPECT_TRUE(driver->canTap("MenuScene/btnNext"));
}

TEST_F(TrellisTest, EagerScreensAreInitialisedTwoAFrameAfterTheLevelLoads) {
    // Three eager screens (two records share the game screen's ID; the first of them is the one shown)
    // and one that waits for its first show.
    configureScreens({{ESceneID::MenuScene, 0, 0, true},
                      {ESceneID::GameScene, 0, 0, true},
                      {ESceneID::GameScene, 0, 0, false},
                      {ESceneID::LoadingScene, 0, 0, true}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    std::vector<std::string> inits;
    for (const std::string& line : hooks())
        if (line.find(".Init@") != std::string::npos) inits.push_back(line);
    ASSERT_EQ(inits.size(), 3u) << testing::PrintToString(hooks());
    auto frameOf = [](const std::string& line) { return std::stoull(line.substr(line.find('@') + 1)); };
    const std::uint64_t first = frameOf(inits[0]);
    EXPECT_EQ(inits[0], "MenuScene." + at("Init", first));
    EXPECT_EQ(inits[1], "GameScene." + at("Init", first));
    EXPECT_EQ(inits[2], "LoadingScene." + at("Init", first + 1));
    // The requested screen starts in that second frame and, being built, enters at once.
    EXPECT_NE(std::find(hooks().begin(), hooks().end(), "LoadingScene." + at("Enter", first + 1)),
              hooks().end());
}

TEST_F(TrellisTest, TheBackKeyClosesTheNewestPopupThenWalksBackThroughTheHistory) {
    configureScreens({{ESceneID::LoadingScene}, {ESceneID::MenuScene}, {ESceneID::GameScene}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    manager()->ShowScene(ESceneID::MenuScene);
    ASSERT_TRUE(runUntilShown(ESceneID::MenuScene));
    manager()->ShowScene(ESceneID::GameScene);
    ASSERT_TRUE(runUntilShown(ESceneID::GameScene));
    ASSERT_EQ(manager()->SceneStack().size(), 3u);

    ASSERT_NE(manager()->ShowPopup(EPopupID::Dialog1ButtonPopup), nullptr);
    ASSERT_NE(manager()->ShowRepeatablePopup(EPopupID::Dialog0ButtonPopup), nullptr);
    ASSERT_TRUE(runUntilPopupsSettle());
    driver->pressBack();  // the newest popup closes; the screen stays
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().size() == 1; }));
    EXPECT_EQ(manager()->OpenPopups()[0]->ID(), EPopupID::Dialog1ButtonPopup);
    // The remaining popup becomes current in the next pass; until then the key would go to the screen.
    driver->step();
    driver->pressBack();
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }));
    EXPECT_EQ(manager()->CurrentScene()->ID(), ESceneID::GameScene);
    EXPECT_EQ(manager()->SceneStack().size(), 3u);

    driver->pressBack();
    ASSERT_TRUE(runUntilShown(ESceneID::MenuScene));
    EXPECT_EQ(manager()->SceneStack().size(), 2u);
    driver->pressBack();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    ASSERT_EQ(manager()->SceneStack().size(), 1u);
    // At the bottom of the history the key does nothing.
    hooks().clear();
    driver->pressBack();
    driver->step(5);
    EXPECT_TRUE(hooks().empty()) << testing::PrintToString(hooks());
    EXPECT_FALSE(manager()->Back());
}

TEST_F(TrellisTest, ReturningToAnEarlierScreenForgetsWhatWasVisitedAfterIt) {
    configureScreens({{ESceneID::LoadingScene}, {ESceneID::MenuScene}, {ESceneID::GameScene}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    for (ESceneID id : {ESceneID::MenuScene, ESceneID::GameScene, ESceneID::MenuScene}) {
        manager()->ShowScene(id);
        ASSERT_TRUE(runUntilShown(id));
    }
    std::vector<ESceneID> stack;
    for (MyTrellisScene* scene : manager()->SceneStack())
        stack.push_back(scene->ID());
    EXPECT_EQ(stack, (std::vector<ESceneID>{ESceneID::LoadingScene, ESceneID::MenuScene}));
    // A screen built once is not built again.
    size_t menuInits = 0;
    for (const std::string& line : hooks())
        menuInits += line.starts_with("MenuScene.Init@") ? 1 : 0;
    EXPECT_EQ(menuInits, 1u);
}

TEST_F(TrellisTest, ShowSceneCallbacksRunOnceAtTheirPointsOfTheNextEntry) {
    configureScreens({{ESceneID::LoadingScene}, {ESceneID::MenuScene, 0.1f, 0}, {ESceneID::GameScene}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    hooks().clear();
    auto note = [&](const char* what) {
        return [this, what] { hooks().push_back(std::string("callback.") + what); };
    };
    manager()->ShowScene(ESceneID::MenuScene, false, true, note("preEnter"), note("postEnter"),
                         note("postVisible"));
    ASSERT_TRUE(runUntilShown(ESceneID::MenuScene));
    std::vector<std::string> order;
    for (const std::string& line : hooks())
        order.push_back(line.substr(0, line.find('@')));
    EXPECT_EQ(order,
              (std::vector<std::string>{"LoadingScene.Exit", "LoadingScene.Invisible", "MenuScene.Init",
                                        "callback.preEnter", "MenuScene.Enter", "callback.postEnter",
                                        "MenuScene.Visible", "callback.postVisible", "MenuScene.Update"}));
    hooks().clear();
    manager()->ShowScene(ESceneID::GameScene);
    ASSERT_TRUE(runUntilShown(ESceneID::GameScene));
    for (const std::string& line : hooks())
        EXPECT_FALSE(line.starts_with("callback.")) << line;
}

TEST_F(TrellisTest, AFadeAskedDuringAnotherRestartsFromItsOwnBeginning) {
    configureScreens({{ESceneID::LoadingScene}});
    boot();
    ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    MyTrellisSceneFading* fader = manager()->CurrentSceneFading();
    fader->FadeIn(0.5f);
    driver->step(10);
    EXPECT_LT(fader->Image()->color.a, 0.7f);  // two thirds of the way back to clear
    fader->FadeOut(0.5f);
    driver->step();
    // The last request wins: black again from zero, one frame in.
    EXPECT_NEAR(fader->Image()->color.a, (1.0f / 60) / 0.5f, 1e-3f);
    EXPECT_EQ(fader->State(), MyTrellisSceneFading::EState::FadeOut);
    // No duration: no fade at all.
    fader->FadeIn(0);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_FALSE(fader->Image()->enabled());
}
