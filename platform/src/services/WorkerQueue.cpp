/*
 * Runs posted jobs one at a time, in the order they were posted, on a single background thread
 * that is started by the first post. mMutex guards the queue, the flags and the thread handle;
 * mWake tells the worker about jobs or shutdown, and mIdle tells waiters that nothing is left.
 * Shutdown is final: queued jobs are dropped, a running job finishes, and later posts are ignored.
 */
#include "platform/services/WorkerQueue.h"

#include <exception>
#include <string>

#include "platform/Log.h"

namespace platform {

WorkerQueue::~WorkerQueue() {
    shutdown();
}

void WorkerQueue::post(std::function<void()> job) {
    if (!job) return;
    std::lock_guard lock(mMutex);
    if (mStopping) return;
    mJobs.push_back(std::move(job));
    // run() begins by taking mMutex, so the new thread cannot look at the queue before this post
    // lets go of it.
    if (!mThread.joinable()) mThread = std::thread([this] { run(); });
    mWake.notify_one();
}

void WorkerQueue::waitUntilIdle() {
    std::unique_lock lock(mMutex);
    // A job that waited for its own queue would never return, as mBusy stays set until the job
    // ends.
    if (mThread.get_id() == std::this_thread::get_id()) return;
    mIdle.wait(lock, [this] { return mStopping || (mJobs.empty() && !mBusy); });
}

void WorkerQueue::shutdown() {
    std::thread thread;
    std::deque<std::function<void()>> discarded;
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
        discarded.swap(mJobs);
        thread = std::move(mThread);
        mWake.notify_all();
        mIdle.notify_all();
    }
    discarded.clear();  // outside the lock: a job's captures may do anything when they die
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id()) {
        // Only reachable when the owner dies inside one of its own jobs; the thread ends after it.
        thread.detach();
        return;
    }
    thread.join();
}

bool WorkerQueue::isWorkerThread() const {
    std::lock_guard lock(mMutex);
    return mThread.joinable() && mThread.get_id() == std::this_thread::get_id();
}

bool WorkerQueue::isIdle() const {
    std::lock_guard lock(mMutex);
    return mJobs.empty() && !mBusy;
}

void WorkerQueue::run() {
    std::unique_lock lock(mMutex);
    while (true) {
        mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        if (mStopping) break;
        std::function<void()> job = std::move(mJobs.front());
        mJobs.pop_front();
        mBusy = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            log::error(log::message("WorkerQueue", "Run", std::string("A job failed: ") + e.what()));
        } catch (...) {
            log::error(log::message("WorkerQueue", "Run", "A job failed"));
        }
        // The captures die while the lock is free, so their destructors may post again without a
        // deadlock, and while mBusy still counts them as work.
        job = nullptr;
        lock.lock();
        mBusy = false;
        if (mJobs.empty()) mIdle.notify_all();
    }
}

}  // namespace platform
