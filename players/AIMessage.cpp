/*
 * Shows a message in a bubble and hides it when its time runs out: setMessage starts the timer and
 * activates the object, and update counts down and deactivates it.
 */
#include "AIMessage.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

void AIMessage::visitFields(platform::FieldVisitor& fields) {
    fields.field("mTextMess", mTextMess);
}

void AIMessage::setMessage(const std::string& message) {
    mTimer.emplace(kShowSeconds);
    if (mTextMess) mTextMess->text = message;
    gameObject()->setActive(true);
}

void AIMessage::clear() {
    gameObject()->setActive(false);
    // A spent timer whose run-out is already reported, so a hidden message never hides anything later.
    mTimer.emplace(0.0f);
    mTimer->resetIsJustDone();
}

std::string AIMessage::message() const {
    return mTextMess ? mTextMess->text : std::string();
}

bool AIMessage::isShowing() const {
    return gameObject()->activeInHierarchy();
}

void AIMessage::update(float deltaTime) {
    if (!mTimer) return;
    // Tested before the timer advances, so the bubble hides in an update after the one that used
    // up the time.
    if (mTimer->IsJustDone())
        gameObject()->setActive(false);
    else if (!mTimer->IsDone())
        mTimer->Update(deltaTime);
}
