/*
 * Exercises buttons and toggles by calling their pointer handlers directly, then looking at the
 * listeners that ran and the tint that the images ended up with. Listeners run inside the call,
 * while button tints fade over time, so colour checks first advance the world. Button tests start
 * from a shared enabled button and toggle tests from a toggle that is off. A derived button shows
 * that handlers can be overridden and still use the standard submit and state changes.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

using namespace platform;

namespace {
// Initialisers run in the order of declaration, so the object has to stay above the components
// that are added to it. The world owns all of these; the pointers are views.
struct Buttons : WidgetFixture {
    GameObject* object = widget("btnPlay", nullptr, {200, 80});
    Image* image = object->addComponent<Image>();
    Button* button = object->addComponent<Button>();
    PointerEventData tap = pointerAt({960, 540});

    // Runs the world in steps of a hundredth of a second and then reads the tint. Time adds up
    // over calls: asking for 0.05 and then 0.1 shows the tint 0.15 seconds after the press.
    Color tintAfter(float seconds) {
        world.advance(seconds, 0.01f);
        return image->tint();
    }
};
}  // namespace

TEST_F(Buttons, ClickListenersCanBeAddedRemovedAndReplaced) {
    std::vector<std::string> calls;
    SubscriptionToken first = button->onClick.add([&] { calls.push_back("first"); });
    // The token is dropped, so this listener can't be removed singly; it stays until assign clears
    // the list.
    button->onClick.add([&] { calls.push_back("second"); });
    button->onPointerClick(tap);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    button->onClick.remove(first);
    button->onPointerClick(tap);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    calls.clear();
    // Assign replaces whatever listeners there were, where add would have left "second" in place.
    button->onClick.assign([&] { calls.push_back("only"); });
    button->onPointerClick(tap);
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

TEST_F(Buttons, ANonInteractableButtonIgnoresClicksAndShowsTheDisabledTint) {
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    button->setInteractable(false);
    button->onPointerClick(tap);
    // Submit has to respect the flag as well, since it reaches the listeners without a pointer
    // click.
    button->submit();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sameColor(button->colors.disabledColor, tintAfter(0.2f)));

    // A press still changes nothing: the button stays disabled-looking.
    button->onPointerDown(tap);
    EXPECT_TRUE(sameColor(button->colors.disabledColor, tintAfter(0.2f)));
    button->onPointerUp(tap);

    // The clicks made while disabled are not saved up: after this just the new one counts.
    button->setInteractable(true);
    EXPECT_TRUE(sameColor(Color::white(), tintAfter(0.2f)));
    button->onPointerClick(tap);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ACanvasGroupWithInteractionOffDisablesTheButtonsBelow) {
    // The group sits on the canvas, an ancestor of the button, while the button's own flag stays
    // on. The button has to look up the hierarchy to learn that it is off.
    auto* group = canvas->addComponent<CanvasGroup>();
    group->interactable = false;
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    EXPECT_FALSE(button->isInteractable());
    button->onPointerClick(tap);
    EXPECT_EQ(clicks, 0);
    // A plain field is changed and nobody tells the button, so the answer has to be worked out at
    // the time of the click and not remembered.
    group->interactable = true;
    button->onPointerClick(tap);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, APressFadesToThePressedTintAndTheReleaseFadesBack) {
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.fadeDuration = 0.1f;
    button->onPointerDown(tap);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    // Half way through the fade the tint is half way between white and the pressed grey.
    EXPECT_TRUE(sameColor({0.75f, 0.75f, 0.75f, 1}, tintAfter(0.05f)));
    // By now 0.15 seconds have passed on a fade of 0.1, so the tint has to stop at its target and
    // not run beyond it.
    EXPECT_TRUE(sameColor({0.5f, 0.5f, 0.5f, 1}, tintAfter(0.1f)));
    // The colour used for drawing is checked as well, because a tint that never reached it would
    // be invisible to the player.
    EXPECT_TRUE(sameColor({0.5f, 0.5f, 0.5f, 1}, image->drawColor()));

    button->onPointerUp(tap);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    EXPECT_TRUE(sameColor(Color::white(), tintAfter(0.1f)));
}

TEST_F(Buttons, StandardSubmitRunsTheListenersAndFlashesThePressedTint) {
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    button->submit();
    // The listener has run before any time passes; the flash that follows is for show and doesn't
    // delay it.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sameColor(button->colors.pressedColor, tintAfter(0.1f)));
    // After the flash the button looks as its state says again.
    EXPECT_TRUE(sameColor(Color::white(), tintAfter(0.25f)));
}

TEST_F(Buttons, TheTintGoesOnTheTargetGraphicWhenOneIsSet) {
    GameObject* caption = widget("Text", object, {200, 80});
    auto* captionImage = caption->addComponent<Image>();
    // Without this call the tint goes to the image on the button's own object, as the other tests
    // here rely on.
    button->setTargetGraphic(captionImage);
    button->onPointerDown(tap);
    world.advance(0.2f, 0.01f);
    EXPECT_TRUE(sameColor(button->colors.pressedColor, captionImage->tint()));
    EXPECT_TRUE(sameColor(Color::white(), image->tint()));
}

namespace {
// A game button that replaces the standard down, up and click handling, as the framework's does.
class HoldButton : public Button {
  public:
    // Has to be set before the first pointer event, as the handlers use it without a check. The
    // button doesn't own it.
    std::vector<std::string>* journal = nullptr;

    void onPointerDown(PointerEventData&) override {
        journal->push_back("down");
        // Overriding the handler drops the standard state change with it, so the tint would stay
        // as it was without this call.
        doStateTransition(SelectionState::Pressed, false);
    }
    void onPointerUp(PointerEventData&) override {
        journal->push_back("up");
        doStateTransition(SelectionState::Normal, false);
    }
    void onPointerClick(PointerEventData&) override {
        // The standard click handling is replaced here, and its check of the flag with it, so the
        // check is repeated; otherwise a disabled button would still record its own click.
        if (!isInteractable()) return;
        // Runs the onClick listeners before returning, which is why "standard click" comes ahead
        // of "own click" in the journal.
        submit();
        journal->push_back("own click");
    }
};
}  // namespace

TEST_F(Buttons, ADerivedButtonReplacesTheHandlersTheDispatcherCalls) {
    GameObject* other = widget("btnHold", nullptr, {100, 100});
    auto* otherImage = other->addComponent<Image>();
    auto* hold = other->addComponent<HoldButton>();
    std::vector<std::string> journal;
    hold->journal = &journal;
    // The button has no listeners of its own making, so this entry shows whether submit reached
    // the standard event.
    hold->onClick.add([&] { journal.push_back("standard click"); });

    // The dispatcher reaches the button only through the handler kinds.
    PointerDownHandler* down = hold;
    PointerUpHandler* up = hold;
    PointerClickHandler* click = hold;
    down->onPointerDown(tap);
    world.advance(0.2f, 0.01f);
    EXPECT_TRUE(sameColor(hold->colors.pressedColor, otherImage->tint()));  // held down, stays pressed
    up->onPointerUp(tap);
    click->onPointerClick(tap);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "standard click", "own click"}));
}

namespace {
// The check mark is a separate image on a child object, apart from the background, so that hiding
// it leaves the background visible. Each notification is recorded in order, which lets a test
// check both the number and the values.
struct Toggles : WidgetFixture {
    GameObject* object = widget("btnSound", nullptr, {100, 100});
    Image* background = object->addComponent<Image>();
    Image* check = widget("Checkmark", object, {80, 80})->addComponent<Image>();
    Toggle* toggle = object->addComponent<Toggle>();
    std::vector<bool> told;
    PointerEventData tap = pointerAt({960, 540});

    // Runs after the members are built, so the toggle and the check image exist. The listener
    // keeps a pointer to the fixture, which outlives the test body.
    Toggles() {
        toggle->setCheckGraphic(check);
        toggle->onValueChanged.add([this](bool on) { told.push_back(on); });
    }
};
}  // namespace

TEST_F(Toggles, AClickFlipsTheStateOnlyWhileInteractable) {
    toggle->onPointerClick(tap);
    EXPECT_TRUE(toggle->isOn());
    toggle->onPointerClick(tap);
    EXPECT_FALSE(toggle->isOn());
    toggle->setInteractable(false);
    toggle->onPointerClick(tap);
    EXPECT_FALSE(toggle->isOn());
    // Two entries for three clicks: the one on the disabled toggle neither flips the state nor
    // notifies.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(toggle->background(), background);
}

TEST_F(Toggles, SettingTheStateByCodeNotifiesOnlyARealChange) {
    struct Step {
        bool set;
        bool notify;
    };
    // The toggle starts off, so the steps are off to off (silent), off to on (told), on to on
    // (silent) and on to off (told).
    const Step steps[] = {{false, false}, {true, true}, {true, false}, {false, true}};
    for (const Step& step : steps) {
        told.clear();
        toggle->setIsOn(step.set);
        EXPECT_EQ(told.size(), step.notify ? 1u : 0u) << "set " << step.set;
    }
    told.clear();
    // The last step left the toggle off, so this is a real change, and the silence is due to the
    // method and not to an equal value.
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(told.empty());
}

TEST_F(Toggles, AListenerThatSetsTheSameStateAgainIsNotCalledTwice) {
    // The settings dialog sets the toggle from its own value-changed handler "when it differs".
    int calls = 0;
    // The toggle has to store its new state before it calls listeners. Then the inner call finds
    // no difference and stops; otherwise each call would trigger another without end.
    toggle->onValueChanged.add([&](bool on) {
        ++calls;
        toggle->setIsOn(on);
    });
    toggle->setIsOn(true);
    EXPECT_EQ(calls, 1);
}

TEST_F(Toggles, TheCheckGraphicShowsOnlyWhileOn) {
    // The check mark is hidden by an alpha of 0, not by switching the image off, and it takes
    // effect at once: no time is advanced in this test.
    EXPECT_FLOAT_EQ(check->tint().a, 0);
    toggle->setIsOn(true);
    EXPECT_FLOAT_EQ(check->tint().a, 1);
    EXPECT_FLOAT_EQ(check->drawColor().a, 1);
    toggle->setIsOn(false);
    EXPECT_FLOAT_EQ(check->drawColor().a, 0);
    EXPECT_TRUE(check->enabled());  // the enabled flag stays the game's to switch
}
