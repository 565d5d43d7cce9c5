/*
 * Serves configuration values from two layers, activated ones before defaults, and fetches new
 * ones into a separate store. A fetch either starts at once or waits in a list for endFrame; start
 * then decides on the main thread whether it is throttled, answered from the cache or really
 * asked, and the outcome is delivered on the worker or the caller. Fetched values stay invisible
 * to readers until activateFetched copies them over. One mutex guards the shared state and is
 * released before jobs and continuations run.
 */
#include "platform/services/RemoteConfigClient.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace platform {

namespace {
// An empty path or a file that cannot be opened gives nullopt, while an existing empty file gives
// empty text, which later fails as JSON.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Values that cannot be converted become 0. The string "12" gives 12 but "12px" gives 0, since all
// of the text must be used; 3.9 is cut to 3 and true gives 1.
std::int64_t toInt64(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) return static_cast<std::int64_t>(value.get<std::uint64_t>());
    if (value.is_number_float()) {
        double number = value.get<double>();
        return std::isfinite(number) ? static_cast<std::int64_t>(number) : 0;
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) return number;
    }
    return 0;
}
}  // namespace

RemoteConfigClient::RemoteConfigClient(World& world, RemoteConfigSettings settings)
    : mWorld(world), mMainThread(std::this_thread::get_id()), mSettings(std::move(settings)) {}

RemoteConfigClient::~RemoteConfigClient() {
    mWorker.shutdown();
    // Whatever never reached its end now ends as cancelled, so nobody waits for it forever.
    std::lock_guard lock(mMutex);
    for (auto& open : mOpenTasks)
        if (auto task = open.lock()) task->finish(TaskStatus::Cancelled);
    // A waiting fetch is in both lists; the second finish does nothing because the task already
    // has its final status. Continuations are not called here.
    for (auto& pending : mPending)
        pending.task->finish(TaskStatus::Cancelled);
}

std::int64_t RemoteConfigClient::wallClockMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(mWorld.wallClock().now().time_since_epoch())
        .count();
}

// With Caller delivery the job runs inside this call. Jobs lock mMutex themselves, so it must not
// be held here.
void RemoteConfigClient::run(std::function<void()> job) {
    if (settings().delivery == DeliveryThread::Caller)
        job();
    else
        mWorker.post(std::move(job));
}

void RemoteConfigClient::finish(const std::shared_ptr<ConfigTask>& task, const Continuation& then,
                                TaskStatus status, int result, std::string error) {
    // The task gets its final status before the continuation is called, so the continuation sees
    // it as ended.
    task->finish(status, result, std::move(error));
    {
        std::lock_guard lock(mMutex);
        // Entries whose task no longer exists are swept out along with this one, which keeps the
        // list from growing.
        std::erase_if(mOpenTasks, [&](const std::weak_ptr<ConfigTask>& open) {
            auto live = open.lock();
            return !live || live == task;
        });
    }
    // Called without the lock, so the continuation may use the client again, for example to
    // activate what was fetched.
    if (then) then(*this, *task);
}

std::shared_ptr<ConfigTask> RemoteConfigClient::checkAndFixDependencies(Continuation then) {
    auto task = std::make_shared<ConfigTask>();
    int status = settings().dependencyStatus;
    {
        std::lock_guard lock(mMutex);
        mOpenTasks.push_back(task);
    }
    run([this, task, then = std::move(then), status] { finish(task, then, TaskStatus::Completed, status); });
    return task;
}

void RemoteConfigClient::setDefaults(const nlohmann::json& values) {
    std::lock_guard lock(mMutex);
    // The new set replaces the old one entirely, and a value that is not an object leaves no
    // defaults at all.
    mDefaults.clear();
    if (!values.is_object()) return;
    for (const auto& [key, value] : values.items())
        mDefaults[key] = value;
}

std::shared_ptr<ConfigTask> RemoteConfigClient::fetch(double cacheExpirationSeconds, Continuation then) {
    auto task = std::make_shared<ConfigTask>();
    // Off the main thread neither clock can be read: the request waits for the frame's end.
    bool onMainThread = std::this_thread::get_id() == mMainThread;
    PendingFetch fetch{task, std::move(then), cacheExpirationSeconds,
                       onMainThread ? mWorld.time().time : std::nan("")};
    bool startNow = false;
    {
        std::lock_guard lock(mMutex);
        mInfo.status = LastFetchStatus::Pending;
        mOpenTasks.push_back(task);
        // A NaN deadline stays NaN whatever is added, so the mark for "no clock read yet" survives
        // until endFrame.
        fetch.deadline += mSettings.latency;
        startNow = onMainThread && mSettings.latency <= 0;
        if (!startNow) mPending.push_back(fetch);
    }
    if (startNow) start(std::move(fetch));
    return task;
}

