#pragma once

#include <string>
#include <string_view>

namespace platform {
class AssetBundle;
class GameObject;
}  // namespace platform

// Clones a screen's, popup's or HUD's template as a root object, turned upright: from the bundle by its
// asset name when the object uses one, otherwise from the resources by path. Nothing when there is none;
// "[reporter] OnTrellisInit(): ..." says why when `reportMissing` (a missing bundle is always reported).
platform::GameObject* CloneTrellisTemplate(const platform::AssetBundle* bundle, bool isUseAssetBundle,
                                           const std::string& resourcePath, const std::string& assetName,
                                           std::string_view reporter, bool reportMissing);
