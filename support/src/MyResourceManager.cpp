/*
 * Loads templates, materials, textures and sprites by path, directly or asynchronously, and can
 * keep them in one cache per type. A Kind describes how one type is read, requested and named in
 * messages, and shared function templates do the work, so the public methods for these types just
 * pair a Kind with its map. Atlases are handled apart, as maps of the sprites under a path by
 * name. Failures are logged and come back as nullptr, or are left out of an asynchronous list.
 */
#include "support/MyResourceManager.h"

#include "platform/AsyncLoader.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "support/MyCoroutiner.h"

using platform::AsyncLoader;
using platform::Resources;
using platform::Routine;
using platform::World;

namespace {

constexpr const char* kClass = "MyResourceManager";

// The transparent comparator lets a map be searched with a string_view without building a string.
template <class Asset>
using Cache = std::map<std::string, std::shared_ptr<const Asset>, std::less<>>;

// How one kind of asset is read, and the method names its messages carry.
template <class Asset>
struct Kind {
    // These names just label log messages, so that a failure shows which entry point was used.
    const char* loadName;     // "LoadPrefab"
    const char* asyncName;    // "LoadAsyncPrefab"
    const char* asyncDoName;  // "_DoLoadAsyncPrefab"
    const char* listName;     // "LoadAsyncPrefabs"
    const char* listDoName;   // "_DoLoadAsyncPrefabs"
    std::shared_ptr<const Asset> (*read)(Resources&, const std::string&);
    std::shared_ptr<platform::AsyncLoad<Asset>> (*request)(AsyncLoader&, const std::string&);
    bool (*isKind)(const Asset&);  // further checks on what was read; nullptr when none are needed
};

// A template is a JSON object; other JSON data (a list, a number) is not one.
bool isTemplate(const nlohmann::json& tree) {
    return tree.is_object();
}

// The Kind constants live as long as the program, which lets running coroutines hold pointers to
// them.
const Kind<nlohmann::json> kPrefab{
    "LoadPrefab",
    "LoadAsyncPrefab",
    "_DoLoadAsyncPrefab",
    "LoadAsyncPrefabs",
    "_DoLoadAsyncPrefabs",
    // Checked first so that a picture's path is "nothing of that kind" rather than a second message.
    [](Resources& resources, const std::string& path) {
        return resources.exists(path, {".json"}) ? resources.loadJson(path) : nullptr;
    },
    [](AsyncLoader& loader, const std::string& path) { return loader.loadJson(path); },
    isTemplate,
};
const Kind<platform::Material> kMaterial{
    "LoadMaterial",
    "LoadAsyncMaterial",
    "_DoLoadAsyncMaterial",
    "LoadAsyncMaterials",
    "_DoLoadAsyncMaterials",
    [](Resources& resources, const std::string& path) { return resources.loadMaterial(path); },
    [](AsyncLoader& loader, const std::string& path) { return loader.loadMaterial(path); },
    nullptr,
};
const Kind<platform::Texture> kTexture{
    "LoadTexture",
    "LoadAsyncTexture",
    "_DoLoadAsyncTexture",
    "LoadAsyncTextures",
    "_DoLoadAsyncTextures",
    [](Resources& resources, const std::string& path) { return resources.loadTexture(path); },
    [](AsyncLoader& loader, const std::string& path) { return loader.loadTexture(path); },
    nullptr,
};
const Kind<platform::Sprite> kSprite{
    "LoadSprite",
    "LoadAsyncSprite",
    "_DoLoadAsyncSprite",
    "LoadAsyncSprites",
    "_DoLoadAsyncSprites",
    [](Resources& resources, const std::string& path) { return resources.loadSprite(path); },
    [](AsyncLoader& loader, const std::string& path) { return loader.loadSprite(path); },
    nullptr,
};

void logError(std::string_view method, const std::string& text) {
    platform::log::error(platform::log::message(kClass, method, text));
}

void logMissingFile(std::string_view method, const std::string& path) {
    logError(method, "Could not find file \"" + path + "\".");
}

// Turns an asset of the wrong sort into nullptr, so that callers handle it like a missing file. A
// JSON list read as a template is such a case; kinds without an isKind check pass through.
template <class Asset>
std::shared_ptr<const Asset> ofKind(const Kind<Asset>& kind, std::shared_ptr<const Asset> asset) {
    return asset && kind.isKind && !kind.isKind(*asset) ? nullptr : asset;
}

// A cached asset is returned even when isCache is false; the flag decides whether a newly read one
// is kept. Failures are not cached, so asking again reads and logs again.
template <class Asset>
std::shared_ptr<const Asset> loadOne(const Kind<Asset>& kind, Cache<Asset>& cache, const std::string& path,
                                     bool isCache) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    World* world = World::current();
    // Without a current world there are no resources to read from, which ends in the same message
    // as a missing file.
    auto asset = world ? ofKind(kind, kind.read(world->resources(), path)) : nullptr;
    if (!asset) {
        logMissingFile(kind.loadName, path);
        return nullptr;
    }
    if (isCache) cache[path] = asset;
    return asset;
}

