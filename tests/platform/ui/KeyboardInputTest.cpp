/*
 * Checks how keys and typed text reach components and input fields. Input is handed to the input
 * system between frames, and components read it in the next frame's update. Watcher components
 * record what each frame saw, while callbacks on a field record its edits and the end of each
 * edit. Text goes to the field that holds the focus, character by character and with malformed
 * bytes removed. The last tests cover key events, which carry a mark when a focused field has used
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "UiScene.h"

#include "platform/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/Utf8.h"

using namespace platform;

namespace {

// Writes what the back key looked like to every hook of the frame that can read it.
class BackKeyWatcher : public Component {
  public:
    // One entry is added per frame, so the index is the frame number and the length tells how many
    // frames ran.
    std::vector<bool> inUpdate;
    std::vector<bool> inLateUpdate;

  protected:
    void update(float) override { inUpdate.push_back(InputSystem::of(world()).backKeyDown()); }
    void lateUpdate(float) override { inLateUpdate.push_back(InputSystem::of(world()).backKeyDown()); }
};

struct BackKey : ::testing::Test, UiScene {
    BackKeyWatcher* watcher = world.createObject("watcher")->addComponent<BackKeyWatcher>();
};

TEST_F(BackKey, IsDownForExactlyTheFrameItWentDownIn) {
    driver.step();
    driver.pressBack();
    driver.step(2);
    // The first step is frame 0. pressBack runs a frame itself, which is the true entry, and
    // step(2) adds the last two.
    EXPECT_EQ(watcher->inUpdate, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(watcher->inLateUpdate, watcher->inUpdate);
}

TEST_F(BackKey, TwoPressesInOneFrameAreOneFrameDown) {
    // Called on the input system directly, which runs no frame, so both presses fall before the
    // same step. The state is a flag and not a count, so the second press does not carry over.
    driver.input().backKey();
    driver.input().backKey();
    driver.step(2);
    EXPECT_EQ(watcher->inUpdate, (std::vector<bool>{true, false}));
}

TEST_F(BackKey, PressesInFollowingFramesAreEachSeen) {
    driver.pressBack();
    driver.pressBack();
    driver.step();
    EXPECT_EQ(watcher->inUpdate, (std::vector<bool>{true, true, false}));
}

// ---- text entry --------------------------------------------------------------------------------------

struct TextEntry : ::testing::Test, UiScene {
    // Must stay above the fields: members are initialised in the order they are declared, and
    // addField uses the canvas.
    GameObject* canvas = makeCanvas("Canvas", 0);
    InputField* field = addField("inputPlayerName", {100, 100, 400, 80});
    InputField* other = addField("inputOther", {100, 300, 400, 80});
    std::vector<std::string> edits;
    std::vector<std::string> endings;

    InputField* addField(const char* name, Rect area) {
        return makeWidget(name, canvas, area)->addComponent<InputField>();
    }
    SubscriptionToken editToken = 0;
    SubscriptionToken endToken = 0;

    void SetUp() override {
        editToken = field->onValueChanged.add([this](const std::string& text) { edits.push_back(text); });
        endToken = field->onEndEdit.add([this](const std::string& text) { endings.push_back(text); });
    }
    // The world goes after these lists, and a field still focused then ends its edit.
    void TearDown() override {
        field->onValueChanged.remove(editToken);
        field->onEndEdit.remove(endToken);
    }
};

TEST_F(TextEntry, ClickFocusesAndEveryKeystrokeIsOneEdit) {
    // Set silently, so that the list of edits holds nothing but the keystrokes.
    field->setTextWithoutNotify("Player");
    ASSERT_TRUE(driver.tap("inputPlayerName"));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(driver.input().selected(), field->gameObject());
    driver.pressBackspace(6);
    driver.typeText("Zoé");
    EXPECT_EQ(field->text(), "Zoé");
    // Six deletions and three typed characters make nine edits. The last character takes two bytes
    // in UTF-8 but still counts as one edit.
    EXPECT_EQ(edits, (std::vector<std::string>{"Playe", "Play", "Pla", "Pl", "P", "", "Z", "Zo", "Zoé"}));
}

TEST_F(TextEntry, APressTakingParentCannotStealTheFocusingClick) {
    // Gives the canvas behind the field a probe that takes presses and clicks. If the press went
    // to the parent, the field would miss its click and the journal would not be empty.
    listen<PadProbe>(canvas->addComponent<Graphic>()->gameObject());
    ASSERT_TRUE(driver.tap("inputPlayerName"));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(journal.empty());
}

TEST_F(TextEntry, NothingIsTypedIntoAFieldWithoutFocus) {
    driver.typeText("abc");
    driver.pressBackspace();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(edits.empty());
}

TEST_F(TextEntry, BackspaceRemovesAWholeCharacterAndStopsAtEmpty) {
    // The four characters take 1, 2, 3 and 4 bytes in UTF-8, so removing a single byte at any of
    // the last three would leave a broken sequence.
    field->setTextWithoutNotify("añ€😀");
    // Gives the field the focus without a tap, so no pointer event is involved.
    field->activate();
    driver.pressBackspace();
    EXPECT_EQ(field->text(), "añ€");
    // Five presses for the three characters left. The two extra ones must be harmless.
    driver.pressBackspace(5);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(edits, (std::vector<std::string>{"añ€", "añ", "a", ""}));  // no edit once empty
}

TEST_F(TextEntry, CharacterLimitCountsCharactersNotBytes) {
    field->setCharacterLimit(3);
    field->activate();
    driver.typeText("éèêë");
    // Three characters but six bytes, so a limit that counted bytes would have cut the text after
    // the first one.
    EXPECT_EQ(field->text(), "éèê");
    EXPECT_EQ(edits.size(), 3u);  // the refused fourth keystroke changes nothing
    // The limit also applies to text set from code, which is cut and not refused.
    field->setText("abcdef");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(TextEntry, MalformedAndControlInputNeverReachesTheText) {
    field->activate();
    driver.input().textEntry("a\xC3");  // a truncated sequence
    // The literal is split because a hex escape takes as many hex digits as follow, so a b
    // directly after FE would become part of the escape.
    driver.input().textEntry(
        "\xFF\xFE"
        "b");                                  // bytes that never start a character
    driver.input().textEntry("\x01\n\t");      // control characters
    driver.input().textEntry("\xED\xA0\x80");  // a UTF-16 surrogate
    // The entries above are only handed in; the frame run here delivers them to the field.
    driver.step();
    EXPECT_EQ(field->text(), "ab");
    // Text set from code passes the same filter: the line break and the two bytes of the overlong
    // form both disappear.
    field->setText("x\ny\xC0\xAFz");
    EXPECT_EQ(field->text(), "xyz");
}

TEST_F(TextEntry, EnterAndAPressElsewhereEndTheEdit) {
    field->activate();
    driver.typeText("Al");
    driver.pressEnter();
    EXPECT_FALSE(field->isFocused());
    // The field lost the focus with Enter, so this character goes nowhere.
    driver.typeText("x");
    EXPECT_EQ(field->text(), "Al");

    driver.tap("inputPlayerName");
    driver.tapAt({1800, 1000});  // nothing there
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(driver.input().selected(), nullptr);
    // The second edit changed nothing, yet its end is reported too, with the text as it stands.
    EXPECT_EQ(endings, (std::vector<std::string>{"Al", "Al"}));
}

TEST_F(TextEntry, FocusMovesBetweenFields) {
    driver.tap("inputPlayerName");
    driver.tap("inputOther");
    driver.typeText("q");
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    EXPECT_EQ(other->text(), "q");
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextEntry, ANonInteractableFieldTakesNoFocus) {
    field->setInteractable(false);
    driver.tap("inputPlayerName");
    EXPECT_FALSE(field->isFocused());

    // Switched back on first, so that the group added next is the only thing that can refuse the
    // focus.
    field->setInteractable(true);
    field->gameObject()->addComponent<CanvasGroup>()->interactable = false;
    driver.tap("inputPlayerName");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(TextEntry, HidingOrDisablingTheFocusedFieldDropsTheFocus) {
    field->activate();
    field->gameObject()->setActive(false);
    EXPECT_EQ(driver.input().selected(), nullptr);
    EXPECT_FALSE(field->isFocused());

    field->gameObject()->setActive(true);
    field->activate();
    // This time only the component goes off while its object stays active. Both ways must clear
    // the selection, or keys would still go to a field that is not in use.
    field->setEnabled(false);
    EXPECT_EQ(driver.input().selected(), nullptr);
    EXPECT_FALSE(field->isFocused());
    // Each loss of focus ends one edit, so there is one ending for the hidden object and one for
    // the disabled component.
    EXPECT_EQ(endings.size(), 2u);
}

TEST_F(TextEntry, SettingTheTextNotifiesOnlyRealChanges) {
    field->setText("Ann");
    // The text is already the same, so no edit is reported.
    field->setText("Ann");
    field->setTextWithoutNotify("Bob");
    EXPECT_EQ(edits, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(field->text(), "Bob");
}

TEST_F(TextEntry, TemplatesSetTheFieldAndItsText) {
    // Comes before the tree is built, because the type names in the JSON are looked up among the
    // registered components.
    registerPlatformComponents();
    // In a raw string the escape stays as written, and the JSON parser turns it into a control
    // character. The field then drops it, so text from a template is filtered as well.
    auto tree = nlohmann::json::parse(R"({"name": "inputCity", "rect": {"size": [300, 60]},
        "components": [{"type": "Graphic"},
                       {"type": "InputField", "text": "Lyon\u0007", "characterLimit": 8}]})");
    GameObject* object = world.instantiateTree(tree, canvas);
    auto* city = object->getComponent<InputField>();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->text(), "Lyon");
    EXPECT_EQ(city->characterLimit(), 8);
}

// ---- UTF-8 helpers -----------------------------------------------------------------------------------

TEST(Utf8, SplitsIntoCharactersAndDropsMalformedBytes) {
    struct Case {
        const char* text;
        std::vector<std::string> characters;
    };
    const Case cases[] = {
        {"abc", {"a", "b", "c"}},
        {"é€😀", {"é", "€", "😀"}},
        {"\xC0\xAF", {}},        // overlong '/'
        {"a\x80z", {"a", "z"}},  // stray continuation byte
        {"\xF0\x9F\x98", {}},    // truncated four-byte sequence
        {"\xF4\x90\x80\x80"
         "x",
         {"x"}},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::characters(c.text), c.characters);
    }
    // Four characters in 2 + 3 + 4 + 1 = 10 bytes.
    EXPECT_EQ(utf8::length("é€😀a"), 4u);
}

}  // namespace

// ---- key events ---------------------------------------------------------------------------------------

namespace {
// Writes every key event each update sees, as "Shift+Left down", "Enter up".
class KeyWatcher : public Component {
  public:
    std::vector<std::string> seen;
    std::vector<bool> spaceHeld;

  protected:
    void update(float) override {
        InputSystem& input = InputSystem::of(world());
        for (const KeyEvent& key : input.keyEvents())
            seen.push_back(std::string(key.modifiers.shift ? "Shift+" : "") + std::string(keyName(key.key)) +
                           (key.down ? " down" : " up") + (key.takenByText ? " (typed)" : ""));
        // Added once per update whether or not a key event came, so the index is the frame number,
        // while the list of events has no entry for a quiet frame.
        spaceHeld.push_back(input.isKeyHeld(Key::Space));
    }
};
}  // namespace

struct Keys : ::testing::Test, UiScene {
    GameObject* canvas = makeCanvas("Canvas", 0);
    KeyWatcher* watcher = world.createObject("keys")->addComponent<KeyWatcher>();
    BackKeyWatcher* back = world.createObject("back")->addComponent<BackKeyWatcher>();
};

TEST_F(Keys, APressIsDownInOneFrameUpInTheNextAndHeldBetween) {
    driver.pressKey(Key::Space);
    driver.pressKey(Key::Left, Modifiers::withShift());
    driver.step();
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{"Space down", "Space up", "Shift+Left down", "Shift+Left up"}));
    // Each pressKey runs two frames, one for down and one for up, so two presses and a step make
    // five entries. Space is held only in the first.
    EXPECT_EQ(watcher->spaceHeld, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(back->inUpdate, (std::vector<bool>(5, false))) << "only Escape is the back key";
}

TEST_F(Keys, EscapeIsTheBackKeyForItsFrame) {
    driver.pressKey(Key::Escape);
    // The frame in which Escape comes up does not count as back, so one press goes back once.
    EXPECT_EQ(back->inUpdate, (std::vector<bool>{true, false}));
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"Escape down", "Escape up"}));
}

TEST_F(Keys, EnterAndBackspaceGoToAFocusedFieldAndAreMarkedAsItsOwn) {
    auto* field = makeWidget("field", canvas, {100, 100, 400, 80})->addComponent<InputField>();
    std::vector<std::string> endings;
    SubscriptionToken token = field->onEndEdit.add([&](const std::string& text) { endings.push_back(text); });
    driver.pressKey(Key::Enter);  // no field focused: the key is the screen's
    ASSERT_TRUE(driver.typeInto("field", "ab"));
    driver.pressKey(Key::Backspace);
    driver.pressKey(Key::Enter);
    // Removed while the local list still exists, since the field outlives it.
    field->onEndEdit.remove(token);
    EXPECT_EQ(endings, (std::vector<std::string>{"a"}));
    // The typed letters leave no key events here. Backspace and the second Enter are marked on the
    // way down, where the field used them, but not on the way up, and the first Enter is unmarked
    // because no field had the focus.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"Enter down", "Enter up", "Backspace down (typed)",
                                                       "Backspace up", "Enter down (typed)", "Enter up"}));
}

TEST_F(Keys, PressByKeyClicksAButtonOnceAndLeavesThePointerWhereItWas) {
    GameObject* object = makeWidget("button", canvas, {300, 300, 200, 100});
    object->addComponent<Graphic>();
    auto* button = object->addComponent<Button>();
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    // Well outside the button, which starts at (300, 300), so the click cannot come from the
    // pointer and a moved pointer would show in the check below.
    driver.move({20, 20});
    driver.input().pressByKey(*object);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(driver.input().pointerPosition(), (Vec2{20, 20}));
    button->setInteractable(false);
    driver.input().pressByKey(*object);
    EXPECT_EQ(clicks, 1) << "a button a finger cannot press, a key cannot either";
}
