/*
 * Checks and reads the parts of a JSON template tree without changing it. nestedWithinLimit
 * measures a tree before the recursive walks; listOf then finds a list, and componentEntries and
 * childTrees filter it down to pointers into that same tree, which stay valid only while the tree
 * lives unchanged. A null report keeps these walks silent, while a non-null one, even an empty
 * string, turns warnings on and ends each message. reportObjectProperties reads values only to
 * judge them and throws the numbers away.
 */
#include "TemplateChecks.h"

#include <cstdio>
#include <utility>

#include "platform/JsonNumber.h"
#include "platform/Log.h"

namespace platform::templates {

Reading readNumbers(const json& value, float* out, size_t count) {
    // Only a count of 3 may fall one short: for [1, 2] the size 2 is not below 3 - 1, so out[0]
    // and out[1] are written and out[2] keeps the caller's value. Items past count are ignored.
    if (!value.is_array() || value.size() < count - (count == 3 ? 1 : 0)) return Reading::WrongType;
    for (size_t i = 0; i < count && i < value.size(); ++i) {
        if (!value[i].is_number()) return Reading::WrongType;
        if (!numberFits<float>(value[i])) return Reading::OutOfRange;
        // Written as the loop goes, so a bad later item leaves earlier ones already changed; out
        // is complete only on Taken.
        out[i] = value[i].get<float>();
    }
    return Reading::Taken;
}

bool nestedWithinLimit(const json& tree) {
    // An explicit stack of values still to visit, each with its depth; the root counts as 1.
    std::vector<std::pair<const json*, size_t>> open{{&tree, 1}};
    while (!open.empty()) {
        auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured()) continue;
        // Tested after scalars are dropped, so a number inside the 512th nested list passes,
        // though its depth is 513, while a 513th list fails.
        if (depth > kMaxNesting) return false;
        for (const json& item : *value)
            open.emplace_back(&item, depth + 1);
    }
    return true;
}

std::string tooDeep(std::string_view what) {
    return std::string(what) + " is nested deeper than " + std::to_string(kMaxNesting) + " levels";
}

std::string inTemplate(const std::string& source) {
    return source.empty() ? std::string() : " (in \"" + source + "\")";
}
std::string onObject(const std::string& objectName, const std::string& source) {
    return " (on \"" + objectName + "\"" + (source.empty() ? std::string() : " in \"" + source + "\"") + ")";
}

std::string numberText(double number) {
    char text[32];
    // Ten significant digits without trailing zeros, so 0.5 stays "0.5"; the longest result fits
    // well within 32 bytes.
    std::snprintf(text, sizeof text, "%.10g", number);
    return text;
}

std::string objectName(const json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string("GameObject");
}

const json& listOf(const json& node, const char* key, const std::string* report) {
    // Static, because a reference to it is returned and must outlive the call.
    static const json kNone = json::array();
    auto it = node.find(key);
    // A missing list is normal and goes unreported; only a value of another type is.
    if (it == node.end()) return kNone;
    if (it->is_array()) return *it;
    if (report)
        log::warning(log::message("Template", "Instantiate",
                                  "\"" + std::string(key) + "\" of \"" + objectName(node) +
                                      "\" is not a list; it is skipped" + *report));
    return kNone;
}

std::vector<const json*> componentEntries(const json& node, const std::string* report) {
    std::vector<const json*> entries;
    const json& list = listOf(node, "components", report);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        // The order matters: contains must come before the const ["type"], which may not be used
        // on a missing key. An entry with no type is kept.
        const char* fault = !entry.is_object() ? " is not an object"
                            : entry.contains("type") && !entry["type"].is_string()
                                ? " has a \"type\" that is not a string"
                                : nullptr;
        if (!fault)
            entries.push_back(&entry);
        else if (report)
            log::warning(log::message("Template", "Instantiate",
                                      "Component entry " + std::to_string(i) + " of \"" + objectName(node) +
                                          "\"" + fault + "; it is skipped" + *report));
    }
    return entries;
}

std::vector<const json*> childTrees(const json& node, const std::string* report) {
    std::vector<const json*> children;
    const json& list = listOf(node, "children", report);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_object())
            children.push_back(&list[i]);
        else if (report)
            log::warning(log::message("Template", "Instantiate",
                                      "Child " + std::to_string(i) + " of \"" + objectName(node) +
                                          "\" is not an object; it is skipped" + *report));
    }
    return children;
}

// applyObjectProperties leaves each of these at its default.
void reportObjectProperties(const json& tree, const std::string& report) {
    auto wrong = [&](const std::string& property, Reading reading) {
        if (reading == Reading::Taken) return;
        log::warning(
            log::message("Template", "Instantiate",
                         "Property \"" + property + "\" of \"" + objectName(tree) + "\" " +
                             (reading == Reading::OutOfRange ? "is out of range" : "has the wrong type") +
                             ", so it keeps its default" + report));
    };
    for (const char* key : {"name", "tag", "layer"})
        if (auto it = tree.find(key); it != tree.end())
            wrong(key, it->is_string() ? Reading::Taken : Reading::WrongType);
    if (auto it = tree.find("active"); it != tree.end())
        wrong("active", it->is_boolean() ? Reading::Taken : Reading::WrongType);
    // Scratch space; only the Reading is used.
    float numbers[3];
    for (const char* key : {"position", "rotation", "scale"})
        if (auto it = tree.find(key); it != tree.end()) wrong(key, readNumbers(*it, numbers, 3));
    auto rect = tree.find("rect");
    if (rect == tree.end()) return;
    if (!rect->is_object()) return wrong("rect", Reading::WrongType);
    for (const char* key : {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "size"})
        if (auto it = rect->find(key); it != rect->end())
            wrong(std::string("rect.") + key, readNumbers(*it, numbers, 2));
}

}  // namespace platform::templates
