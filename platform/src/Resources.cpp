/*
 * Finds asset files under one or more root folders and turns them into text, JSON, textures,
 * sprites and materials. Lookups go through findFile, and text can also come from in-memory
 * overrides, while hidden paths count as absent. Successful loads of everything but materials are
 * cached by path, so whatever changes what a path means must also drop its cached entries.
 * Failures are not cached and are looked up again on the next call. The last part checks parsed
 * JSON records for numbers that their integer members cannot hold.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

#include "platform/JsonNumber.h"
#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

// There is at least one root from here on, which setRoot relies on when it calls front().
Resources::Resources(fs::path root) : mRoots{std::move(root)} {}

void Resources::setRoot(fs::path root) {
    // Only the first root is replaced; those from addRoot stay. Cached items may come from the old
    // folder, so they are dropped.
    mRoots.front() = std::move(root);
    unloadAll();
}

void Resources::addRoot(fs::path root) {
    // Later roots fill gaps: a file found in an earlier root still wins.
    mRoots.push_back(std::move(root));
    unloadAll();
}

const std::vector<std::string>& Resources::textExtensions() {
    // The order is the precedence within one root: with both "a.json" and "a.txt" present, "a"
    // means the JSON file.
    static const std::vector<std::string> extensions = {".json", ".txt", ".csv", ".bytes"};
    return extensions;
}

namespace {
// Resource paths are relative and never climb out of the assets folder.
bool isSafeResourcePath(std::string_view path) {
    // Joining a root with an absolute path would discard the root altogether.
    if (path.empty() || path.front() == '/') return false;
    fs::path relative(path);
    // Whole path parts are compared, so a name such as "a..b" is still accepted.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}
}  // namespace

fs::path Resources::findFile(std::string_view path, const std::vector<std::string>& extensions) const {
    if (mHidden.contains(path) || !isSafeResourcePath(path)) return {};
    std::error_code error;
    // Roots come before extensions: a .txt in the first root beats a .json in the second.
    for (const auto& root : mRoots) {
        if (root.empty()) continue;
        for (const auto& extension : extensions) {
            // The extension is appended, not substituted, so "card.v2" is looked up as
            // "card.v2.png".
            fs::path candidate = root / (std::string(path) + extension);
            // With an error code, a path that cannot be examined counts as no match instead of
            // throwing.
            if (fs::is_regular_file(candidate, error)) return candidate;
        }
    }
    return {};
}

// An empty result also tells loadTexture that no asset folder is set.
std::string Resources::searchedFolders() const {
    std::string folders;
    for (const auto& root : mRoots) {
        if (root.empty()) continue;
        if (!folders.empty()) folders += ", ";
        folders += root.string();
    }
    return folders;
}

bool Resources::exists(std::string_view path, const std::vector<std::string>& extensions) const {
    // The extensions narrow only the file search, as an override is stored without one.
    if (mOverrides.contains(path) && !mHidden.contains(path)) return true;
    return !findFile(path, extensions).empty();
}

std::optional<std::string> Resources::readText(std::string_view path) const {
    // Hidden comes first, then overrides, then files. This neither caches nor logs; loadText and
    // loadJson do that for themselves.
    if (mHidden.contains(path)) return std::nullopt;
    if (auto it = mOverrides.find(path); it != mOverrides.end()) return it->second;
    fs::path file = findFile(path, textExtensions());
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    if (auto it = mTexts.find(path); it != mTexts.end()) return it->second;
    auto text = readText(path);
    if (!text) {
        log::error(
            log::message("Resources", "LoadText", "Could not find file \"" + std::string(path) + "\""));
        return std::nullopt;
    }
    // Only a found text is stored, so a missing file is reported on each call.
    mTexts.emplace(std::string(path), *text);
    return text;
}

std::shared_ptr<const nlohmann::json> Resources::loadJson(std::string_view path) {
    if (auto it = mJson.find(path); it != mJson.end()) return it->second;
    auto text = readText(path);
    if (!text) {
        log::error(
            log::message("Resources", "LoadJson", "Could not find file \"" + std::string(path) + "\""));
        return nullptr;
    }
    // The last argument turns exceptions off; bad input yields a discarded value, tested below.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        // A damaged file stays damaged: a popup shown again says nothing new.
        log::errorOnce(
            log::message("Resources", "LoadJson", "Malformed JSON in \"" + std::string(path) + "\""));
        return nullptr;
    }
    // Shared ownership lets callers keep using the document after unload has dropped it from the
    // cache.
    auto shared = std::make_shared<const nlohmann::json>(std::move(parsed));
    mJson.emplace(std::string(path), shared);
    return shared;
}

// Gives the items directly inside the folder, without subfolders, as paths lacking their
// extension, ready to pass to the load functions.
std::vector<std::string> Resources::list(std::string_view folder,
                                         const std::vector<std::string>& extensions) const {
    std::vector<std::string> result;
    std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::error_code error;
    for (const auto& root : mRoots) {
        if (root.empty() || !(folder.empty() || isSafeResourcePath(folder))) continue;
        // A root without this folder sets the error and gives an empty iteration, so the other
        // roots are still listed.
        for (const auto& entry : fs::directory_iterator(root / std::string(folder), error)) {
            if (!entry.is_regular_file()) continue;
            std::string extension = entry.path().extension().string();
            for (const auto& wanted : extensions)
                if (extension == wanted) result.push_back(prefix + entry.path().stem().string());
        }
    }
    // With the prefix "ui/", the override "ui/a" is listed but "ui/a/b" is not, because of its
    // further slash.
    for (const auto& [path, text] : mOverrides)
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
            result.push_back(path);
    // Sorting must come first, since unique removes only neighboring duplicates. They arise when a
    // name exists in two roots, with two extensions, or as both a file and an override.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    std::erase_if(result, [&](const std::string& path) { return mHidden.contains(path); });
    return result;
}

const std::vector<std::string>& Resources::imageExtensions() {
    // A further format needs more than an entry here: readPngSize accepts only PNG, and the
    // warning in loadTexture spells out ".png".
    static const std::vector<std::string> extensions = {".png"};
    return extensions;
}

namespace {
// Width and height from a PNG's header, after walking its chunks to the closing one: a file cut short
// would decode to nothing, so it is told apart here, where headless runs learn a picture's size too.
// Empty when the picture is sound, else what is wrong with it.
std::string readPngSize(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    std::uint64_t fileSize = fs::file_size(file, error);
    if (!in || error) return "cannot be read";
    // Holds the 8-byte signature, the first chunk's length and type at 8 and 12, then width at 16
    // and height at 20.
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return "is not a PNG picture";
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header) || !std::equal(header + 12, header + 16, "IHDR"))
        return "is not a PNG picture";
    auto bigEndian = [](const unsigned char* at) {
        // The casts come before the shifts because a byte of 0x80 or more shifted by 24 would
        // overflow a signed int. The bytes 0, 0, 1, 0 give 256.
        return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
               static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]);
    };
    std::uint32_t wide = bigEndian(header + 16), high = bigEndian(header + 20);
    // The upper limit also keeps the conversion to int below in range.
    if (wide == 0 || high == 0 || wide > 0x7fffffff || high > 0x7fffffff) return "is not a PNG picture";
    // Set before the chunks are checked, so the caller must ignore the size when a fault is
    // returned.
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
    // Each chunk: a length, a type, the data, a checksum.
    for (std::uint64_t at = 8;;) {
        unsigned char chunk[8];
        // Twelve bytes are the least a chunk can take: four each for length, type and checksum.
        if (at + 12 > fileSize || !in.seekg(static_cast<std::streamoff>(at)) ||
            !in.read(reinterpret_cast<char*>(chunk), sizeof chunk))
            return "is cut short";
        std::uint32_t length = bigEndian(chunk);
        if (length > 0x7fffffff) return "is not a PNG picture";
        // The first chunk carries 13 bytes of data, so `at` moves from 8 to 8 + 12 + 13 = 33.
        at += 12 + static_cast<std::uint64_t>(length);
        if (at > fileSize) return "is cut short";
        // Reached only when the closing chunk fits in the file, checksum included; bytes after it
        // are ignored.
        if (std::equal(chunk + 4, chunk + 8, "IEND")) return {};
    }
}

std::string fileName(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

std::shared_ptr<const Texture> Resources::loadTexture(std::string_view path, IfMissing ifMissing) {
    // The cache is asked before ifMissing matters, and a null result is never stored, so a picture
    // added later is found without an unload.
    if (auto it = mTextures.find(path); it != mTextures.end()) return it->second;
    fs::path file = findFile(path, imageExtensions());
    if (file.empty()) {
        // Without any asset folder (the rules commands) there is nothing to miss.
        if (ifMissing == IfMissing::Warn && !searchedFolders().empty())
            log::warningOnce(log::message("Resources", "LoadTexture",
                                          "no picture \"" + std::string(path) + "\" (looked for " +
                                              std::string(path) + ".png in " + searchedFolders() +
                                              "); nothing is drawn"));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->path = std::string(path);
    texture->file = file;
    // A damaged picture is reported whatever ifMissing says, because the file is there. The
    // once-only log keeps repeated attempts quiet.
    if (std::string fault = readPngSize(file, texture->width, texture->height); !fault.empty()) {
        log::warningOnce(
            log::message("Resources", "LoadTexture", file.string() + " " + fault + "; nothing is drawn"));
        return nullptr;
    }
    mTextures.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<const Sprite> Resources::loadSprite(std::string_view path, IfMissing ifMissing) {
    if (auto it = mSprites.find(path); it != mSprites.end()) return it->second;
    // A missing or damaged picture has already been dealt with there, so this adds no message of
    // its own.
    auto texture = loadTexture(path, ifMissing);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = fileName(path);
    sprite->path = std::string(path);
    sprite->texture = texture;
    // The sprite covers the whole picture: 64 by 32 pixels give {0, 0, 64, 32}.
    sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    mSprites.emplace(std::string(path), sprite);
    return sprite;
}

std::vector<std::shared_ptr<const Sprite>> Resources::loadAllSprites(std::string_view path) {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    // A folder is no missing picture: only a path with a file is loaded as one.
    if (!findFile(path, imageExtensions()).empty()) {
        if (auto single = loadSprite(path)) sprites.push_back(single);
        return sprites;
    }
    // The sprites come in the sorted order of list; one that fails to load is left out and the
    // rest still follow.
    for (const std::string& inner : list(path, imageExtensions()))
        if (auto sprite = loadSprite(inner)) sprites.push_back(sprite);
    return sprites;
}

std::shared_ptr<const Material> Resources::loadMaterial(std::string_view path) {
    // Asked first because loadJson logs an error for a missing file, while here a missing material
    // is simply null.
    if (!exists(path, {".json"})) return nullptr;
    auto data = loadJson(path);
    if (!data || !data->is_object()) return nullptr;
    static const std::pair<const char*, DrawEffect> effects[] = {{"None", DrawEffect::None},
                                                                 {"Darken", DrawEffect::Darken},
                                                                 {"Grayscale", DrawEffect::Grayscale},
                                                                 {"Blur", DrawEffect::Blur},
                                                                 {"AlphaMask", DrawEffect::AlphaMask}};
    // Other JSON data (a template, a table) is not a material, and an effect this engine does not
    // draw would silently show nothing.
    auto effect = data->find("effect");
    // Returns quietly, unlike the unknown effect name below, which is logged.
    if (effect == data->end() || !effect->is_string()) return nullptr;
    auto known = std::find_if(std::begin(effects), std::end(effects),
                              [&](const auto& entry) { return *effect == entry.first; });
    if (known == std::end(effects)) {
        log::warning(log::message("Resources", "LoadMaterial",
                                  "Unknown effect " + effect->dump() + " in \"" + std::string(path) + "\""));
        return nullptr;
    }
    // Built anew on each call; only the JSON behind it is cached.
    auto material = std::make_shared<Material>();
    material->name = fileName(path);
    material->path = std::string(path);
    material->effect = known->second;
    // Without this key the material keeps its default properties.
    if (data->contains("properties")) material->properties = (*data)["properties"];
    return material;
}

// The path may sit in several caches at once. The sprite must go along with its texture, or
// loadSprite would keep returning the old picture. Pointers already handed out stay valid.
void Resources::unload(std::string_view path) {
    if (auto it = mTexts.find(path); it != mTexts.end()) mTexts.erase(it);
    if (auto it = mJson.find(path); it != mJson.end()) mJson.erase(it);
    if (auto it = mTextures.find(path); it != mTextures.end()) mTextures.erase(it);
    if (auto it = mSprites.find(path); it != mSprites.end()) mSprites.erase(it);
}

// Drops only cached results; overrides and hidden names stay in force.
void Resources::unloadAll() {
    mTexts.clear();
    mJson.clear();
    mTextures.clear();
    mSprites.clear();
}

void Resources::setOverride(std::string path, std::string text) {
    // Both calls need the path, so they come before it is moved from. Without the unload, an
    // earlier cached text would still be returned.
    unload(path);
    mHidden.erase(path);
    mOverrides[std::move(path)] = std::move(text);
}

void Resources::hide(std::string path) {
    unload(path);
    // Being hidden outranks an override for the same path, until setOverride or clearOverrides
    // lifts it.
    mHidden.insert(std::move(path));
}

void Resources::clearOverrides() {
    mOverrides.clear();
    mHidden.clear();
    // Cached texts may come from the overrides, so they have to go as well.
    unloadAll();
}

void logRecordError(std::string_view what, std::string_view reason) {
    // Several readers take their own fields from one settings file: its damage is said once.
    log::errorOnce(log::message("JsonRecord", "ReadRecord",
                                "Could not read " + std::string(what) + ": " + std::string(reason)));
}

// The shape comes from the record filled with every number zero, which any member takes safely.
std::string recordNumberOutOfRange(nlohmann::json& parsed,
                                   const std::function<nlohmann::json(const nlohmann::json&)>& shapeOf) {
    // Each number's place and its original value, so the document can be put back as it was.
    std::vector<std::pair<nlohmann::json*, nlohmann::json>> numbers;
    // A list of open values replaces recursion. The pointers stay valid because the walk only
    // overwrites numbers and never adds or removes elements.
    std::vector<nlohmann::json*> open{&parsed};
    while (!open.empty()) {
        nlohmann::json* value = open.back();
        open.pop_back();
        if (value->is_number()) numbers.emplace_back(value, std::exchange(*value, 0));
        if (value->is_structured())
            for (auto& item : *value)
                open.push_back(&item);
    }
    nlohmann::json shape;
    try {
        // The callback sees the document with its numbers zeroed, and its result shows which
        // members are integers.
        shape = shapeOf(parsed);
    } catch (...) {
        // Restored before rethrowing, so the caller gets its document back unchanged.
        for (auto& [value, number] : numbers)
            *value = std::move(number);
        throw;  // a member of the wrong type: the caller reports it
    }
    // The comparison below needs the real numbers, so they return before it starts.
    for (auto& [value, number] : numbers)
        *value = std::move(number);

    // Walks document and shape side by side, with the path reached so far. Member "hand", index 2,
    // member "value" builds up "hand[2].value".
    std::vector<std::tuple<const nlohmann::json*, const nlohmann::json*, std::string>> pairs{
        {&parsed, &shape, ""}};
    while (!pairs.empty()) {
        auto [value, model, path] = pairs.back();
        pairs.pop_back();
        // Only members the shape shows as integers are checked; a floating-point member may hold
        // larger numbers. The last pair added is examined first, so with several misfits the one
        // returned need not be the first in the file.
        if (model->is_number_integer() && value->is_number() && !numberFits<int>(*value)) return path;
        if (value->is_object() && model->is_object()) {
            // Keys the shape lacks are skipped, so extra data in a file is not an error here.
            for (const auto& [key, member] : value->items())
                if (auto it = model->find(key); it != model->end())
                    pairs.emplace_back(&member, &*it, path.empty() ? key : path + "." + key);
        } else if (value->is_array() && model->is_array() && value->size() == model->size()) {
            // Elements are paired by index, which is why arrays of different lengths are not
            // compared.
            for (size_t i = 0; i < value->size(); ++i)
                pairs.emplace_back(&(*value)[i], &(*model)[i], path + "[" + std::to_string(i) + "]");
        }
    }
    // An empty path means no misfit was found.
    return {};
}

}  // namespace platform