// The result has one entry per path in the same order, with nullptr where loading failed, so
// indexes line up with the paths.
template <class Asset>
std::vector<std::shared_ptr<const Asset>> loadList(const Kind<Asset>& kind, Cache<Asset>& cache,
                                                   const std::vector<std::string>& paths, bool isCache) {
    std::vector<std::shared_ptr<const Asset>> assets;
    assets.reserve(paths.size());
    for (const std::string& path : paths)
        assets.push_back(loadOne(kind, cache, path, isCache));
    return assets;
}

// Runs a load on MyCoroutiner. Without a scene (or with its host switched off) nothing could ever
// call back, so that is said in the log and the caller hears at once.
bool startLoad(Routine routine, const char* method, const std::string& what) {
    // The world is checked first because the coroutine needs World::current() to make its request.
    // A result of 0 from Start is taken as nothing having been started.
    if (World::current() && MyCoroutiner::Start(std::move(routine)) != 0) return true;
    logError(method, "Could not start loading " + what + ".");
    return false;
}

// Parameters are taken by value: the sequence outlives the call that started it.
template <class Asset>
Routine doLoadAsync(const Kind<Asset>* kind, Cache<Asset>* cache, std::string path,
                    std::function<void(std::shared_ptr<const Asset>)> onLoadComplete, bool isCache) {
    // The cache pointer leads to a member of MyResourceManager, so the manager has to outlive the
    // load. Unloading in the meantime does not cancel it: with isCache set, the asset is put into
    // the emptied map afterwards.
    auto request = kind->request(AsyncLoader::of(*World::current()), path);
    co_await platform::waitFor(request);
    auto asset = ofKind(*kind, request->asset);
    // The asset has its own shared pointer by now, so the request can be let go before the
    // callback runs.
    request.reset();
    if (!asset)
        logMissingFile(kind->asyncDoName, path);
    else if (isCache)
        (*cache)[path] = asset;
    // Failure is reported here too, as nullptr.
    if (onLoadComplete) onLoadComplete(asset);
}

// A cached asset is delivered before this function returns, so the caller must be ready for its
// callback during the call. Overlapping loads of one path each make their own request, because the
// cache is looked at before the start and filled at the end.
template <class Asset>
void loadAsync(const Kind<Asset>& kind, Cache<Asset>& cache, const std::string& path,
               std::function<void(std::shared_ptr<const Asset>)> onLoadComplete, bool isCache) {
    if (auto it = cache.find(path); it != cache.end()) {
        if (onLoadComplete) onLoadComplete(it->second);
        return;
    }
    // The coroutine gets a copy of the callback, which leaves this one usable for reporting
    // nullptr when the start fails.
    if (!startLoad(doLoadAsync(&kind, &cache, path, onLoadComplete, isCache), kind.asyncName,
                   "\"" + path + "\"") &&
        onLoadComplete)
        onLoadComplete(nullptr);
}

