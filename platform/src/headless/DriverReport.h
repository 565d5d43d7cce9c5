#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform::headless {

// What the driver tells a test that went wrong: "[Driver] tap(): ...".
inline void warn(const char* method, const std::string& text) {
    log::warning(log::message("Driver", method, text));
}

// An object as its path from the root, in quotes; "nothing" for none.
inline std::string describe(const GameObject* object) {
    if (!object) return "nothing";
    std::string path = object->name();
    for (const GameObject* at = object->parent(); at; at = at->parent())
        path = at->name() + "/" + path;
    return "\"" + path + "\"";
}

}  // namespace platform::headless
