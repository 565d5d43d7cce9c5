/*
 * Keeps a component's lifecycle hooks in step with its enabled flag and its object's activity, and
 * passes coroutine calls on to the world. Changes end in refreshLiveState, which compares the
 * wanted state with the last one announced and calls a hook only when they differ.
 */
#include "platform/Component.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace platform {

Component::~Component() = default;

World& Component::world() const {
    return mGameObject->world();
}

void Component::setEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Disabling a component leaves its sequences running; only deactivating its object ends them.
    refreshLiveState(false);
}

bool Component::isActiveAndEnabled() const {
    // A component not yet attached to an object counts as inactive.
    return mEnabled && !mDestroying && mGameObject && mGameObject->activeInHierarchy();
}

std::string Component::className() const {
    return ComponentRegistry::instance().nameOf(*this);
}

void Component::refreshLiveState(bool stopSequencesOnDisable) {
    bool objectActive = mGameObject->activeInHierarchy() && !mDestroying;
    if (objectActive && !mAwoken) {
        // Set before the hook, so a hook that leads back here does not run twice. A disabled
        // component still awakes once its object is active.
        mAwoken = true;
        awake();
    }
    // Activity is read again because awake may have deactivated the object.
    bool shouldBeLive = objectActive && mEnabled && mGameObject->activeInHierarchy();
    if (shouldBeLive && !mLive) {
        mLive = true;
        onEnable();
    } else if (!shouldBeLive && mLive) {
        mLive = false;
        onDisable();
    }
    if (!mGameObject->activeInHierarchy() && stopSequencesOnDisable) stopAllCoroutines();
}

SequenceId Component::startCoroutine(Routine routine, std::string name) {
    if (!mGameObject->activeInHierarchy() || mDestroying) {
        log::warning(log::message(
            className().empty() ? "Component" : className(), "StartCoroutine",
            "Could not start a sequence on the inactive object \"" + mGameObject->name() + "\""));
        // Zero stands for no sequence started.
        return 0;
    }
    return world().startSequence(this, std::move(routine), std::move(name));
}

void Component::stopCoroutine(SequenceId id) {
    world().stopSequence(id);
}

void Component::stopCoroutine(std::string_view name) {
    world().stopSequences(this, name, true);
}

void Component::stopAllCoroutines() {
    if (mGameObject) world().stopSequences(this);
}

size_t Component::runningCoroutineCount() const {
    return world().sequenceCount(this);
}

bool Component::isCoroutineRunning(SequenceId id) const {
    return world().isSequenceRunning(id);
}

}  // namespace platform
