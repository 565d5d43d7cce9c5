#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/World.h"

namespace platform {

class Animator;

// Advances every live animator once per frame by the frame delta, after the tween pass.
class AnimatorSystem : public WorldSystem {
  public:
    void afterUpdate(World& world) override;

    // Called by the animators as they become live and stop being live.
    void addAnimator(Animator* animator);
    void removeAnimator(Animator* animator);
    size_t animatorCount() const { return mAnimators.size(); }

  private:
    std::vector<Ref<Animator>> mAnimators;  // in the order they became live
};

}  // namespace platform
