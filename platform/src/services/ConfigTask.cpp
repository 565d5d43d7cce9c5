/*
 * Holds the outcome of one background job behind a mutex. Readers copy the status, result and
 * error under the lock, while finish moves the task out of Running and wakes those blocked in
 * wait.
 */
#include "platform/services/ConfigTask.h"

namespace platform {

TaskStatus ConfigTask::status() const {
    std::lock_guard lock(mMutex);
    return mStatus;
}

int ConfigTask::result() const {
    std::lock_guard lock(mMutex);
    return mResult;
}

std::string ConfigTask::error() const {
    std::lock_guard lock(mMutex);
    return mError;
}

bool ConfigTask::wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mMutex);
    return mDone.wait_for(lock, timeout, [this] { return mStatus != TaskStatus::Running; });
}

void ConfigTask::finish(TaskStatus status, int result, std::string error) {
    {
        std::lock_guard lock(mMutex);
        // The first final status wins, so cancelling a completed task leaves its result as it was.
        if (mStatus != TaskStatus::Running || status == TaskStatus::Running) return;
        mStatus = status;
        mResult = result;
        mError = std::move(error);
    }
    mDone.notify_all();
}

}  // namespace platform
