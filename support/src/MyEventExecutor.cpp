/*
 * Maintains a list of listeners without duplicates, clearing out references to destroyed objects
 * as others are registered or unregistered.
 */
#include "support/MyEventExecutor.h"

#include <algorithm>

void MyEventExecutor::Register(platform::Object* object, bool isHighPriority) {
    if (!object) return;
    std::erase_if(mListObject, [](const auto& listener) { return !listener; });  // drop the destroyed
    if (std::ranges::find(mListObject, object) != mListObject.end()) return;
    // The latest high priority listener goes first: registering A and then B this way gives B, A.
    if (isHighPriority)
        mListObject.insert(mListObject.begin(), platform::Ref<platform::Object>(object));
    else
        mListObject.emplace_back(object);
}

void MyEventExecutor::Unregister(platform::Object* object) {
    std::erase_if(mListObject, [&](const auto& listener) { return !listener || listener == object; });
}
