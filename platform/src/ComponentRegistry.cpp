#include "platform/ComponentRegistry.h"

#include "platform/motion/Animator.h"
#include "platform/motion/TriggerArea.h"
#include "platform/services/AudioSource.h"
#include "platform/services/HouseAdCard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

namespace platform {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::addFactory(std::string name, std::type_index type, Factory factory) {
    mNames[type] = name;
    mFactories[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto it = mFactories.find(name);
    if (it == mFactories.end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::contains(std::string_view name) const {
    return mFactories.find(name) != mFactories.end();
}

std::string ComponentRegistry::nameOf(const Component& component) const {
    auto it = mNames.find(typeid(component));
    return it == mNames.end() ? std::string() : it->second;
}

void registerPlatformComponents() {
    auto& registry = ComponentRegistry::instance();
    registry.add<Graphic>("Graphic");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasScaler>("CanvasScaler");
    registry.add<GraphicRaycaster>("GraphicRaycaster");
    registry.add<InputField>("InputField");
    registry.add<TriggerArea>("TriggerArea");
    registry.add<Animator>("Animator");
    registry.add<AudioSource>("AudioSource");
    registry.add<HouseAdCard>("HouseAdCard");
    registry.add<HouseAdCloseButton>("HouseAdCloseButton");
}

}  // namespace platform
