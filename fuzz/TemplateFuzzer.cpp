// Any JSON as a layout template, built into a world that knows the engine's, the support library's, the
// framework's and the profile's component classes, then written back out, restored from the same tree,
// cloned and run for a frame. Bad parts must be reported and skipped; nothing may crash or take a value
// its field cannot hold. Templates it places by path come from the game's own assets.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineSystems.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "profile/ProfileComponents.h"
#include "support/SupportComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::registerPlatformComponents();
    registerSupportComponents();
    registerUIClasses();
    registerProfileComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Malformed JSON never reaches the template reader; the record target covers the JSON reader.
    nlohmann::json tree = nlohmann::json::parse(data, data + size, nullptr, false);
    if (tree.is_discarded()) return 0;
    platform::LogCapture quiet;
    platform::World world(platform::WorldConfig{.assetsDir = GINRUMMY_ASSETS_DIR});
    platform::installEngineSystems(world);
    platform::GameObject* root = world.instantiateTree(tree, nullptr, "Fuzz/Template");
    if (!root) return 0;
    nlohmann::json written = world.serialize(root);
    world.restoreTree(root, tree);
    world.clone(root);
    world.instantiateTree(written, root);
    // One frame: the objects start, update and are laid out with whatever values the template gave.
    world.step(1.0f / 60.0f);
    world.destroy(root);
    world.flushDestroyed();
    return 0;
}
