#pragma once

// Templates that place other templates. A node {"template": "Prefabs/Trellis/Parts/ButtonWide", ...}
// stands for a copy of that template: the node's own "name", "active", "tag", "layer", "position",
// "rotation", "scale" and "rect" replace those of the placed root, its "children" are added after the
// placed root's own, and "overrides" sets fields inside the copy:
//   "overrides": {"Text": {"Text": {"text": "Stay"}}, "": {"Image": {"sprite": "Sprites/UI/btn_red"}}}
// maps a path inside the copy ("" for its root) to component classes and their fields. References in the
// placed template (and in its overrides) are paths inside the copy, resolved there.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Resources;

namespace placement {

bool isPlacement(const nlohmann::json& node);

// The placed template's tree with the node's settings and overrides applied; nothing (logged) when the
// template cannot be read.
std::optional<nlohmann::json> expand(const nlohmann::json& node, Resources& resources);

// False, with "[Template] Instantiate(): ..." logged, when some template placed in the tree places itself,
// directly or through others, or cannot be read.
bool check(const nlohmann::json& tree, Resources& resources);

}  // namespace placement
}  // namespace platform
