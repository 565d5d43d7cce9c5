/*
 * Maps class names to factories and C++ types back to names, so components can be made from text
 * and named in messages. One registry serves the whole process, and a class has to be registered
 * before create or nameOf can find it.
 */
#include "platform/ComponentRegistry.h"

#include "platform/motion/Animator.h"
#include "platform/motion/TriggerArea.h"
#include "platform/services/AudioSource.h"
#include "platform/services/HouseAdCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

// A function-local static is built on first use, so static initializers in other files can call
// this whatever order they run in.
ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::addFactory(std::string name, std::type_index type, Factory factory) {
    // The name is copied here because the next line moves it away; the two lines cannot be
    // swapped. Registering a name again replaces its factory, and a type registered under two
    // names reports the later one.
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
    // typeid looks at the object's real class, not at Component. An unregistered subclass
    // therefore gives an empty name, even if its base class is registered.
    auto it = mNames.find(typeid(component));
    return it == mNames.end() ? std::string() : it->second;
}

// These strings are what GameObject::addComponent looks up, so changing one breaks callers that
// still use the old name.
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
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<Slider>("Slider");
    registry.add<ScrollRect>("ScrollRect");
    registry.add<PagedScrollView>("PagedScrollView");
    registry.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.add<GridLayoutGroup>("GridLayoutGroup");
    registry.add<ContentSizeFitter>("ContentSizeFitter");
    registry.add<LayoutElement>("LayoutElement");
    registry.add<RectMask>("RectMask");
    registry.add<AudioSource>("AudioSource");
    registry.add<HouseAdCard>("HouseAdCard");
    registry.add<HouseAdCloseButton>("HouseAdCloseButton");
    registry.add<Camera>("Camera");
}

}  // namespace platform
