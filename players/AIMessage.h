#pragma once

#include <optional>
#include <string>

#include "SeatBubble.h"
#include "platform/Component.h"
#include "platform/ui/Text.h"
#include "support/MyTimer.h"

// A seat's speech bubble: a message shows for 3 seconds, and a new one replaces it and starts the 3
// seconds again.
class AIMessage : public platform::Component, public SeatBubble {
  public:
    static constexpr float kShowSeconds = 3.0f;

    platform::Ref<platform::Text> mTextMess;

    void setMessage(const std::string& message);
    void clear() override;
    // The text showing now ("" without a text widget).
    std::string message() const;
    bool isShowing() const;

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void update(float deltaTime) override;

  private:
    std::optional<MyTimer> mTimer;  // none until the first message
};
