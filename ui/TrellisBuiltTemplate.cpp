/*
 * Builds widgets in code: Stretched or Centred makes a layout, Widget creates an object with it,
 * and AddImage or AddText puts a graphic on that object.
 */
#include "TrellisBuiltTemplate.h"

#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trellis_template {

platform::GameObject* Widget(platform::GameObject* parent, const std::string& name,
                             const platform::RectLayout& layout) {
    platform::World* world = platform::World::current();
    // Without a current world the result is null, and AddImage and AddText use their object
    // unchecked, so callers must test it first.
    if (!world) return nullptr;
    platform::GameObject* object = world->createObject(name);
    object->setRectLayout(layout);
    if (parent) object->setParent(parent, false);
    return object;
}

platform::RectLayout Stretched(float left, float right, float top, float bottom) {
    platform::RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    // The size is relative to the parent's. Margins of 10 left and 30 right give a width 40
    // smaller and a centre moved by (10 - 30) / 2 = -10, which leaves exactly those gaps around a
    // central pivot.
    layout.sizeDelta = {-(left + right), -(top + bottom)};
    layout.anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    return layout;
}

// Sets no anchors, so the centring rests on RectLayout's defaults.
platform::RectLayout Centred(platform::Vec2 size, platform::Vec2 offset) {
    platform::RectLayout layout;
    layout.sizeDelta = size;
    layout.anchoredPosition = offset;
    return layout;
}

platform::Image* AddImage(platform::GameObject* object, platform::Color color) {
    auto* image = object->addComponent<platform::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

platform::Text* AddText(platform::GameObject* object, const std::string& text, platform::Color color,
                        platform::Alignment alignment) {
    auto* label = object->addComponent<platform::Text>();
    label->text = text;
    label->color = color;
    label->fontSize = 40;
    label->alignment = alignment;
    label->horizontalOverflow = platform::HorizontalOverflow::Wrap;
    label->verticalOverflow = platform::VerticalOverflow::Overflow;
    label->raycastTarget = false;
    return label;
}

}  // namespace trellis_template
