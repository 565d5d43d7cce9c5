#pragma once

#include <functional>
#include <vector>

#include "MyTrellisButton.h"
#include "platform/Event.h"
#include "platform/Object.h"

// The handlers a dialog binds when it is entered, removed together when it is exited. The framework
// reuses a popup's widget tree between showings, so a handler left behind would run once more for
// every later showing. Each handler is kept with the object that owns its event: an event whose owner
// is already gone (its level unloaded) is not touched again.
class DialogListeners {
  public:
    DialogListeners() = default;
    DialogListeners(const DialogListeners&) = delete;
    DialogListeners& operator=(const DialogListeners&) = delete;
    // A dialog instance dropped without its exit takes its handlers with it.
    ~DialogListeners() { removeAll(); }

    // Nothing is bound when the owner is missing (a layout without that widget).
    template <class... Args, class Handler>
    void add(platform::Object* owner, platform::Event<Args...>& event, Handler handler) {
        if (!owner) return;
        platform::SubscriptionToken token = event.add(std::move(handler));
        mEntries.push_back(
            {platform::Ref<platform::Object>(owner), [&event, token] { event.remove(token); }});
    }
    // The button's pointer-click subscribers, the list screens and dialogs use.
    void click(MyTrellisButton* button, std::function<void()> handler) {
        if (!button) return;
        add(button, button->OnEventPointerClick(),
            [handler = std::move(handler)](platform::PointerEventData&) { handler(); });
    }
    void removeAll();
    size_t size() const { return mEntries.size(); }

  private:
    struct Entry {
        platform::Ref<platform::Object> owner;
        std::function<void()> remove;
    };
    std::vector<Entry> mEntries;
};
