#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/motion/AnimationClip.h"

namespace platform {

// Plays named animation states ("Show", "Hide", an idle loop) whose clips come from the template:
// {"type": "Animator", "defaultState": "Idle", "states": {"Show": {<clip>}, ...}} (see AnimationClip).
// The AnimatorSystem advances it once per frame after the tweens, while its object is active and it is
// enabled, so a clip wins over a tween on the same property. Deactivation pauses the state; it goes on
// where it was when the object is active again.
//
// Normalised time = time in state / length. A state that does not loop stops at 1 and holds its last
// pose; a looping state keeps counting past 1 (the whole part is the number of rounds played). With no
// state playing it reads 1: nothing is left to wait for.
class Animator : public Component {
  public:
    std::string defaultState;  // played when the animator becomes live with nothing playing

    // Starts the state from its beginning and puts its first pose on at once. An unknown name is logged
    // and changes nothing.
    void play(std::string_view stateName);
    // Ends the state; the object keeps the pose it has.
    void stop();
    const std::string& currentState() const { return mCurrent; }
    float normalizedTime() const;
    // A state is on and, unless it loops, has not reached its end.
    bool isPlaying() const;
    bool hasState(std::string_view stateName) const;
    // Adds or replaces a state from code (tests, generated templates).
    void setState(const std::string& stateName, const AnimationClip& clip);

    // One frame of the state (the AnimatorSystem calls it).
    void advance(float deltaTime);

    void visitFields(FieldVisitor& fields) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    const AnimationClip* currentClip() const;
    void applyPose(const AnimationClip& clip);
    void readStates();

    nlohmann::json mStatesData = nlohmann::json::object();  // the template form, kept for cloning
    std::map<std::string, AnimationClip, std::less<>> mStates;
    std::string mCurrent;
    double mTime = 0;     // seconds in the current state
    Vec3 mAppliedOffset;  // the position offset the pose added last, taken back before the next one
};

}  // namespace platform
