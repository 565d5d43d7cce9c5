/*
 * Runs deferred work on a later frame instead of on another thread. Each job is stamped with the
 * frame it is due, and dispatchInput runs the due ones in the order they were queued. The loaders
 * wrap a plain Resources call in such a job and return an operation that finishes once the job has
 * run.
 */
#include "platform/AsyncLoader.h"

namespace platform {

AsyncLoader& AsyncLoader::of(World& world) {
    if (AsyncLoader* existing = world.system<AsyncLoader>()) return *existing;
    return *world.addSystem(std::make_unique<AsyncLoader>(world));
}

void AsyncLoader::defer(std::function<void(World&)> work) {
    // The due frame is fixed here: a job queued on frame 100 with a delay of 3 is due on frame
    // 103, even if the delay changes later.
    mJobs.push_back({mWorld.time().frameCount + static_cast<std::uint64_t>(mFramesPerLoad), std::move(work)});
}

template <class Asset, class Load>
std::shared_ptr<AsyncLoad<Asset>> AsyncLoader::request(std::string path, Load load) {
    auto operation = std::make_shared<AsyncLoad<Asset>>();
    operation->path = std::move(path);
    defer([operation, load](World& world) {
        operation->asset = load(world.resources(), operation->path);
        // Comes after the asset is stored, so a finished operation has its result in place. A null
        // asset finishes as well.
        operation->finish();
    });
    return operation;
}

std::shared_ptr<AsyncLoad<nlohmann::json>> AsyncLoader::loadJson(std::string path) {
    return request<nlohmann::json>(std::move(path), [](Resources& resources, const std::string& at) {
        // Checked first so that a picture's path is "nothing of that kind" rather than a logged miss.
        return resources.exists(at, {".json"}) ? resources.loadJson(at) : nullptr;
    });
}

std::shared_ptr<AsyncLoad<Texture>> AsyncLoader::loadTexture(std::string path) {
    return request<Texture>(std::move(path), [](Resources& resources, const std::string& at) {
        return resources.loadTexture(at);
    });
}

std::shared_ptr<AsyncLoad<Sprite>> AsyncLoader::loadSprite(std::string path) {
    return request<Sprite>(std::move(path), [](Resources& resources, const std::string& at) {
        return resources.loadSprite(at);
    });
}

std::shared_ptr<AsyncLoad<Material>> AsyncLoader::loadMaterial(std::string path) {
    return request<Material>(std::move(path), [](Resources& resources, const std::string& at) {
        return resources.loadMaterial(at);
    });
}

void AsyncLoader::dispatchInput(World& world) {
    // Every job is checked, since the delay may have changed between requests; work deferred while
    // these run waits for its own frame.
    std::deque<Job> due;
    std::deque<Job> waiting;
    for (Job& job : mJobs)
        (job.dueFrame <= world.time().frameCount ? due : waiting).push_back(std::move(job));
    // Done before any job runs, so a job that defers more work appends to mJobs and not to the
    // list being walked.
    mJobs = std::move(waiting);
    for (Job& job : due)
        job.work(world);
}

}  // namespace platform
