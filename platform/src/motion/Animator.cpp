/*
 * Plays one named clip at a time on the component's game object. The states are kept as JSON and
 * as clips parsed from it; `play` picks one and rewinds, and AnimatorSystem then calls `advance`
 * after updates to move the time on and apply the pose. A clip that does not loop stays current
 * once it ends, held at its last moment.
 */
#include "platform/motion/Animator.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/motion/AnimatorSystem.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace {
// Sums of frame deltas may fall a hair short of round lengths; that hair still ends a state.
constexpr double kEndSlack = 1e-5;
}  // namespace

void Animator::play(std::string_view stateName) {
    auto it = mStates.find(stateName);
    if (it == mStates.end()) {
        log::warning(log::message("Animator", "Play",
                                  "No state \"" + std::string(stateName) + "\" on \"" +
                                      (gameObject() ? gameObject()->name() : std::string()) + "\""));
        return;
    }
    mCurrent = it->first;
    mTime = 0;
    // The first pose shows at once instead of waiting for the next `advance`.
    applyPose(it->second);
}

// The object keeps its last pose. `mAppliedOffset` is kept too, so the next clip with a position
// curve can take the old offset away.
void Animator::stop() {
    mCurrent.clear();
    mTime = 0;
}

// The pointer leads into `mStates`, so it must not be held across `readStates`, which clears that
// map.
const AnimationClip* Animator::currentClip() const {
    if (mCurrent.empty()) return nullptr;
    auto it = mStates.find(mCurrent);
    return it == mStates.end() ? nullptr : &it->second;
}

// Without a clip, or with a length of 0, this is 1, which also avoids dividing by zero. A looping
// clip goes past 1: time 5 over length 2 gives 2.5.
float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip || clip->length <= 0) return 1.0f;
    return static_cast<float>(mTime / clip->length);
}

bool Animator::isPlaying() const {
    const AnimationClip* clip = currentClip();
    return clip && ((clip->loop && clip->length > 0) || normalizedTime() < 1.0f);
}

bool Animator::hasState(std::string_view stateName) const {
    return mStates.find(stateName) != mStates.end();
}

// Both forms are updated together, because `readStates` rebuilds the clips from the JSON and would
// drop a state held only in `mStates`.
void Animator::setState(const std::string& stateName, const AnimationClip& clip) {
    mStates[stateName] = clip;
    mStatesData[stateName] = clip.toJson();
}

void Animator::advance(float deltaTime) {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    mTime += deltaTime;
    bool loops = clip->loop && clip->length > 0;
    // Landing exactly on the length makes `normalizedTime` 1, and so `isPlaying` false. With
    // length 1, a time of 0.999995 is within the slack and becomes 1.
    if (!loops && mTime + kEndSlack >= clip->length) mTime = clip->length;
    applyPose(*clip);
}

void Animator::applyPose(const AnimationClip& clip) {
    GameObject* object = gameObject();
    if (!object) return;
    bool loops = clip.loop && clip.length > 0;
    // Only the sampling time wraps, so time 5 in a clip of length 2 samples at 1 while `mTime`
    // keeps growing.
    float at = static_cast<float>(loops ? std::fmod(mTime, static_cast<double>(clip.length)) : mTime);
    if (!clip.scale.empty()) object->setLocalScale(clip.scale.sample(at));
    if (!clip.rotation.empty()) object->setLocalEulerAngles(clip.rotation.sample(at));
    if (!clip.positionOffset.empty()) {
        // Offsets, not places: the object may be laid out or tweened elsewhere meanwhile.
        Vec3 offset = clip.positionOffset.sample(at);
        // The previous offset is swapped for the new one: at x = 12 with 2 applied and 5 due, x
        // becomes 15, and moves made by others survive.
        object->setLocalPosition(object->localPosition() - mAppliedOffset + offset);
        mAppliedOffset = offset;
    }
    if (!clip.alpha.empty()) {
        float alpha = clip.alpha.sample(at);
        if (auto* group = object->getComponent<CanvasGroup>())
            group->alpha = alpha;
        else if (auto* graphic = object->getComponent<Graphic>())
            graphic->color.a = alpha;
    }
}

void Animator::readStates() {
    mStates.clear();
    if (!mStatesData.is_object()) {
        log::warning(log::message("Animator", "ReadStates", "\"states\" must map state names to clips"));
        mStatesData = nlohmann::json::object();
    }
    for (const auto& [name, data] : mStatesData.items())
        mStates[name] = AnimationClip::fromJson(data, name);
    // If the current state still exists, it carries on from the same `mTime` with its new clip.
    if (!currentClip()) mCurrent.clear();
}

void Animator::visitFields(FieldVisitor& fields) {
    fields.field("defaultState", defaultState);
    fields.field("states", mStatesData);
    readStates();
}

void Animator::onEnable() {
    if (auto* system = world().system<AnimatorSystem>())
        system->addAnimator(this);
    else
        log::warning(log::message("Animator", "OnEnable",
                                  "No AnimatorSystem in the world (installMotionSystems); \"" +
                                      gameObject()->name() + "\" does not animate"));
    // A state that was current when the component was disabled resumes; the default starts only
    // when none is current.
    if (mCurrent.empty() && !defaultState.empty()) play(defaultState);
}

void Animator::onDisable() {
    if (auto* system = world().system<AnimatorSystem>()) system->removeAnimator(this);
}

}  // namespace platform
