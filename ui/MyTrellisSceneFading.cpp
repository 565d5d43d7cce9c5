/*
 * Fades an image by the clock. FadeIn and FadeOut record only the state and its times, while the
 * sequence begun by TurnOnFading computes the alpha each frame and returns the state to Idle. That
 * sequence must be running for a timed fade to end.
 */
#include "MyTrellisSceneFading.h"

#include "platform/World.h"
#include "support/MyCoroutiner.h"

namespace {
double now() {
    platform::World* world = platform::World::current();
    return world ? world->time().time : 0.0;
}
}  // namespace

MyTrellisSceneFading::MyTrellisSceneFading() = default;

MyTrellisSceneFading::~MyTrellisSceneFading() = default;

void MyTrellisSceneFading::Object(platform::GameObject* object) {
    mGameObject = object;
    mImage = nullptr;
}

platform::Image* MyTrellisSceneFading::FindImage() {
    if (!mImage && mGameObject) mImage = mGameObject->getComponent<platform::Image>();
    return mImage.get();
}

// A new fade replaces a running one and begins at its own end of the range, not at the current
// alpha. A fade without duration switches the image off in both directions, so even a fade out
// then leaves no black.
void MyTrellisSceneFading::Start(EState state, float duration) {
    if (duration > 0) {
        mBeginTime = now();
        mEndTime = mBeginTime + duration;
        mDuration = duration;
        mState = state;
        return;
    }
    if (platform::Image* image = FindImage()) image->setEnabled(false);
    mState = EState::Idle;
}

void MyTrellisSceneFading::FadeOut(float duration) {
    Start(EState::FadeOut, duration);
}

void MyTrellisSceneFading::FadeIn(float duration) {
    Start(EState::FadeIn, duration);
}

void MyTrellisSceneFading::TurnOnFading() {
    // The sequence holds only a weak reference to the token, so it can tell when this fader has
    // been destroyed.
    MyCoroutiner::Start(kRoutineKey, HandleFading(mLifeToken));
}

platform::Routine MyTrellisSceneFading::HandleFading(std::weak_ptr<int> alive) {
    if (alive.expired()) co_return;
    if (platform::Image* image = FindImage()) {
        image->raycastTarget = true;
        image->setEnabled(false);
        mColor = image->color;
    }
    while (!alive.expired()) {
        // Looked up each frame because Object clears the cached image when the object is changed.
        platform::Image* image = FindImage();
        if (mState == EState::FadeOut || mState == EState::FadeIn) {
            // Not clamped: the frame that ends a fade may go a little past 0 or 1.
            double alpha =
                mState == EState::FadeOut ? (now() - mBeginTime) / mDuration : (mEndTime - now()) / mDuration;
            if (image) {
                image->color = {mColor.r, mColor.g, mColor.b, static_cast<float>(alpha)};
                image->setEnabled(true);
            }
            // The image stays on and opaque after a fade out, keeping the display black until the
            // next fade in.
            if (mState == EState::FadeOut && alpha >= 1) {
                mState = EState::Idle;
            } else if (mState == EState::FadeIn && alpha <= 0) {
                if (image) image->setEnabled(false);
                mState = EState::Idle;
            }
        }
        // The token is tested right after each wait, before any member is touched, as the fader
        // may have gone in the meantime.
        co_await platform::NextFrame{};
    }
}

platform::GameObject* MyTrellisSceneFading::CreateTemplate() {
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    platform::GameObject* object = world->createObject(PREFAB_NAME);
    object->setRectLayout({});
    object->stretchToParent();
    auto* image = object->addComponent<platform::Image>();
    image->color = platform::Color::black();
    image->raycastTarget = true;
    image->setEnabled(false);
    return object;
}
