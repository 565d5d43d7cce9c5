/*
 * Replaces a node that places a template with a changed copy of that template's tree. check must
 * succeed before expand is used: expand follows placements recursively and has no cycle test of
 * its own, while checkNode carries the chain of templates being entered. expand loads and copies
 * the tree, first expanding a root that is itself a placement, then lays the node's settings over
 * it, applies overrides through nodeAt, and appends the node's children. Placements among the
 * children stay unexpanded unless an override path goes to or through them.
 */
#include "TemplatePlacement.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform::placement {

using nlohmann::json;

namespace {

// Apart from children and overrides, keys outside this list do not reach the copy, so components
// written on the placing node have no effect; overrides change components instead.
constexpr const char* kPlacedKeys[] = {"name",     "active",   "tag",   "layer",
                                       "position", "rotation", "scale", "rect"};

void warn(const std::string& text) {
    log::warning(log::message("Template", "Instantiate", text));
}

const std::string* templatePath(const json& node) {
    auto it = node.find("template");
    return it != node.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// The node at a path of child names inside a tree; placed copies on the way are expanded in place, so an
// override may reach inside them.
json* nodeAt(json& root, const std::string& path, Resources& resources) {
    // An empty path skips the loop and gives the root. For "A/B" the first pass takes "A" and
    // moves start to 2, the second takes "B" and ends the loop. Among children of equal name the
    // first wins.
    json* at = &root;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        auto children = at->find("children");
        if (children == at->end() || !children->is_array()) return nullptr;
        json* next = nullptr;
        for (json& child : *children)
            if (child.is_object() && child.value("name", std::string()) == part) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        // The expanded tree has no template string at its root, so a later override through the
        // same child finds it already expanded and keeps earlier changes.
        if (isPlacement(*next)) {
            auto expanded = expand(*next, resources);
            if (!expanded) return nullptr;
            *next = std::move(*expanded);
        }
        at = next;
    }
    return at;
}

void applyOverrides(json& tree, const json& overrides, const std::string& source, Resources& resources) {
    if (!overrides.is_object()) {
        warn("The overrides of the placed template \"" + source + "\" must be an object");
        return;
    }
    for (const auto& [path, byType] : overrides.items()) {
        json* node = nodeAt(tree, path, resources);
        if (!node) {
            warn("The override \"" + path + "\" of the placed template \"" + source + "\" names no object");
            continue;
        }
        if (!byType.is_object()) continue;
        for (const auto& [type, fields] : byType.items()) {
            json* target = nullptr;
            if (auto components = node->find("components");
                components != node->end() && components->is_array())
                for (json& component : *components)
                    if (component.is_object() && component.value("type", std::string()) == type) {
                        target = &component;
                        break;
                    }
            if (!target || !fields.is_object()) {
                warn("The override \"" + path + "\" of the placed template \"" + source + "\" names no " +
                     type);
                continue;
            }
            // Each field is replaced whole or added, not merged; the component's other fields
            // stay.
            for (const auto& [field, value] : fields.items())
                (*target)[field] = value;
        }
    }
}

bool checkNode(const json& node, Resources& resources, std::vector<std::string>& chain) {
    if (!node.is_object()) return true;
    if (const std::string* path = templatePath(node)) {
        // With A placing B and B placing A, the chain is A, B when A turns up again, and the
        // message reads A -> B -> A.
        for (const std::string& placing : chain)
            if (placing == *path) {
                std::string cycle;
                for (const std::string& step : chain)
                    cycle += step + " -> ";
                log::error(log::message(
                    "Template", "Instantiate",
                    "The template \"" + *path + "\" places itself (" + cycle + *path + "); it is not made"));
                return false;
            }
        auto placed = resources.loadJson(*path);
        if (!placed) return false;
        chain.push_back(*path);
        bool fine = checkNode(*placed, resources, chain);
        // Taken off again so that only nested placing counts: two siblings, or a node and its own
        // child, may place the same template.
        chain.pop_back();
        if (!fine) return false;
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const json& child : *children)
            if (!checkNode(child, resources, chain)) return false;
    return true;
}

}  // namespace

bool isPlacement(const json& node) {
    return node.is_object() && templatePath(node) != nullptr;
}

std::optional<json> expand(const json& node, Resources& resources) {
    // The node must satisfy isPlacement, or this dereferences null.
    const std::string& source = *templatePath(node);
    auto placed = resources.loadJson(source);
    if (!placed || !placed->is_object()) return std::nullopt;
    json tree = *placed;
    // A template whose root places another one: that one first, then this node's settings.
    if (isPlacement(tree)) {
        auto inner = expand(tree, resources);
        if (!inner) return std::nullopt;
        tree = std::move(*inner);
    }
    for (const char* key : kPlacedKeys)
        if (auto it = node.find(key); it != node.end()) tree[key] = *it;
    // Done before the node's children are added, so override paths reach only what the placed
    // template holds.
    if (auto it = node.find("overrides"); it != node.end()) applyOverrides(tree, *it, source, resources);
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        if (!tree.contains("children") || !tree["children"].is_array()) tree["children"] = json::array();
        for (const json& child : *it)
            tree["children"].push_back(child);
    }
    return tree;
}

bool check(const json& tree, Resources& resources) {
    std::vector<std::string> chain;
    return checkNode(tree, resources, chain);
}

}  // namespace platform::placement
