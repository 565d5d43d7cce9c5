#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AssetBundle.h"

// How long a loaded bundle is kept.
enum class ECacheMode {
    None = 0,              // not kept: the caller takes the bundle
    Cache = 1,             // kept until unloaded
    UnremovableCache = 2,  // kept, and survives UnloadAll(false) (the framework's own bundles)
};

struct MyAssetBundle {
    std::shared_ptr<platform::AssetBundle> Bundle;
    int Version = 0;
    ECacheMode CacheMode = ECacheMode::Cache;
};

// The bundles loaded so far, by URL, each with its version and cache mode. Bundles are fetched
// through the platform's cached downloader (AssetBundleDownloader) and arrive in a later frame, on
// MyCoroutiner; a failed download is logged and calls back with none.
class MyAssetBundleManager {
  public:
    using OnLoadComplete = std::function<void(std::shared_ptr<platform::AssetBundle>)>;

    // The kept bundle, when its version is at least the one asked for; otherwise none.
    static std::shared_ptr<platform::AssetBundle> Get(const std::string& url, int version);
    // A kept bundle of that version or newer calls back before this returns (and takes the new cache
    // mode); anything else is downloaded and replaces the entry, unless cacheMode is None. With None
    // and no callback, the downloaded bundle is released at once.
    static void Load(const std::string& url, int version, OnLoadComplete onLoadComplete = {},
                     ECacheMode cacheMode = ECacheMode::Cache);
    // Releases the bundle (templates taken from it stay alive) and forgets it.
    static void Unload(const std::string& url);
    // Forgets the entries without releasing their bundles; those kept as UnremovableCache stay unless
    // isIncludeUnremovableCache.
    static void UnloadAll(bool isIncludeUnremovableCache = false);

    static const std::map<std::string, MyAssetBundle, std::less<>>& DictBundle() { return mDictBundle; }

  private:
    static inline std::map<std::string, MyAssetBundle, std::less<>> mDictBundle;
};
