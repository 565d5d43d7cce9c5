#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AsyncOperation.h"
#include "platform/World.h"

namespace platform {

// Templates delivered apart from the app's resources, addressed by URL. On this platform a bundle is
// local: "file:///abs/folder" holds one template per ".json" file below it (named by its path inside
// the folder, without extension: "Popups/DialogExit"), and "file:///abs/bundle.json" is one object
// mapping asset names to templates.
class AssetBundle {
  public:
    using Contents = std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>>;

    AssetBundle(std::string url, std::shared_ptr<const Contents> contents)
        : mUrl(std::move(url)), mContents(std::move(contents)) {}

    const std::string& url() const { return mUrl; }
    // The template of that name; nullptr when the bundle has none or was unloaded.
    std::shared_ptr<const nlohmann::json> loadAsset(std::string_view name) const;
    bool contains(std::string_view name) const { return loadAsset(name) != nullptr; }
    std::vector<std::string> allAssetNames() const;

    // Lets go of the contents. Templates already taken from the bundle stay alive with their holders.
    void unload() { mContents.reset(); }
    bool isLoaded() const { return mContents != nullptr; }

  private:
    std::string mUrl;
    std::shared_ptr<const Contents> mContents;
};

// A bundle download: when done, `bundle` is set, or `error` says why there is none (and `failed`).
struct BundleRequest : AsyncOperation {
    std::string url;
    int version = 0;
    std::shared_ptr<AssetBundle> bundle;
    std::string error;
};

// Fetches bundles and keeps the contents of the last version read for each URL, as a device's
// download cache does: a request for the version held is served from the cache, any other version is
// read again and replaces it. A failed read leaves the cache as it was. Requests finish in a later
// frame, on the AsyncLoader's schedule; every request gets a bundle object of its own.
class AssetBundleDownloader : public WorldSystem {
  public:
    explicit AssetBundleDownloader(World& world) : mWorld(world) {}

    // The world's downloader, installed on first use.
    static AssetBundleDownloader& of(World& world);

    std::shared_ptr<BundleRequest> download(std::string url, int version);

    bool isCached(std::string_view url, int version) const;
    void clearCache() { mCache.clear(); }
    // How many bundles were read from their source instead of the cache.
    int readCount() const { return mReadCount; }

    // Reads a bundle at once; nullptr, with the reason in `error`, for an unsupported URL, a missing or
    // unreadable file, malformed JSON or an entry that is not a template.
    static std::shared_ptr<const AssetBundle::Contents> read(std::string_view url, std::string& error);

  private:
    void finish(BundleRequest& request);

    struct CachedBundle {
        int version = 0;
        std::shared_ptr<const AssetBundle::Contents> contents;
    };

    World& mWorld;
    std::map<std::string, CachedBundle, std::less<>> mCache;
    int mReadCount = 0;
};

}  // namespace platform
