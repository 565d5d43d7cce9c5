/*
 * Loads bundles of JSON assets from file URLs and serves them by name. A download hands back its
 * request at once and leaves the work to a job deferred through AsyncLoader. That job takes the
 * contents from the cache when URL and version match, reads them from disk otherwise, and then
 * marks the request finished or failed. Bundles and cache share the same parsed contents.
 */
#include "platform/AssetBundle.h"

#include <fstream>
#include <sstream>

#include "platform/AsyncLoader.h"
#include "platform/Math.h"

namespace platform {

namespace fs = std::filesystem;

std::shared_ptr<const nlohmann::json> AssetBundle::loadAsset(std::string_view name) const {
    if (!mContents) return nullptr;
    auto it = mContents->find(name);
    return it == mContents->end() ? nullptr : it->second;
}

std::vector<std::string> AssetBundle::allAssetNames() const {
    std::vector<std::string> names;
    if (mContents)
        for (const auto& [name, tree] : *mContents)
            names.push_back(name);
    return names;
}

AssetBundleDownloader& AssetBundleDownloader::of(World& world) {
    if (AssetBundleDownloader* existing = world.system<AssetBundleDownloader>()) return *existing;
    return *world.addSystem(std::make_unique<AssetBundleDownloader>(world));
}

std::shared_ptr<BundleRequest> AssetBundleDownloader::download(std::string url, int version) {
    auto request = std::make_shared<BundleRequest>();
    request->url = std::move(url);
    request->version = version;
    // The job shares ownership of the request, so the caller may drop it early. The downloader is
    // captured by bare pointer and has to outlive the job.
    AsyncLoader::of(mWorld).defer([this, request](World&) { finish(*request); });
    return request;
}

// The cache holds one version per URL, so asking for a different one counts as a miss.
bool AssetBundleDownloader::isCached(std::string_view url, int version) const {
    auto it = mCache.find(url);
    return it != mCache.end() && it->second.version == version;
}

void AssetBundleDownloader::finish(BundleRequest& request) {
    std::shared_ptr<const AssetBundle::Contents> contents;
    if (auto it = mCache.find(request.url); it != mCache.end() && it->second.version == request.version) {
        contents = it->second.contents;
    } else {
        // Counts attempts, including reads that fail.
        ++mReadCount;
        contents = read(request.url, request.error);
        // Replaces any other version of this URL. A failed read leaves the old entry alone and is
        // tried again on the next download.
        if (contents) mCache[request.url] = {request.version, contents};
    }
    if (!contents) {
        request.fail();
        return;
    }
    request.bundle = std::make_shared<AssetBundle>(request.url, contents);
    request.finish();
}

namespace {
// The local path of a "file:///..." URL, with %XX escapes decoded; empty when it is not one.
std::string localPath(std::string_view url) {
    constexpr std::string_view scheme = "file://";
    if (!url.starts_with(scheme)) return {};
    std::string_view encoded = url.substr(scheme.size());
    if (!encoded.starts_with('/')) return {};  // "file://host/...": no other machines here
    std::string path;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            path += encoded[i];
            continue;
        }
        // An escape needs two more characters. One that is cut short or not hexadecimal rejects
        // the whole URL, while "%41" gives 4 * 16 + 1 = 65, the letter A.
        int high = i + 2 < encoded.size() ? hexDigitValue(encoded[i + 1]) : -1;
        int low = i + 2 < encoded.size() ? hexDigitValue(encoded[i + 2]) : -1;
        if (high < 0 || low < 0) return {};
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

// One parsed JSON file; nullptr (with the reason) when it cannot be read or parsed.
std::shared_ptr<nlohmann::json> readJsonFile(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read \"" + file.string() + "\"";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; bad text yields a discarded value instead,
    // tested next.
    auto parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(text.str(), nullptr, false));
    if (parsed->is_discarded()) {
        error = "malformed JSON in \"" + file.string() + "\"";
        return nullptr;
    }
    return parsed;
}
}  // namespace

// Accepts a directory, where each .json file at any depth is an asset, or a single file whose
// top-level keys are the asset names. One bad asset fails the whole read, so a bundle is never
// partly filled.
std::shared_ptr<const AssetBundle::Contents> AssetBundleDownloader::read(std::string_view url,
                                                                         std::string& error) {
    std::string path = localPath(url);
    if (path.empty()) {
        error = "unsupported URL \"" + std::string(url) + "\" (only file:/// URLs can be read)";
        return nullptr;
    }
    auto contents = std::make_shared<AssetBundle::Contents>();
    std::error_code failure;
    if (fs::is_directory(path, failure)) {
        fs::recursive_directory_iterator entries(path, failure), end;
        // Listing errors land in the error code and end the loop, to be reported after it.
        for (; !failure && entries != end; entries.increment(failure)) {
            if (!entries->is_regular_file() || entries->path().extension() != ".json") continue;
            auto tree = readJsonFile(entries->path(), error);
            if (!tree) return nullptr;
            if (!tree->is_object()) {
                error = "\"" + entries->path().string() + "\" is not a template";
                return nullptr;
            }
            // The name is the path below the bundle without its extension, with forward slashes on
            // every platform: "/b/ui/menu.json" in "/b" becomes "ui/menu".
            fs::path name = fs::relative(entries->path(), path).replace_extension();
            (*contents)[name.generic_string()] = std::move(tree);
        }
        if (failure) {
            error = "cannot list \"" + path + "\": " + failure.message();
            return nullptr;
        }
        return contents;
    }
    if (!fs::is_regular_file(path, failure)) {
        error = "no bundle at \"" + path + "\"";
        return nullptr;
    }
    auto mapping = readJsonFile(path, error);
    if (!mapping) return nullptr;
    if (!mapping->is_object()) {
        error = "\"" + path + "\" does not map asset names to templates";
        return nullptr;
    }
    // The trees are moved out of the mapping, which is not used again afterwards.
    for (auto& [name, tree] : mapping->items()) {
        if (!tree.is_object()) {
            error = "asset \"" + name + "\" of \"" + path + "\" is not a template";
            return nullptr;
        }
        (*contents)[name] = std::make_shared<const nlohmann::json>(std::move(tree));
    }
    return contents;
}

}  // namespace platform
