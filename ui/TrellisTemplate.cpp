/*
 * Makes one template object from either of two sources, the asset bundle or the resources, and
 * then resets its placement the same way for both.
 */
#include "TrellisTemplate.h"

#include "platform/AssetBundle.h"
#include "platform/Log.h"
#include "platform/World.h"

platform::GameObject* CloneTrellisTemplate(const platform::AssetBundle* bundle, bool isUseAssetBundle,
                                           const std::string& resourcePath, const std::string& assetName,
                                           std::string_view reporter, bool reportMissing) {
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    platform::GameObject* object = nullptr;
    if (isUseAssetBundle) {
        // A missing bundle and an asset that the bundle cannot supply end in the same error, with
        // no fallback to the resources.
        auto tree = bundle ? bundle->loadAsset(assetName) : nullptr;
        if (!tree) {
            platform::log::error(platform::log::message(reporter, "OnTrellisInit", "Asset bundle null."));
            return nullptr;
        }
        object = world->instantiateTree(*tree);
    } else {
        // Checking before instantiating lets a caller probe for an optional template quietly, with
        // reportMissing off.
        if (!world->resources().exists(resourcePath, {".json"})) {
            if (reportMissing)
                platform::log::error(platform::log::message(reporter, "OnTrellisInit",
                                                            "Could not find file \"" + resourcePath + "\"."));
            return nullptr;
        }
        object = world->instantiate(resourcePath);
    }
    if (object) {
        object->setLocalEulerAngles({});
        // An object with a rect keeps its position, since its layout determines that; others move
        // to the local origin.
        if (!object->hasRect()) object->setLocalPosition({});
    }
    return object;
}
