#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"

namespace platform {

// Game data addressed by path without extension ("Json/LevelConfig" is assets/Json/LevelConfig.json).
// Files are looked up in the roots in order: the authored assets first, then folders of generated art.
// Loaded texts and parsed JSON are cached until unloaded. Tests may put texts in place of files, or
// hide files, without touching the folder.
class Resources {
  public:
    explicit Resources(std::filesystem::path root = {});

    const std::filesystem::path& root() const { return mRoots.front(); }
    const std::vector<std::filesystem::path>& roots() const { return mRoots; }
    void setRoot(std::filesystem::path root);
    void addRoot(std::filesystem::path root);

    // The file behind a path, trying the given extensions in order; empty when there is none.
    std::filesystem::path findFile(std::string_view path, const std::vector<std::string>& extensions) const;
    bool exists(std::string_view path, const std::vector<std::string>& extensions) const;
    // The folders looked in, for messages about a missing file ("assets, build/generated-assets"); empty
    // when there are none.
    std::string searchedFolders() const;

    // Text of ".json", ".txt", ".csv" or ".bytes" files. Missing: nullopt, logged by the caller's name.
    std::optional<std::string> loadText(std::string_view path);
    // Parsed JSON, or nullptr when missing or malformed (both logged).
    std::shared_ptr<const nlohmann::json> loadJson(std::string_view path);
    // Every resource path directly inside a folder ("Sprites/Avatar" → "Sprites/Avatar/img_avatar_1"…).
    std::vector<std::string> list(std::string_view folder, const std::vector<std::string>& extensions) const;

    // Pictures: ".png" files. A sprite covers its whole texture. A cut-short or foreign file gives nullptr
    // and one warning naming it (once per run, however often it is asked for). A missing one gives nullptr,
    // quietly for callers that word their own message, else with one warning too. Textures and sprites
    // are cached by path.
    enum class IfMissing { Quiet, Warn };
    std::shared_ptr<const Texture> loadTexture(std::string_view path, IfMissing ifMissing = IfMissing::Quiet);
    std::shared_ptr<const Sprite> loadSprite(std::string_view path, IfMissing ifMissing = IfMissing::Quiet);
    // Every sprite stored under a path: the pictures in that folder, or the one picture at that path.
    std::vector<std::shared_ptr<const Sprite>> loadAllSprites(std::string_view path);
    // Draw effects: "<path>.json" holding {"effect": "Darken" | "Grayscale" | "Blur" | "AlphaMask" | "None",
    // ...}. nullptr for JSON without an "effect" (not a material) and for an unknown effect (logged).
    std::shared_ptr<const Material> loadMaterial(std::string_view path);
    static const std::vector<std::string>& imageExtensions();

    void unload(std::string_view path);
    void unloadAll();
    size_t cachedCount() const { return mTexts.size() + mJson.size() + mTextures.size() + mSprites.size(); }

    void setOverride(std::string path, std::string text);
    void hide(std::string path);  // behaves as if the file were missing
    void clearOverrides();

    static const std::vector<std::string>& textExtensions();

  private:
    std::optional<std::string> readText(std::string_view path) const;

    std::vector<std::filesystem::path> mRoots;
    std::map<std::string, std::string, std::less<>> mOverrides;
    std::set<std::string, std::less<>> mHidden;
    std::map<std::string, std::string, std::less<>> mTexts;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> mJson;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> mTextures;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> mSprites;
};

// Fills a record from JSON text by member name: missing members keep their defaults, and malformed
// text (or a member of the wrong type) logs an error and leaves the record unchanged. The record's
// type provides from_json (NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT fits).
template <class Record>
bool readRecord(std::string_view text, Record& record, std::string_view what = "record");

void logRecordError(std::string_view what, std::string_view reason);
// The member path of the first number in `parsed` that goes into a whole-number member of the record
// (records keep them in int) and does not fit one, where converting it would be undefined; empty when
// there is none. `shapeOf` fills a record from JSON and writes it back: the record's shape, lists and all.
std::string recordNumberOutOfRange(nlohmann::json& parsed,
                                   const std::function<nlohmann::json(const nlohmann::json&)>& shapeOf);

template <class Record>
bool readRecord(std::string_view text, Record& record, std::string_view what) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        logRecordError(what, "malformed JSON");
        return false;
    }
    try {
        auto shapeOf = [](const nlohmann::json& data) { return nlohmann::json(data.template get<Record>()); };
        if (std::string member = recordNumberOutOfRange(parsed, shapeOf); !member.empty()) {
            logRecordError(what, "\"" + member + "\" is out of range");
            return false;
        }
        Record filled = parsed.template get<Record>();
        record = std::move(filled);
        return true;
    } catch (const nlohmann::json::exception& e) {
        logRecordError(what, e.what());
        return false;
    }
}

}  // namespace platform
