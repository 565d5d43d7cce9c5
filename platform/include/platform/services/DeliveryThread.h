#pragma once

namespace platform {

// Where an online client stand-in runs its callbacks. Real clients use a thread of their own; tests may
// ask for the thread that caused the event (the frame loop, or the test's own thread firing it).
enum class DeliveryThread {
    Worker = 0,
    Caller = 1,
};

}  // namespace platform
