/*
 * Runs one text box: it keeps the text, mirrors it into a text component and a placeholder, and
 * edits it while it has the keyboard focus. The text setters and typed text pass through limited()
 * and then change(), which shows the new text before it notifies listeners. Focus belongs to
 * InputSystem: activate() and deactivate() only ask for a selection change, and mFocused follows
 * when onSelect() or onDeselect() comes back.
 */
#include "platform/ui/InputField.h"

#include <limits>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace platform {

namespace {
bool isControl(const std::string& character) {
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be negative
    // and pass as below 0x20.
    auto first = static_cast<unsigned char>(character.front());
    return character.size() == 1 && (first < 0x20 || first == 0x7F);
}
}  // namespace

// Control characters are dropped without counting, and a limit of 0 means no limit: with a limit
// of 3, the input a, newline, b, c, d gives "abc".
std::string InputField::limited(std::string_view text) const {
    std::string result;
    int count = 0;
    for (const std::string& character : utf8::characters(text)) {
        if (isControl(character)) continue;
        if (mCharacterLimit > 0 && count == mCharacterLimit) break;
        result += character;
        ++count;
    }
    return result;
}

void InputField::change(std::string text, bool notify) {
    if (text == mText) return;
    mText = std::move(text);
    // Shown before listeners run, so one that reads the screen sees the new text.
    showText();
    if (notify) onValueChanged(mText);
}

void InputField::showText() {
    if (Text* shown = mTextComponent.get()) shown->text = mText;
    if (Graphic* placeholder = mPlaceholder.get()) placeholder->setEnabled(mText.empty());
}

void InputField::setTextComponent(Text* text) {
    mTextComponent = text;
    showText();
}

void InputField::setPlaceholder(Graphic* placeholder) {
    mPlaceholder = placeholder;
    showText();
}

void InputField::setText(std::string_view text) {
    change(limited(text), true);
}

void InputField::setTextWithoutNotify(std::string_view text) {
    change(limited(text), false);
}

// A negative limit becomes 0, which means no limit. Text that is now too long is cut at once, and
// listeners hear of it only if it changed.
void InputField::setCharacterLimit(int limit) {
    mCharacterLimit = limit < 0 ? 0 : limit;
    change(limited(mText), true);
}

void InputField::setInteractable(bool interactable) {
    mInteractable = interactable;
    if (!interactable) deactivate();
}

bool InputField::acceptsInput() const {
    return isActiveAndEnabled() && isInteractable();
}

bool InputField::isInteractable() const {
    if (!mInteractable) return false;
    // One enabled, non-interactable group on this object or an ancestor is enough to block input.
    for (const GameObject* at = gameObject(); at; at = at->parent())
        for (const CanvasGroup* group : at->getComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

bool InputField::isFocused() const {
    return mFocused;
}

void InputField::activate() {
    if (acceptsInput()) InputSystem::of(world()).setSelected(gameObject());
}

void InputField::deactivate() {
    if (mFocused) InputSystem::of(world()).setSelected(nullptr);
}

void InputField::awake() {
    mText = limited(mText);  // a template may carry anything
    showText();
}

void InputField::onDisable() {
    // A disabled component is no longer told about the focus, so it lets go of it itself.
    if (!mFocused) return;
    // Cleared before setSelected(), so an onDeselect() arriving from it returns early and
    // onEndEdit runs once.
    mFocused = false;
    if (InputSystem* input = world().system<InputSystem>(); input && input->selected() == gameObject())
        input->setSelected(nullptr);
    onEndEdit(mText);
}

void InputField::onPointerClick(PointerEventData&) {
    activate();
}

void InputField::onSelect() {
    mFocused = true;
}

void InputField::onDeselect() {
    if (!mFocused) return;
    mFocused = false;
    onEndEdit(mText);
}

void InputField::onTextEntry(std::string_view text) {
    if (!mFocused || !acceptsInput()) return;
    change(limited(mText + std::string(text)), true);
}

void InputField::onBackspace() {
    if (!mFocused || !acceptsInput()) return;
    // Edited on a copy, because change() compares with mText and would see no difference if mText
    // itself were cut.
    std::string shorter = mText;
    if (utf8::popBack(shorter)) change(std::move(shorter), true);
}

void InputField::onSubmit() {
    if (mFocused) deactivate();
}

void InputField::visitFields(FieldVisitor& fields) {
    fields.field("text", mText);
    fields.field("characterLimit", mCharacterLimit, 0, std::numeric_limits<int>::max());
    fields.field("interactable", mInteractable);
    fields.field("textComponent", mTextComponent);
    fields.field("placeholder", mPlaceholder);
}

}  // namespace platform
