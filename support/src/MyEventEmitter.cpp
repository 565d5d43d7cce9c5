/*
 * Keeps callbacks by event id and calls them in the order of registration. Tokens come from one
 * counter shared by all events, and a token removes its callback only together with the event id
 * it was registered for.
 */
#include "support/MyEventEmitter.h"

#include <algorithm>

MyEventEmitter::Token MyEventEmitter::Register(int eventID, Callback callback) {
    const Token token = mNextToken++;
    mEventData[eventID].push_back(Entry{token, std::move(callback)});
    return token;
}

void MyEventEmitter::Unregister(int eventID) {
    mEventData.erase(eventID);
}

void MyEventEmitter::Unregister(int eventID, Token token) {
    auto it = mEventData.find(eventID);
    if (it == mEventData.end()) return;
    auto entry = std::ranges::find(it->second, token, &Entry::token);
    if (entry != it->second.end()) it->second.erase(entry);
}

void MyEventEmitter::UnregisterAll() {
    mEventData.clear();
}

void MyEventEmitter::Emit(int eventID, const std::any& param) {
    auto it = mEventData.find(eventID);
    if (it == mEventData.end()) return;
    // With the copy, a callback unregistered during this loop is still called this time.
    const std::vector<Entry> entries = it->second;  // callbacks may change the list
    for (const Entry& entry : entries)
        if (entry.callback) entry.callback(param);
}
