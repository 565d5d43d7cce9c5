#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"

// Loads assets of the app's resources by path, each kind with a cache of its own so that a path is
// read once: templates, materials, textures, sprites and sprite atlases. Every load has a synchronous,
// a list and two asynchronous forms; the asynchronous ones finish in later frames through
// MyCoroutiner and call back on the UI thread. A missing asset is logged and answered with none
// (nullptr); failures are not cached, so a later call tries again.
//
// Asset types: a template is the parsed JSON tree of "<path>.json" (a JSON object), shared and
// read-only; make objects from it with World::instantiateTree(*prefab). Materials, textures and
// sprites are the platform's shared read-only records. An atlas maps sprite names to the sprites
// stored under one path (the pictures of a folder, or the one picture at that path).
class MyResourceManager {
  public:
    using PrefabPtr = std::shared_ptr<const nlohmann::json>;
    using MaterialPtr = std::shared_ptr<const platform::Material>;
    using TexturePtr = std::shared_ptr<const platform::Texture>;
    using SpritePtr = std::shared_ptr<const platform::Sprite>;
    using Atlas = std::map<std::string, SpritePtr, std::less<>>;
    template <class Asset>
    using OnLoadComplete = std::function<void(Asset)>;
    template <class Asset>
    using OnListLoadComplete = std::function<void(std::vector<Asset>)>;

    static constexpr const char* kMaterialAlphaMask = "Materials/MyAlphaMask";
    static constexpr const char* kMaterialDarkening = "Materials/MyDarkening";
    static constexpr const char* kMaterialGrayscale = "Materials/MyGrayscale";
    static constexpr const char* kMaterialBlur = "Materials/MyBlur";

    // ---- templates ----
    static PrefabPtr LoadPrefab(const std::string& path, bool isCache = true);
    // One entry per path, none for a path that failed.
    static std::vector<PrefabPtr> LoadPrefabs(const std::vector<std::string>& paths, bool isCache = true);
    // A cached path calls back before this returns; otherwise in a later frame, with none when missing.
    static void LoadAsyncPrefab(const std::string& path, OnLoadComplete<PrefabPtr> onLoadComplete = {},
                                bool isCache = true);
    // One path after another; the list calls back without the paths that failed.
    static void LoadAsyncPrefabs(const std::vector<std::string>& paths,
                                 OnListLoadComplete<PrefabPtr> onLoadComplete = {}, bool isCache = true);

    // ---- materials ----
    static MaterialPtr LoadMaterial(const std::string& path, bool isCache = true);
    static std::vector<MaterialPtr> LoadMaterials(const std::vector<std::string>& paths, bool isCache = true);
    static void LoadAsyncMaterial(const std::string& path, OnLoadComplete<MaterialPtr> onLoadComplete = {},
                                  bool isCache = true);
    static void LoadAsyncMaterials(const std::vector<std::string>& paths,
                                   OnListLoadComplete<MaterialPtr> onLoadComplete = {}, bool isCache = true);

    // ---- textures ----
    static TexturePtr LoadTexture(const std::string& path, bool isCache = true);
    static std::vector<TexturePtr> LoadTextures(const std::vector<std::string>& paths, bool isCache = true);
    static void LoadAsyncTexture(const std::string& path, OnLoadComplete<TexturePtr> onLoadComplete = {},
                                 bool isCache = true);
    static void LoadAsyncTextures(const std::vector<std::string>& paths,
                                  OnListLoadComplete<TexturePtr> onLoadComplete = {}, bool isCache = true);

    // ---- sprites ----
    static SpritePtr LoadSprite(const std::string& path, bool isCache = true);
    static std::vector<SpritePtr> LoadSprites(const std::vector<std::string>& paths, bool isCache = true);
    static void LoadAsyncSprite(const std::string& path, OnLoadComplete<SpritePtr> onLoadComplete = {},
                                bool isCache = true);
    static void LoadAsyncSprites(const std::vector<std::string>& paths,
                                 OnListLoadComplete<SpritePtr> onLoadComplete = {}, bool isCache = true);

    // ---- atlases ----
    // Caches the sprites under the path by name; nothing when already cached.
    static void LoadAtlas(const std::string& path);
    // With caching the atlas is loaded (and kept) first; without it, and not cached, the sprites under
    // the path are read for this one look-up.
    static SpritePtr LoadSpriteFromAtlas(const std::string& atlasPath, std::string_view spriteName,
                                         bool isCache = true);

    // ---- unloading: forgets cache entries; the assets live on while something holds them ----
    static void UnloadAll();  // all five caches
    static void UnloadPrefabs();
    static void UnloadMaterials();
    static void UnloadTextures();
    static void UnloadAllAtlases();
    static void UnloadAtlas(const std::string& path);

    // ---- the UI framework's shared draw effects, cached ----
    static MaterialPtr GetMaterialAlphaMask() { return LoadMaterial(kMaterialAlphaMask); }
    static MaterialPtr GetMaterialDarkening() { return LoadMaterial(kMaterialDarkening); }
    static MaterialPtr GetMaterialGrayscale() { return LoadMaterial(kMaterialGrayscale); }
    static MaterialPtr GetMaterialBlur() { return LoadMaterial(kMaterialBlur); }

  private:
    static inline std::map<std::string, PrefabPtr, std::less<>> mDictPrefab;
    static inline std::map<std::string, MaterialPtr, std::less<>> mDictMaterial;
    static inline std::map<std::string, TexturePtr, std::less<>> mDictTexture;
    static inline std::map<std::string, SpritePtr, std::less<>> mDictSprite;
    static inline std::map<std::string, Atlas, std::less<>> mDictAtlas;
};