// Loads the paths one after another, waiting for each. Failed paths are logged and skipped, unlike
// in loadList: if the second of three paths fails, the callback gets two assets, so positions need
// not match the paths.
template <class Asset>
Routine doLoadAsyncList(const Kind<Asset>* kind, Cache<Asset>* cache, std::vector<std::string> paths,
                        std::function<void(std::vector<std::shared_ptr<const Asset>>)> onLoadComplete,
                        bool isCache) {
    std::vector<std::shared_ptr<const Asset>> assets;
    for (const std::string& path : paths) {
        // Looked up at each path's turn, so a path listed twice is requested once if isCache is
        // set and the first load succeeded.
        if (auto it = cache->find(path); it != cache->end()) {
            assets.push_back(it->second);
            continue;
        }
        auto request = kind->request(AsyncLoader::of(*World::current()), path);
        co_await platform::waitFor(request);
        auto asset = ofKind(*kind, request->asset);
        if (!asset) {
            logMissingFile(kind->listDoName, path);
            continue;
        }
        if (isCache) (*cache)[path] = asset;
        assets.push_back(std::move(asset));
    }
    if (onLoadComplete) onLoadComplete(std::move(assets));
}

template <class Asset>
void loadAsyncList(const Kind<Asset>& kind, Cache<Asset>& cache, const std::vector<std::string>& paths,
                   std::function<void(std::vector<std::shared_ptr<const Asset>>)> onLoadComplete,
                   bool isCache) {
    // There is no shortcut for cached paths: even an empty list goes through the coroutine. If
    // that cannot start, the callback receives an empty list.
    if (!startLoad(doLoadAsyncList(&kind, &cache, paths, onLoadComplete, isCache), kind.listName,
                   std::to_string(paths.size()) + " paths") &&
        onLoadComplete)
        onLoadComplete({});
}

// Having no world looks the same to callers as having no sprites under the path.
std::vector<MyResourceManager::SpritePtr> allSpritesUnder(const std::string& path) {
    World* world = World::current();
    return world ? world->resources().loadAllSprites(path) : std::vector<MyResourceManager::SpritePtr>{};
}

}  // namespace

// ---- templates ----

MyResourceManager::PrefabPtr MyResourceManager::LoadPrefab(const std::string& path, bool isCache) {
    return loadOne(kPrefab, mDictPrefab, path, isCache);
}

std::vector<MyResourceManager::PrefabPtr> MyResourceManager::LoadPrefabs(
    const std::vector<std::string>& paths, bool isCache) {
    return loadList(kPrefab, mDictPrefab, paths, isCache);
}

void MyResourceManager::LoadAsyncPrefab(const std::string& path, OnLoadComplete<PrefabPtr> onLoadComplete,
                                        bool isCache) {
    loadAsync(kPrefab, mDictPrefab, path, std::move(onLoadComplete), isCache);
}

void MyResourceManager::LoadAsyncPrefabs(const std::vector<std::string>& paths,
                                         OnListLoadComplete<PrefabPtr> onLoadComplete, bool isCache) {
    loadAsyncList(kPrefab, mDictPrefab, paths, std::move(onLoadComplete), isCache);
}

// ---- materials ----

MyResourceManager::MaterialPtr MyResourceManager::LoadMaterial(const std::string& path, bool isCache) {
    return loadOne(kMaterial, mDictMaterial, path, isCache);
}

std::vector<MyResourceManager::MaterialPtr> MyResourceManager::LoadMaterials(
    const std::vector<std::string>& paths, bool isCache) {
    return loadList(kMaterial, mDictMaterial, paths, isCache);
}

void MyResourceManager::LoadAsyncMaterial(const std::string& path, OnLoadComplete<MaterialPtr> onLoadComplete,
                                          bool isCache) {
    loadAsync(kMaterial, mDictMaterial, path, std::move(onLoadComplete), isCache);
}

void MyResourceManager::LoadAsyncMaterials(const std::vector<std::string>& paths,
                                           OnListLoadComplete<MaterialPtr> onLoadComplete, bool isCache) {
    loadAsyncList(kMaterial, mDictMaterial, paths, std::move(onLoadComplete), isCache);
}

// ---- textures ----

MyResourceManager::TexturePtr MyResourceManager::LoadTexture(const std::string& path, bool isCache) {
    return loadOne(kTexture, mDictTexture, path, isCache);
}

std::vector<MyResourceManager::TexturePtr> MyResourceManager::LoadTextures(
    const std::vector<std::string>& paths, bool isCache) {
    return loadList(kTexture, mDictTexture, paths, isCache);
}

void MyResourceManager::LoadAsyncTexture(const std::string& path, OnLoadComplete<TexturePtr> onLoadComplete,
                                         bool isCache) {
    loadAsync(kTexture, mDictTexture, path, std::move(onLoadComplete), isCache);
}

