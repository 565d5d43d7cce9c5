#pragma once

#include <atomic>

namespace platform {

// An engine operation that finishes in a later frame (level loads, asynchronous resource loads).
struct AsyncOperation {
    std::atomic<bool> isDone{false};
    std::atomic<float> progress{0.0f};
    std::atomic<bool> failed{false};

    void finish() {
        progress = 1.0f;
        isDone = true;
    }
    void fail() {
        failed = true;
        isDone = true;
    }
};

}  // namespace platform