// Main thread: the wall clock is read here, never on the worker.
void RemoteConfigClient::start(PendingFetch fetch) {
    std::int64_t now = wallClockMilliseconds();
    // Throttling is checked before the cache, so it also blocks requests a recent answer could
    // have served. With an expiration of 60 seconds, an answer 45000 ms old is reused and one
    // 60000 ms old is asked for again; an expiration of zero skips the cache.
    enum class Outcome { Ask, Throttled, Cached } outcome = Outcome::Ask;
    {
        std::lock_guard lock(mMutex);
        if (now < mThrottledUntil) {
            outcome = Outcome::Throttled;
            mInfo.status = LastFetchStatus::Failure;
            mInfo.reason = FetchFailureReason::Throttled;
            mInfo.throttledEndTime = mThrottledUntil;
        } else if (fetch.cacheExpiration > 0 && mInfo.fetchTime > 0 &&
                   now - mInfo.fetchTime < static_cast<std::int64_t>(fetch.cacheExpiration * 1000)) {
            outcome = Outcome::Cached;  // the last answer is recent enough
            mInfo.status = LastFetchStatus::Success;
            mInfo.reason = FetchFailureReason::Invalid;
        }
    }
    switch (outcome) {
        case Outcome::Throttled:
            run([this, fetch] { finish(fetch.task, fetch.then, TaskStatus::Faulted, 0, "throttled"); });
            break;
        case Outcome::Cached:
            run([this, fetch] { finish(fetch.task, fetch.then, TaskStatus::Completed); });
            break;
        case Outcome::Ask:
            run([this, fetch, now] { answer(fetch, now); });
            break;
    }
}

// On the delivery thread: reads the stand-in's answer, as a network client would receive it.
void RemoteConfigClient::answer(PendingFetch fetch, std::int64_t now) {
    // Working on a copy lets the file be read and parsed without holding the mutex.
    RemoteConfigSettings current = settings();
    std::optional<std::string> text = current.serverText ? current.serverText : readFile(current.serverFile);
    nlohmann::json values;
    std::string error;
    if (!text) {
        error = "the service could not be reached";
    } else {
        // The last argument turns exceptions off: malformed text gives a discarded value, which is
        // checked next.
        values = nlohmann::json::parse(*text, nullptr, false);
        if (values.is_discarded() || !values.is_object()) {
            error = "the service's answer is not a JSON object";
            std::string source = current.serverText ? "the configured answer" : current.serverFile.string();
            log::warning(log::message("RemoteConfigClient", "Fetch",
                                      "\"" + source + "\" is not a JSON object of values"));
        }
    }
    {
        std::lock_guard lock(mMutex);
        if (error.empty()) {
            // Values are replaced only on success. A failed fetch leaves the earlier ones and
            // their fetchTime in place, so the cache check still goes by the last good answer.
            mFetched.clear();
            for (const auto& [key, value] : values.items())
                mFetched[key] = value;
            mFetchedIsNew = true;
            mInfo.status = LastFetchStatus::Success;
            mInfo.reason = FetchFailureReason::Invalid;
            mInfo.fetchTime = now;
        } else {
            mInfo.status = LastFetchStatus::Failure;
            mInfo.reason = FetchFailureReason::Error;
        }
    }
    finish(fetch.task, fetch.then, error.empty() ? TaskStatus::Completed : TaskStatus::Faulted, 0, error);
}

bool RemoteConfigClient::activateFetched() {
    std::lock_guard lock(mMutex);
    if (!mFetchedIsNew) return false;
    // The whole active set is replaced, so a key absent from the new answer falls back to its
    // default.
    mActive = mFetched;
    mFetchedIsNew = false;
    return true;
}

std::int64_t RemoteConfigClient::getInt64(std::string_view key) const {
    std::lock_guard lock(mMutex);
    // An active value wins even if it cannot be converted: the result is then 0, not the default.
    if (auto it = mActive.find(key); it != mActive.end()) return toInt64(it->second);
    if (auto it = mDefaults.find(key); it != mDefaults.end()) return toInt64(it->second);
    return 0;
}

FetchInfo RemoteConfigClient::lastFetchInfo() const {
    std::lock_guard lock(mMutex);
    return mInfo;
}

void RemoteConfigClient::cancelPendingFetches() {
    std::vector<PendingFetch> cancelled;
    {
        std::lock_guard lock(mMutex);
        // The list is emptied under the lock and finished outside it, because finish locks the
        // same mutex. Fetches that have already started are not affected.
        cancelled.swap(mPending);
    }
    for (auto& fetch : cancelled)
        run([this, fetch] { finish(fetch.task, fetch.then, TaskStatus::Cancelled); });
}

void RemoteConfigClient::setThrottledUntil(std::int64_t unixMilliseconds) {
    std::lock_guard lock(mMutex);
    mThrottledUntil = unixMilliseconds;
}

RemoteConfigSettings RemoteConfigClient::settings() const {
    std::lock_guard lock(mMutex);
    return mSettings;
}

void RemoteConfigClient::setSettings(RemoteConfigSettings settings) {
    std::lock_guard lock(mMutex);
    mSettings = std::move(settings);
}

void RemoteConfigClient::waitForCallbacks() {
    mWorker.waitUntilIdle();
}

void RemoteConfigClient::dispatchInput(World&) {
    // Waiting here makes worker results arrive at a fixed point of the frame instead of at a
    // random moment.
    if (settings().syncWithFrames) mWorker.waitUntilIdle();
}

void RemoteConfigClient::endFrame(World& world) {
    double now = world.time().time;
    std::vector<PendingFetch> due;
    {
        std::lock_guard lock(mMutex);
        std::erase_if(mPending, [&](PendingFetch& fetch) {
            // A fetch requested off the main thread gets its deadline here, so its latency counts
            // from the end of this frame.
            if (std::isnan(fetch.deadline)) fetch.deadline = now + mSettings.latency;
            // The small tolerance keeps rounding in the summed times from holding a fetch back for
            // another frame.
            if (fetch.deadline > now + 1e-9) return false;
            due.push_back(std::move(fetch));
            return true;
        });
    }
    // start locks the mutex itself, so the due fetches are moved out first and started after its
    // release.
    for (auto& fetch : due)
        start(std::move(fetch));
}

}  // namespace platform
