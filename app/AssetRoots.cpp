#include "AssetRoots.h"

namespace fs = std::filesystem;

namespace {
// True when `file` is at or below `folder`, both taken by their real paths (links resolved).
bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    fs::path realFile = fs::weakly_canonical(file, error);
    if (error) return false;
    fs::path realFolder = fs::canonical(folder, error);
    if (error) return false;
    fs::path relative = realFile.lexically_relative(realFolder);
    return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

BuildTree compiledBuildTree() {
    BuildTree tree;
    tree.folder = GINRUMMY_BUILD_DIR;
    tree.assets.emplace_back(GINRUMMY_ASSETS_DIR);
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
    tree.assets.emplace_back(GINRUMMY_GENERATED_ASSETS_DIR);
#endif
    return tree;
}

fs::path executablePath(const char* argv0) {
    std::error_code error;
    // argv[0] may be a bare name found on PATH; the kernel knows the real file.
    fs::path running = fs::read_symlink("/proc/self/exe", error);
    if (!error) return running;
    return fs::absolute(fs::path(argv0), error);
}

std::vector<fs::path> assetRoots(const fs::path& executable, const CommandLine& options,
                                 const BuildTree& build) {
    if (!options.assetsDirs.empty()) return options.assetsDirs;
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(executable, error).parent_path();
    for (const fs::path& installed : {folder.parent_path() / "share" / "ginrummy", folder / "assets"})
        if (fs::is_directory(installed, error)) return {installed};
    // A copied or installed program must not quietly read the tree it was built in.
    if (!build.folder.empty() && isInside(executable, build.folder)) return build.assets;
    return {};
}
