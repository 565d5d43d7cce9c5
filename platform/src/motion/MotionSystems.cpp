/*
 * Prepares a world for motion by adding the tween, animator and trigger systems it lacks, then
 * registering components that are already active. Repeating the call is harmless to the lists,
 * since both registering methods skip what they already hold.
 */
#include "platform/motion/MotionSystems.h"

#include <memory>

#include "platform/World.h"
#include "platform/motion/Animator.h"
#include "platform/motion/AnimatorSystem.h"
#include "platform/motion/TriggerArea.h"
#include "platform/motion/TriggerSystem.h"
#include "platform/motion/TweenSystem.h"

namespace platform {

void installMotionSystems(World& world) {
    if (!world.system<TweenSystem>()) world.addSystem(std::make_unique<TweenSystem>());
    if (!world.system<AnimatorSystem>()) world.addSystem(std::make_unique<AnimatorSystem>());
    if (!world.system<TriggerSystem>()) world.addSystem(std::make_unique<TriggerSystem>());
    auto* animators = world.system<AnimatorSystem>();
    auto* triggers = world.system<TriggerSystem>();
    // Components enabled before their system existed found none in `onEnable`, so they are picked
    // up here.
    for (Component* component : world.liveComponents()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* animator = dynamic_cast<Animator*>(component)) animators->addAnimator(animator);
        if (auto* area = dynamic_cast<TriggerArea*>(component)) triggers->addArea(area);
    }
}

}  // namespace platform
