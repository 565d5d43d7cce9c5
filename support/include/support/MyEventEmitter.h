#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The process-wide hub of events by number: callbacks take one value of any type. Functions cannot be
// compared, so Register returns a token that removes that one registration. Callbacks may register or
// unregister during an emit: the emit walks the list as it was when it began.
class MyEventEmitter {
  public:
    using Callback = std::function<void(const std::any&)>;
    using Token = std::uint64_t;

    // Appended to the event's list; the same callback may be registered twice.
    static Token Register(int eventID, Callback callback);
    // The event's whole list.
    static void Unregister(int eventID);
    static void Unregister(int eventID, Token token);
    static void UnregisterAll();
    // Each callback of the event, in the order registered; nothing when the event has none.
    static void Emit(int eventID, const std::any& param = {});

  private:
    struct Entry {
        Token token;
        Callback callback;
    };
    static inline std::map<int, std::vector<Entry>> mEventData;
    static inline Token mNextToken = 1;
};
