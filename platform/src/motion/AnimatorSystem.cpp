#include "platform/motion/AnimatorSystem.h"

#include <algorithm>

#include "platform/motion/Animator.h"

namespace platform {

void AnimatorSystem::afterUpdate(World& world) {
    float delta = world.time().deltaTime;
    // Advancing only sets poses and runs no game code, so the list cannot change underneath.
    for (const Ref<Animator>& animator : mAnimators)
        if (animator && animator->isActiveAndEnabled()) animator->advance(delta);
    std::erase_if(mAnimators, [](const Ref<Animator>& animator) { return !animator; });
}

void AnimatorSystem::addAnimator(Animator* animator) {
    if (std::find(mAnimators.begin(), mAnimators.end(), animator) == mAnimators.end())
        mAnimators.emplace_back(animator);
}

void AnimatorSystem::removeAnimator(Animator* animator) {
    std::erase_if(mAnimators, [animator](const Ref<Animator>& known) { return !known || known == animator; });
}

}  // namespace platform
