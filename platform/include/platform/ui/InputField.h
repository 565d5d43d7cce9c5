#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/KeyboardEvents.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Graphic;
class Text;

// A one-line text entry (the player's name). A click gives it the keyboard focus; while focused it takes
// typed text and backspaces, appended and removed at the end of the text; enter or a press elsewhere
// ends the edit. The text is always well-formed UTF-8 without control characters.
// It shows its text in a child text (`textComponent`) and, while empty, a placeholder graphic (a grey
// "Enter name..." text or a picture), both named in the layout and kept in step with every change.
class InputField : public Component,
                   public PointerDownHandler,
                   public PointerClickHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public TextEntryHandler {
  public:
    const std::string& text() const { return mText; }
    // Cut to the character limit; notifies onValueChanged when the text changes.
    void setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);

    // Characters (not bytes) the field holds at most; 0 for no limit.
    int characterLimit() const { return mCharacterLimit; }
    void setCharacterLimit(int limit);

    // The text that shows the field's text; it is rewritten on every change.
    Text* textComponent() const { return mTextComponent.get(); }
    void setTextComponent(Text* text);
    // Enabled while the field is empty, disabled otherwise.
    Graphic* placeholder() const { return mPlaceholder.get(); }
    void setPlaceholder(Graphic* placeholder);

    bool interactable() const { return mInteractable; }
    void setInteractable(bool interactable);
    // Interactable, and no canvas group above has interaction off.
    bool isInteractable() const;
    bool isFocused() const;

    // Gains and drops the keyboard focus as a click and a press elsewhere would.
    void activate();
    void deactivate();

    Event<std::string> onValueChanged;  // every edit, with the new text
    Event<std::string> onEndEdit;       // the focus left the field

    // Taking the press makes the field the press target, so a parent that takes presses (a panel, a
    // table area) cannot keep its click from it.
    void onPointerDown(PointerEventData&) override {}
    void onPointerClick(PointerEventData& event) override;
    void onSelect() override;
    void onDeselect() override;
    void onTextEntry(std::string_view text) override;
    void onBackspace() override;
    void onSubmit() override;

    void visitFields(FieldVisitor& fields) override;

  protected:
    void awake() override;
    void onDisable() override;

  private:
    // The field takes input: interactable itself and under no non-interactable canvas group.
    bool acceptsInput() const;
    std::string limited(std::string_view text) const;
    void change(std::string text, bool notify);
    void showText();

    std::string mText;
    int mCharacterLimit = 0;
    bool mInteractable = true;
    bool mFocused = false;
    Ref<Text> mTextComponent;
    Ref<Graphic> mPlaceholder;
};

}  // namespace platform