void MyResourceManager::LoadAsyncTextures(const std::vector<std::string>& paths,
                                          OnListLoadComplete<TexturePtr> onLoadComplete, bool isCache) {
    loadAsyncList(kTexture, mDictTexture, paths, std::move(onLoadComplete), isCache);
}

// ---- sprites ----

MyResourceManager::SpritePtr MyResourceManager::LoadSprite(const std::string& path, bool isCache) {
    // Sprites loaded singly are kept in mDictSprite, apart from those in mDictAtlas, so fetching
    // one from an atlas does not fill this cache.
    return loadOne(kSprite, mDictSprite, path, isCache);
}

std::vector<MyResourceManager::SpritePtr> MyResourceManager::LoadSprites(
    const std::vector<std::string>& paths, bool isCache) {
    return loadList(kSprite, mDictSprite, paths, isCache);
}

void MyResourceManager::LoadAsyncSprite(const std::string& path, OnLoadComplete<SpritePtr> onLoadComplete,
                                        bool isCache) {
    loadAsync(kSprite, mDictSprite, path, std::move(onLoadComplete), isCache);
}

void MyResourceManager::LoadAsyncSprites(const std::vector<std::string>& paths,
                                         OnListLoadComplete<SpritePtr> onLoadComplete, bool isCache) {
    loadAsyncList(kSprite, mDictSprite, paths, std::move(onLoadComplete), isCache);
}

// ---- atlases ----

void MyResourceManager::LoadAtlas(const std::string& path) {
    // An atlas already held is not read again; UnloadAtlas has to come first for that.
    if (mDictAtlas.contains(path)) return;
    auto sprites = allSpritesUnder(path);
    // An empty result is not stored, so a later call tries again.
    if (sprites.empty()) {
        logMissingFile("LoadAtlas", path);
        return;
    }
    Atlas atlas;
    for (const SpritePtr& sprite : sprites)
        atlas[sprite->name] = sprite;  // a later sprite of the same name wins
    mDictAtlas[path] = std::move(atlas);
}

MyResourceManager::SpritePtr MyResourceManager::LoadSpriteFromAtlas(const std::string& atlasPath,
                                                                    std::string_view spriteName,
                                                                    bool isCache) {
    const std::string missingSprite = "Could not find sprite \"" + std::string(spriteName) + "\".";
    // An atlas already held is used even when isCache is false. If it is not held, a call with
    // isCache false reads all sprites under the path, returns the match and keeps none of them.
    if (isCache || mDictAtlas.contains(atlasPath)) {
        // Does nothing if the atlas is held. When loading fails, LoadAtlas logs the path and the
        // missing sprite is logged after it.
        LoadAtlas(atlasPath);
        if (auto atlas = mDictAtlas.find(atlasPath); atlas != mDictAtlas.end())
            if (auto sprite = atlas->second.find(spriteName); sprite != atlas->second.end())
                return sprite->second;
        logError("LoadSpriteFromAtlas", missingSprite);
        return nullptr;
    }
    auto sprites = allSpritesUnder(atlasPath);
    if (sprites.empty()) {
        logError("LoadSpriteFromAtlas", "Could not find atlas \"" + atlasPath + "\".");
        return nullptr;
    }
    for (const SpritePtr& sprite : sprites)
        if (sprite->name == spriteName) return sprite;
    logError("LoadSpriteFromAtlas", missingSprite);
    return nullptr;
}

// ---- unloading ----

void MyResourceManager::UnloadAll() {
    // Clearing drops the manager's own references; an asset still held by a caller stays alive
    // until that caller lets go. Sprites loaded singly are released here, not by UnloadAllAtlases.
    mDictPrefab.clear();
    mDictMaterial.clear();
    mDictTexture.clear();
    mDictSprite.clear();
    mDictAtlas.clear();
}

void MyResourceManager::UnloadPrefabs() {
    mDictPrefab.clear();
}

void MyResourceManager::UnloadMaterials() {
    mDictMaterial.clear();
}

void MyResourceManager::UnloadTextures() {
    mDictTexture.clear();
}

void MyResourceManager::UnloadAllAtlases() {
    mDictAtlas.clear();
}

// Unloading a path that is not held has no effect.
void MyResourceManager::UnloadAtlas(const std::string& path) {
    mDictAtlas.erase(path);
}
