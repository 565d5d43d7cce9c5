// The real window on a real (virtual) X display: the game boots into it, the player goes from the main
// menu through Play and a variant to the table (closing the interstitial if one comes), a click on the
// stock and a drag of a card arrive through the window's own event queue, and two presses of the close button
// during the match (the pause dialog first) end it cleanly. Run under xvfb-run by ctest; without a display it
// is skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "BaseGameRule.h"
#include "Boot.h"
#include "GameBoot.h"
#include "HumanPolicy.h"
#include "MyTrellisManager.h"
#include "platform/Preferences.h"
#include "platform/WindowMode.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/sdl/Window.h"
#include "platform/services/HouseAdCard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "profile/DesktopProfile.h"

namespace {

using platform::sdl::Window;

struct Script {
    enum class Step {
        WaitForMenu,
        ClickPlay,
        ClickVariant,
        WaitForDeal,
        ClickStock,
        DragCard,
        FirstClose,
        SecondClose,
        Done
    };
    Step step = Step::WaitForMenu;
    int frames = 0;     // frames spent in this step
    int dragMoves = 0;  // pointer moves of the drag so far
    size_t handBefore = 0;
    Card* dragged = nullptr;
    platform::Vec2 from, to;     // the drag's ends, in window pixels
    bool stockAnswered = false;  // the stock click drew a card or brought the seat's hint
    bool cardMoved = false;      // the dragged card changed its place in the fan
    bool pauseOpened = false;
    int adFrames = 0;  // frames since the interstitial's close button showed
};

// Where a window click lands on the object's centre: window coordinates run down from the top.
platform::Vec2 centre(const platform::GameObject& object) {
    platform::Vec2 screen = platform::headless::Driver::centreOf(object);
    return {screen.x, platform::Screen::of(object.world()).height() - screen.y};
}

std::string bubbleText(BaseGameRule& rule) {
    platform::GameObject* text = rule.mPlayer1->gameObject()->findDescendant("txtMess");
    auto* widget = text ? text->getComponent<platform::Text>() : nullptr;
    return widget && text->activeInHierarchy() ? widget->text : "";
}

// A press in one frame and the release in the next, on the object's centre.
void click(Window& window, const platform::GameObject& object, int frame) {
    platform::Vec2 at = centre(object);
    if (frame == 1) window.postMouse(Window::Mouse::Press, at.x, at.y);
    if (frame == 2) window.postMouse(Window::Mouse::Release, at.x, at.y);
}

bool popupShown(MyTrellisManager* manager, EPopupID id) {
    MyTrellisPopup* popup = manager ? manager->TopmostPopup() : nullptr;
    return popup && popup->ID() == id && popup->State() == EBaseState::Update;
}

void advance(Script& script, Window& window) {
    BaseGameRule* rule = BaseGameRule::Instance();
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    ++script.frames;
    auto next = [&](Script::Step step) {
        script.step = step;
        script.frames = 0;
    };
    switch (script.step) {
        case Script::Step::WaitForMenu: {
            MyTrellisScene* scene = manager ? manager->CurrentScene() : nullptr;
            if (scene && scene->ID() == ESceneID::MenuScene && scene->State() == EBaseState::Update &&
                manager->NextScene() == scene)
                next(Script::Step::ClickPlay);
            return;
        }
        case Script::Step::ClickPlay:
            // After the menu's fade-in.
            if (script.frames > 40)
                click(window, *manager->CurrentScene()->Object()->findChild("btnPlay"), script.frames - 40);
            if (popupShown(manager, EPopupID::DialogChooseGameType)) next(Script::Step::ClickVariant);
            return;
        case Script::Step::ClickVariant:
            click(window, *manager->TopmostPopup()->Object()->findDescendant("btnGinRummy"), script.frames);
            if (script.frames > 2) next(Script::Step::WaitForDeal);
            return;
        case Script::Step::WaitForDeal:
            // An interstitial due at the table's entry: closed once its close button shows.
            if (platform::GameObject* ad = platform::World::current()
                                               ? platform::World::current()->findActive("HouseAd")
                                               : nullptr) {
                auto* card = ad->getComponent<platform::HouseAdCard>();
                if (platform::GameObject* close = ad->findDescendant("btnClose");
                    card && card->canClose() && close) {
                    click(window, *close, ++script.adFrames);
                }
                script.frames = 0;  // the deal starts after the close
                return;
            }
            if (rule && !rule->IsDealing() && rule->mListCardOnBoard.size() <= 31 && script.frames > 60) {
                script.handBefore = rule->mPlayer1->ListCard().size();
                next(Script::Step::ClickStock);
            }
            return;
        case Script::Step::ClickStock: {
            platform::GameObject* stock = rule->mListCardOnBoard.back()->gameObject();
            platform::Vec2 at = centre(*stock);
            if (script.frames == 1) window.postMouse(Window::Mouse::Press, at.x, at.y);
            if (script.frames == 2) window.postMouse(Window::Mouse::Release, at.x, at.y);
            if (script.frames > 4) {
                const std::string hint = bubbleText(*rule);
                script.stockAnswered = rule->mPlayer1->ListCard().size() > script.handBefore ||
                                       hint == "Draw on discard piles!" || hint == "It's not your turn!";
                next(Script::Step::DragCard);
            }
            return;
        }
        case Script::Step::DragCard: {
            // The first card of the fan, held by its left edge (its neighbour covers its middle), is
            // dragged onto the last one.
            const CardList& hand = rule->mPlayer1->ListCard();
            if (script.frames == 1) {
                script.dragged = hand.front();
                script.from = centre(*script.dragged->gameObject()) - platform::Vec2{45, 0};
                script.to = centre(*hand.back()->gameObject());
                window.postMouse(Window::Mouse::Press, script.from.x, script.from.y);
                return;
            }
            if (script.dragMoves < 8) {
                float t = static_cast<float>(++script.dragMoves) / 8;
                platform::Vec2 at = script.from + (script.to - script.from) * t;
                window.postMouse(Window::Mouse::Move, at.x, at.y);
                return;
            }
            if (script.dragMoves == 8) {
                ++script.dragMoves;
                window.postMouse(Window::Mouse::Release, script.to.x, script.to.y);
                return;
            }
            if (script.frames > 20) {
                script.cardMoved = !hand.empty() && hand.front() != script.dragged;
                next(Script::Step::FirstClose);
            }
            return;
        }
        case Script::Step::FirstClose:
            if (script.frames == 1) window.postClose();
            if (MyTrellisPopup* popup = manager->TopmostPopup();
                popup && popup->ID() == EPopupID::DialogEsc && popup->State() == EBaseState::Update) {
                script.pauseOpened = true;
                next(Script::Step::SecondClose);
            }
            return;
        case Script::Step::SecondClose:
            if (script.frames == 1) window.postClose();
            return;
        case Script::Step::Done:
            return;
    }
}

}  // namespace

