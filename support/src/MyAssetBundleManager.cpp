/*
 * Downloads asset bundles and keeps those loaded with a cache mode in a map keyed by url. Load
 * answers from that map when it can and otherwise starts a coroutine that downloads, stores and
 * then reports; Unload and UnloadAll take entries out again. The coroutine writes through a
 * pointer to the manager's map, so the map has to outlive a running download.
 */
#include "support/MyAssetBundleManager.h"

#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "support/MyCoroutiner.h"

using platform::AssetBundle;
using platform::AssetBundleDownloader;
using platform::World;

namespace {
constexpr const char* kClass = "MyAssetBundleManager";

std::string couldNotLoad(const std::string& url, int version) {
    return "Could not load asset bundle url=\"" + url + "\" - version=\"" + std::to_string(version) + "\"";
}

// Parameters are taken by value: the sequence outlives the call that started it.
platform::Routine doLoadAssetBundle(std::string url, int version,
                                    MyAssetBundleManager::OnLoadComplete onLoadComplete, ECacheMode cacheMode,
                                    std::map<std::string, MyAssetBundle, std::less<>>* dictBundle) {
    auto request = AssetBundleDownloader::of(*World::current()).download(url, version);
    co_await platform::waitFor(request);
    // Held apart from the request, which is released before the callback gets the bundle.
    std::shared_ptr<AssetBundle> bundle = request->bundle;
    if (!bundle) {
        platform::log::error(
            platform::log::message(kClass, "_DoLoadAssetBundle", couldNotLoad(url, version)));
        platform::log::info(platform::log::message(kClass, "_DoLoadAssetBundle", request->error));
    } else if (cacheMode != ECacheMode::None) {
        (*dictBundle)[url] = MyAssetBundle{bundle, version, cacheMode};
    }
    request.reset();  // the download is released in every case
    // The callback hears of failure too, as a null bundle. An uncached bundle that nobody receives
    // is unloaded here, since neither the map nor a caller would hold it.
    if (onLoadComplete)
        onLoadComplete(bundle);
    else if (bundle && cacheMode == ECacheMode::None)
        bundle->unload();
}
}  // namespace

std::shared_ptr<AssetBundle> MyAssetBundleManager::Get(const std::string& url, int version) {
    auto it = mDictBundle.find(url);
    // A newer cached version serves an older request: with 3 stored, asking for 2 returns it,
    // while asking for 4 returns null and makes Load download.
    if (it == mDictBundle.end() || it->second.Version < version || !it->second.Bundle) return nullptr;
    return it->second.Bundle;
}

void MyAssetBundleManager::Load(const std::string& url, int version, OnLoadComplete onLoadComplete,
                                ECacheMode cacheMode) {
    if (auto bundle = Get(url, version)) {
        // A hit takes over the mode of the latest request, which decides whether UnloadAll(false)
        // keeps the entry.
        mDictBundle[url].CacheMode = cacheMode;
        if (onLoadComplete) onLoadComplete(bundle);
        return;
    }
    // The world is tested first because the routine dereferences it. An id of 0 means the routine
    // was not started.
    if (World::current() &&
        MyCoroutiner::Start(doLoadAssetBundle(url, version, onLoadComplete, cacheMode, &mDictBundle)) != 0)
        return;
    // Without a scene nothing could download, so the caller hears at once.
    platform::log::error(platform::log::message(kClass, "Load", couldNotLoad(url, version)));
    if (onLoadComplete) onLoadComplete(nullptr);
}

void MyAssetBundleManager::Unload(const std::string& url) {
    auto it = mDictBundle.find(url);
    if (it == mDictBundle.end()) return;
    if (it->second.Bundle) it->second.Bundle->unload();
    mDictBundle.erase(it);
}

void MyAssetBundleManager::UnloadAll(bool isIncludeUnremovableCache) {
    if (isIncludeUnremovableCache) {
        mDictBundle.clear();
        return;
    }
    std::erase_if(mDictBundle,
                  [](const auto& entry) { return entry.second.CacheMode != ECacheMode::UnremovableCache; });
}
