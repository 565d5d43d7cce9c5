#pragma once

// Internal to the template code: the checks every walk of a template shares, so that building, restoring
// and matching a tree skip the same malformed parts, and building reports each of them once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::templates {

using nlohmann::json;

// How a list of numbers was read: a list of the wrong kind, or a number no float can hold, is not.
enum class Reading { Taken, WrongType, OutOfRange };
// Two or three numbers (a third, when missing, is left as it is), or three or four for a colour.
Reading readNumbers(const json& value, float* out, size_t count);

// Deeper trees are refused before anything walks them: building, restoring, cloning and copying JSON all
// recurse. 512 levels of JSON hold about 250 levels of objects, far more than any layout needs.
constexpr size_t kMaxNesting = 512;
// Measured without recursion, so a tree nested 20,000 deep cannot overflow the stack here either.
bool nestedWithinLimit(const json& tree);
std::string tooDeep(std::string_view what);  // "<what> is nested deeper than 512 levels"

// Ends a warning with the template it comes from, when it came from a file, or with the object and it.
std::string inTemplate(const std::string& source);
std::string onObject(const std::string& objectName, const std::string& source);
std::string numberText(double number);
// The name an object of the tree gets, for messages.
std::string objectName(const json& node);

// Every walk of a tree visits the same parts: component entries that are objects and name their class
// (if at all) with a string, and children that are objects. With `report` (the ending inTemplate gives)
// each part left out, and a list that is not one, is reported.
const json& listOf(const json& node, const char* key, const std::string* report = nullptr);
std::vector<const json*> componentEntries(const json& node, const std::string* report = nullptr);
std::vector<const json*> childTrees(const json& node, const std::string* report = nullptr);
// Reports the object's own properties (name, tag, placement, rectangle...) of the wrong kind.
void reportObjectProperties(const json& tree, const std::string& report);

}  // namespace platform::templates
