#pragma once

#include <functional>

namespace platform {

// The desktop window's close button. A part of the game that must not end at once (a match under way,
// whose stake would be lost without a word) holds the guard; the window asks it first and quits only
// when nobody holds it or the holder lets the close through. One per world: world.instance<>().
class WindowCloseGuard {
  public:
    // True: the holder took the close (the game stays open); false: the window may close.
    using Handler = std::function<bool()>;
    using Holder = const void*;

    void hold(Holder holder, Handler handler) {
        mHolder = holder;
        mHandler = std::move(handler);
    }
    // Only the current holder lets go, so a late release never drops a newer hold.
    void release(Holder holder) {
        if (mHolder != holder) return;
        mHolder = nullptr;
        mHandler = nullptr;
    }
    bool isHeld() const { return static_cast<bool>(mHandler); }
    // Asked by the window when its close button is pressed: true when it may close now.
    bool mayClose() {
        if (!mHandler) return true;
        Handler handler = mHandler;  // the handler may release the guard
        return !handler();
    }

  private:
    Holder mHolder = nullptr;
    Handler mHandler;
};

}  // namespace platform