TEST(WindowSmoke, TheRealWindowTakesAClickAndADragAndClosesAfterThePauseDialog) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run it under xvfb-run (ctest does)";
    Script script;
    platform::sdl::WindowOptions options;
    options.seconds = 60;  // a stuck script fails instead of hanging
    options.afterFrame = [&](Window& window) { advance(script, window); };
    std::ostringstream errors;
    std::unique_ptr<Window> window = Window::open(options, errors);
    ASSERT_NE(window, nullptr) << errors.str();

    BootOptions boot;
    boot.assetRoots = {GINRUMMY_ASSETS_DIR};
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    boot.assetRoots.push_back(GINRUMMY_GENERATED_ASSETS_DIR);
#endif
    boot.world.realWallClock = true;
    BootResult booted = bootGame(std::move(boot));
    ASSERT_NE(booted.world, nullptr) << booted.error;
    window->run(*booted.world);

    EXPECT_EQ(script.step, Script::Step::SecondClose) << "the script stopped early";
    EXPECT_TRUE(script.stockAnswered) << "the click on the stock went unanswered";
    EXPECT_TRUE(script.cardMoved) << "the dragged card kept its place";
    EXPECT_TRUE(script.pauseOpened) << "the first close did not open the pause dialog";
    EXPECT_TRUE(booted.world->quitRequested()) << "the window did not close on the second close";
}

// The window opens at the size the profile kept, F11 takes it to fullscreen and back, and what it ended
// as is in the profile for the next start.
TEST(WindowSmoke, TheWindowOpensAsTheProfileKeptItAndF11TogglesFullscreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run it under xvfb-run (ctest does)";
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("ginrummy_window_mode_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    {
        platform::Preferences kept(data / platform::Preferences::kFileName);
        kept.setInt(DesktopProfile::kKeyWindowX, 60);
        kept.setInt(DesktopProfile::kKeyWindowY, 40);
        kept.setInt(DesktopProfile::kKeyWindowWidth, 900);
        kept.setInt(DesktopProfile::kKeyWindowHeight, 560);
    }
    platform::World* shown = nullptr;
    std::vector<std::string> seen;  // the screen's size and the mode at each stage
    int frames = 0;
    auto note = [&] {
        platform::Screen& screen = platform::Screen::of(*shown);
        bool fullscreen = shown->instance<platform::WindowMode>().fullscreen();
        seen.push_back(std::to_string(static_cast<int>(screen.width())) + "x" +
                       std::to_string(static_cast<int>(screen.height())) + (fullscreen ? " fullscreen" : ""));
    };
    platform::sdl::WindowOptions options;
    options.seconds = 30;
    options.afterFrame = [&](Window& window) {
        ++frames;
        if (frames == 30) {
            note();
            window.postFullscreenKey();
        }
        if (frames == 90) {
            note();
            window.postFullscreenKey();
        }
        if (frames == 150) {
            note();
            window.postClose();
        }
    };
    std::ostringstream errors;
    std::unique_ptr<Window> window = Window::open(options, errors);
    ASSERT_NE(window, nullptr) << errors.str();
    BootOptions boot = gameBootOptions(data);
    boot.world.realWallClock = true;
    BootResult booted = bootGame(std::move(boot));
    ASSERT_NE(booted.world, nullptr) << booted.error;
    shown = booted.world.get();
    window->run(*booted.world);

    EXPECT_EQ(seen, (std::vector<std::string>{"900x560", "1280x720 fullscreen", "900x560"}));
    EXPECT_FALSE(DesktopProfile::Instance()->Fullscreen());
    EXPECT_EQ(DesktopProfile::Instance()->WindowPlacement().value_or(platform::WindowPlacement{}).width, 900);
    booted.world.reset();
    fs::remove_all(data);
}
