#include "MyTrellisConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Reads members by name; remembers the first fault with where it was found.
class Reader {
  public:
    explicit Reader(std::string& error) : mError(error) {}

    bool ok() const { return mError.empty(); }
    void fail(const std::string& where, const std::string& what) {
        if (mError.empty()) mError = where + ": " + what;
    }

    void read(const json& node, const std::string& at, const char* key, bool& out) {
        if (const json* value = member(node, key)) {
            if (value->is_boolean())
                out = value->get<bool>();
            else
                fail(at + key, "must be true or false");
        }
    }
    void read(const json& node, const std::string& at, const char* key, int& out) {
        if (const json* value = member(node, key)) {
            if (value->is_number_integer())
                out = value->get<int>();
            else
                fail(at + key, "must be a whole number");
        }
    }
    void read(const json& node, const std::string& at, const char* key, float& out) {
        if (const json* value = member(node, key)) {
            if (value->is_number())
                out = value->get<float>();
            else
                fail(at + key, "must be a number");
        }
    }
    void read(const json& node, const std::string& at, const char* key, std::string& out) {
        if (const json* value = member(node, key)) {
            if (value->is_string())
                out = value->get<std::string>();
            else
                fail(at + key, "must be a text");
        }
    }
    template <class Id>
    void readId(const json& node, const std::string& at, std::optional<Id> (*parse)(const json&), Id& out,
                const char* kind) {
        const json* value = member(node, "ID");
        if (!value) return fail(at + "ID", "is missing");
        if (auto id = parse(*value))
            out = *id;
        else
            fail(at + "ID", std::string("no ") + kind + " is called " + value->dump());
    }
    // The list under `key`, which must be there.
    const json* list(const json& node, const std::string& at, const char* key) {
        const json* value = member(node, key);
        if (!value) {
            fail(at + key, "is missing");
            return nullptr;
        }
        if (!value->is_array()) {
            fail(at + key, "must be a list");
            return nullptr;
        }
        return value;
    }

  private:
    static const json* member(const json& node, const char* key) {
        auto it = node.find(key);
        return it == node.end() ? nullptr : &*it;
    }
    std::string& mError;
};

std::optional<json> parseObject(std::string_view text, std::string& error) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "is not well-formed JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "must be a JSON object";
        return std::nullopt;
    }
    return parsed;
}

std::string item(const std::string& at, const char* list, size_t index) {
    return at + list + "[" + std::to_string(index) + "].";
}

void readScene(Reader& reader, const json& node, const std::string& at, MyTrellisConfigScene& scene) {
    reader.read(node, at, "IsFoldOut", scene.IsFoldOut);
    reader.readId(node, at, &readSceneID, scene.ID, "screen");
    reader.read(node, at, "ScriptNameIndex", scene.ScriptNameIndex);
    reader.read(node, at, "PrefabNameIndex", scene.PrefabNameIndex);
    reader.read(node, at, "ScriptName", scene.ScriptName);
    reader.read(node, at, "PrefabName", scene.PrefabName);
    reader.read(node, at, "AssetBundleURL", scene.AssetBundleURL);
    reader.read(node, at, "AssetBundleVersion", scene.AssetBundleVersion);
    reader.read(node, at, "IsInitWhenLoadStageScene", scene.IsInitWhenLoadStageScene);
    reader.read(node, at, "IsHideHUD", scene.IsHideHUD);
    reader.read(node, at, "FadeInDuration", scene.FadeInDuration);
    reader.read(node, at, "FadeOutDuration", scene.FadeOutDuration);
}

}  // namespace

bool ReadTrellisConfig(std::string_view text, MyTrellisConfigStageScenes& config, std::string& error) {
    error.clear();
    auto parsed = parseObject(text, error);
    if (!parsed) return false;
    Reader reader(error);
    MyTrellisConfigStageScenes result;
    if (const json* stages = reader.list(*parsed, "", "ListStageScene")) {
        for (size_t i = 0; i < stages->size() && reader.ok(); ++i) {
            const json& node = (*stages)[i];
            std::string at = item("", "ListStageScene", i);
            if (!node.is_object()) {
                reader.fail(at.substr(0, at.size() - 1), "must be a JSON object");
                break;
            }
            MyTrellisConfigStageScene stage;
            reader.read(node, at, "IsFoldOut", stage.IsFoldOut);
            reader.readId(node, at, &readStageSceneID, stage.ID, "stage scene");
            reader.read(node, at, "SceneName", stage.SceneName);
            reader.read(node, at, "SceneNameIndex", stage.SceneNameIndex);
            reader.read(node, at, "HUDScriptNameIndex", stage.HUDScriptNameIndex);
            reader.read(node, at, "HUDPrefabNameIndex", stage.HUDPrefabNameIndex);
            reader.read(node, at, "HUDScriptName", stage.HUDScriptName);
            reader.read(node, at, "HUDPrefabName", stage.HUDPrefabName);
            if (const json* scenes = reader.list(node, at, "ListScene")) {
                for (size_t j = 0; j < scenes->size() && reader.ok(); ++j) {
                    std::string sceneAt = item(at, "ListScene", j);
                    if (!(*scenes)[j].is_object()) {
                        reader.fail(sceneAt.substr(0, sceneAt.size() - 1), "must be a JSON object");
                        break;
                    }
                    MyTrellisConfigScene scene;
                    readScene(reader, (*scenes)[j], sceneAt, scene);
                    stage.ListScene.push_back(std::move(scene));
                }
            }
            result.ListStageScene.push_back(std::move(stage));
        }
    }
    if (!reader.ok()) return false;
    config = std::move(result);
    return true;
}

bool ReadTrellisConfig(std::string_view text, MyTrellisConfigPopups& config, std::string& error) {
    error.clear();
    auto parsed = parseObject(text, error);
    if (!parsed) return false;
    Reader reader(error);
    MyTrellisConfigPopups result;
    reader.read(*parsed, "", "NumDefault", result.NumDefault);
    if (const json* popups = reader.list(*parsed, "", "ListPopup")) {
        for (size_t i = 0; i < popups->size() && reader.ok(); ++i) {
            const json& node = (*popups)[i];
            std::string at = item("", "ListPopup", i);
            if (!node.is_object()) {
                reader.fail(at.substr(0, at.size() - 1), "must be a JSON object");
                break;
            }
            MyTrellisConfigPopup popup;
            reader.read(node, at, "IsFoldOut", popup.IsFoldOut);
            reader.readId(node, at, &readPopupID, popup.ID, "popup");
            reader.read(node, at, "ScriptNameIndex", popup.ScriptNameIndex);
            reader.read(node, at, "ScriptName", popup.ScriptName);
            reader.read(node, at, "PrefabNameIndex", popup.PrefabNameIndex);
            reader.read(node, at, "PrefabName", popup.PrefabName);
            reader.read(node, at, "AssetBundleURL", popup.AssetBundleURL);
            reader.read(node, at, "AssetBundleVersion", popup.AssetBundleVersion);
            result.ListPopup.push_back(std::move(popup));
        }
    }
    if (!reader.ok()) return false;
    config = std::move(result);
    return true;
}
