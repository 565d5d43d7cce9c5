#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One background thread that runs jobs in the order they were posted, the way an online client's
// callbacks arrive off the main thread. Shutting down discards the jobs that have not started, lets the
// running one finish and joins the thread, so no job outlives the queue's owner.
class WorkerQueue {
  public:
    WorkerQueue() = default;
    ~WorkerQueue();
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // The thread starts with the first job. Jobs posted after shutdown are dropped.
    void post(std::function<void()> job);
    // Blocks until every job posted so far has run; returns at once when called from a job.
    void waitUntilIdle();
    void shutdown();

    bool isWorkerThread() const;
    bool isIdle() const;

  private:
    void run();

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<std::function<void()>> mJobs;
    bool mBusy = false;
    bool mStopping = false;
    std::thread mThread;
};

}  // namespace platform
