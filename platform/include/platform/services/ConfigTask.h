#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace platform {

enum class TaskStatus { Running, Completed, Faulted, Cancelled };

// One asynchronous operation of the remote configuration client. It ends once, on the client's worker
// thread (or the calling thread in tests); any thread may ask how it ended or wait for it.
class ConfigTask {
  public:
    TaskStatus status() const;
    bool isDone() const { return status() != TaskStatus::Running; }
    bool isCompleted() const { return status() == TaskStatus::Completed; }
    bool isFaulted() const { return status() == TaskStatus::Faulted; }
    bool isCancelled() const { return status() == TaskStatus::Cancelled; }
    // The dependency check's answer: 0 when the client can be used.
    int result() const;
    std::string error() const;  // why a faulted task failed

    // False when the time ran out first.
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // Used by the client; the first call wins.
    void finish(TaskStatus status, int result = 0, std::string error = {});

  private:
    mutable std::mutex mMutex;
    mutable std::condition_variable mDone;
    TaskStatus mStatus = TaskStatus::Running;
    int mResult = 0;
    std::string mError;
};

}  // namespace platform
