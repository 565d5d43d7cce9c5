// What the window hears becomes the world's input: positions flipped to y up and scaled to pixels, one
// pointer shared by mouse and touch, pause once per change, quit once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/EngineSystems.h"
#include "platform/World.h"
#include "platform/sdl/WindowInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// Writes what reaches it: presses and releases with their screen position, pauses, quits, the back key.
class Listener : public Graphic, public PointerDownHandler, public PointerUpHandler {
  public:
    // Not owned, and used without a null check, so it has to be set before the world's first step.
    std::vector<std::string>* journal = nullptr;

    void onPointerDown(PointerEventData& event) override { note("down", event.position); }
    void onPointerUp(PointerEventData& event) override { note("up", event.position); }

  protected:
    // The back key is noted ahead of the key events, which is why a pressed Escape reads "back",
    // then "Escape down".
    void update(float) override {
        InputSystem& input = InputSystem::of(world());
        if (input.backKeyDown()) journal->push_back("back");
        for (const KeyEvent& key : input.keyEvents())
            journal->push_back(std::string(key.modifiers.shift ? "Shift+" : "") +
                               std::string(keyName(key.key)) +
                               (key.down ? (key.repeat ? " repeat" : " down") : " up"));
    }
    // Runs inside the call on WindowInput that changes the state, not in a step, so tests can read
    // the journal without calling frame().
    void onApplicationPause(bool paused) override { journal->push_back(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { journal->push_back("quit"); }

  private:
    // The cast drops the fraction, so positions compare as plain text such as "20,60".
    void note(const char* what, Vec2 at) {
        journal->push_back(std::string(what) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                           std::to_string(static_cast<int>(at.y)));
    }
};

// Kept apart from the gtest fixture so that a test can build several of these, each with its own
// pointer state.
struct WindowInputWorld {
    World world;
    sdl::WindowInput input{world};
    std::vector<std::string> journal;

    WindowInputWorld() {
        installEngineSystems(world);
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<GraphicRaycaster>();
        GameObject* pad = world.createObject("Pad", canvas);
        // The pad has to cover the whole canvas: the tests press at scattered points and expect
        // each accepted press to reach it.
        pad->setRectLayout({{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
        pad->addComponent<Listener>()->journal = &journal;
        // A window of 100x50 points drawn at twice the density.
        input.setWindowSize({100, 50}, {200, 100});
        // Has to match the pixel size given to the input above, or the positions it produces would
        // not fit the screen the canvas is laid out on.
        Screen::of(world).setSize(200, 100);
    }
    // Clears first, so the result holds what this one step noted. Pauses and quits noted since the
    // last step are lost here; read the journal directly for those.
    std::vector<std::string> frame() {
        journal.clear();
        world.step(1.0f / 60.0f);
        return journal;
    }
};
struct WindowInputFixture : WindowInputWorld, ::testing::Test {};
using Strings = std::vector<std::string>;
}  // namespace

TEST_F(WindowInputFixture, PositionsBecomeScreenPixelsWithYUp) {
    EXPECT_EQ(input.toScreen({0, 0}), Vec2(0, 100));
    EXPECT_EQ(input.toScreen({100, 50}), Vec2(200, 0));
    // Doubled and flipped: x is 10 * 2 = 20, y is (50 - 20) * 2 = 60.
    input.mouseDown({10, 20});
    input.mouseUp({30, 40});
    EXPECT_EQ(frame(), (Strings{"down 20,60", "up 60,20"}));
    // Fingers come as fractions of the window.
    input.fingerDown(7, {0.25f, 0.5f});
    // Fractions scale by the pixel size: x is 0.5 * 200 = 100, y is (1 - 0.75) * 100 = 25.
    input.fingerUp(7, {0.5f, 0.75f});
    EXPECT_EQ(frame(), (Strings{"down 50,50", "up 100,25"}));
}

// Whoever presses first holds the pointer until its own release; presses and releases from others
// in between leave no trace.
TEST_F(WindowInputFixture, MouseAndTouchShareOnePointer) {
    input.fingerDown(1, {0.5f, 0.5f});
    input.fingerDown(2, {0.1f, 0.1f});  // a second finger is not seen
    input.mouseDown({1, 1});            // nor the mouse while a finger holds the pointer
    input.mouseUp({1, 1});
    input.fingerUp(2, {0.1f, 0.1f});
    input.fingerUp(1, {0.5f, 0.5f});
    EXPECT_EQ(frame(), (Strings{"down 100,50", "up 100,50"}));

    // The same point as the finger's {0.5, 0.5}: 50 * 2 = 100 across and (50 - 25) * 2 = 50 up.
    input.mouseDown({50, 25});
    input.fingerDown(3, {0.1f, 0.1f});  // a finger while the mouse button is down is not seen either
    input.fingerUp(3, {0.1f, 0.1f});
    input.mouseUp({50, 25});
    input.mouseUp({50, 25});  // a release without a press (pressed outside the window) is dropped
    EXPECT_EQ(frame(), (Strings{"down 100,50", "up 100,50"}));
}

TEST_F(WindowInputFixture, BackgroundAndMinimisingPauseOnceAndClosingQuitsOnce) {
    // Losing focus and being minimised are two reasons for one pause. The first to appear pauses,
    // and the world resumes when neither is left.
    input.focusChanged(false);
    input.minimizedChanged(true);
    input.focusChanged(true);  // still minimised
    EXPECT_EQ(journal, (Strings{"pause"}));
    EXPECT_TRUE(input.paused());
    input.minimizedChanged(false);
    EXPECT_EQ(journal, (Strings{"pause", "resume"}));
    EXPECT_FALSE(input.paused());

    input.backKey();
    EXPECT_EQ(frame(), (Strings{"back"}));
    // The back key lasts a single frame; a second step without a new press sees nothing.
    EXPECT_EQ(frame(), Strings{});

    input.close();
    input.close();
    EXPECT_EQ(journal, (Strings{"quit"}));
    EXPECT_TRUE(world.quitRequested());
}

// Escape arrives twice over, as the back key and as an ordinary key event. A repeat brings the key
// event alone.
TEST_F(WindowInputFixture, KeysReachTheWorldWithTheirModifiersAndEscapeIsTheBackKey) {
    input.key(Key::Left, Modifiers::withShift(), true, false);
    input.key(Key::Left, Modifiers::withShift(), true, true);
    input.key(Key::Left, {}, false, false);
    EXPECT_EQ(frame(), (Strings{"Shift+Left down", "Shift+Left repeat", "Left up"}));
    input.key(Key::Escape, {}, true, false);
    EXPECT_EQ(frame(), (Strings{"back", "Escape down"}));
    input.key(Key::Escape, {}, true, true);
    EXPECT_EQ(frame(), (Strings{"Escape repeat"})) << "a held Escape is one back key";
}

TEST_F(WindowInputFixture, OnlyTheMouseHovers) {
    struct Case {
        const char* what;
        // Takes the input as an argument because each case runs against a world made later, in the
        // loop.
        std::function<void(sdl::WindowInput&)> act;
        bool hovering;
        bool underPointer;  // the pad is in the pointer's enter/exit chain (a press puts it there too)
    };
    const std::vector<Case> cases = {
        {"the mouse moved with no button down",
         [](sdl::WindowInput& in) {
             in.mouseMove({20, 20});
         },
         true, true},
        {"the mouse button pressed",
         [](sdl::WindowInput& in) {
             in.mouseDown({20, 20});
         },
         false, true},
        {"the mouse button lifted: the mouse is still there",
         [](sdl::WindowInput& in) {
             in.mouseDown({20, 20});
             // Press and release fall in the same frame, and the mouse still counts as hovering
             // where it was lifted.
             in.mouseUp({20, 20});
         },
         true, true},
        {"the mouse left the window",
         [](sdl::WindowInput& in) {
             in.mouseMove({20, 20});
             // Leaving clears both answers, though the last known position was over the pad.
             in.mouseLeft();
         },
         false, false},
        {"a finger tapped after the mouse hovered",
         [](sdl::WindowInput& in) {
             in.mouseMove({20, 20});
             in.fingerDown(1, {0.5f, 0.5f});
             // A lifted finger leaves no position behind, and the earlier mouse hover does not
             // come back after the tap.
             in.fingerUp(1, {0.5f, 0.5f});
         },
         false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new world for each case, so a hover or a held button left by one cannot decide the
        // next.
        WindowInputWorld fresh;
        test.act(fresh.input);
        fresh.frame();
        EXPECT_EQ(InputSystem::of(fresh.world).isHovering(), test.hovering);
        // Asked separately from hovering, since a held mouse button stops the hover while the pad
        // stays under the pointer.
        EXPECT_EQ(InputSystem::of(fresh.world).hovered() != nullptr, test.underPointer);
    }
}
