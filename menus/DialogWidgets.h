#pragma once

#include <string_view>

#include "platform/GameObject.h"

// The widget of type T on the object of that name anywhere below the dialog's root, or none.
template <class T>
T* findWidget(platform::GameObject* root, std::string_view name) {
    platform::GameObject* found = root ? root->findDescendant(name) : nullptr;
    return found ? found->getComponent<T>() : nullptr;
}
