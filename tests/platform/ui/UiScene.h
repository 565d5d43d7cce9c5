#pragma once

#include <string>
#include <vector>

#include "TouchProbe.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

// A world with a driver and helpers to lay widgets out in screen pixels (a 1920x1080 screen, canvases
// without scaler, so canvas units are pixels).
struct UiScene {
    platform::World world;
    platform::headless::Driver driver{world};
    std::vector<std::string> journal;

    platform::GameObject* makeCanvas(const char* name, int sortingOrder, bool withRaycaster = true) {
        platform::GameObject* object = world.createObject(name);
        object->addComponent<platform::Canvas>()->setSortingOrder(sortingOrder);
        if (withRaycaster) object->addComponent<platform::GraphicRaycaster>();
        return object;
    }

    // A widget whose lower-left corner sits at (x, y) from its parent's lower-left corner, with a graphic
    // that catches touches.
    platform::GameObject* makeWidget(const char* name, platform::GameObject* parent, platform::Rect area) {
        platform::GameObject* object = world.createObject(name, parent);
        object->setRectLayout({{0, 0}, {0, 0}, {0, 0}, {area.x, area.y}, {area.width, area.height}});
        object->addComponent<platform::Graphic>();
        return object;
    }

    template <class P>
    P* listen(platform::GameObject* object) {
        P* probe = object->addComponent<P>();
        probe->journal = &journal;
        return probe;
    }

    template <class P>
    P* makeProbe(const char* name, platform::GameObject* parent, platform::Rect area) {
        return listen<P>(makeWidget(name, parent, area));
    }
};
