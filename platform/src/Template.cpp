// Object trees as JSON: building live objects from templates and writing live objects back out.
//
// A tree is {"name", "active", "tag", "layer", "position", "rotation", "scale",
//            "components": [{"type": "ClassName", "enabled": true, <fields>...}], "children": [...]}.
// A reference field holds a path inside the tree ("imgMessBox/txtMess", "" for the root itself) or,
// when written by clone(), "#i/j" (child indices) or {"extern": n} for an object outside the tree.
#include <charconv>

#include <nlohmann/json.hpp>

#include "TemplateChecks.h"
#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/JsonNumber.h"
#include "platform/Log.h"
#include "platform/World.h"

#include "TemplatePlacement.h"

namespace platform {

using nlohmann::json;
using namespace templates;

namespace {

json toJson(Vec2 v) {
    return json::array({v.x, v.y});
}
json toJson(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// Fills fields from one component's JSON; references wait until the whole tree exists.
class ReadVisitor final : public FieldVisitor {
  public:
    // The JSON value is a copy, so an entry can outlive the component data it came from. The
    // assignment writes into the component, which must therefore still exist, at the same address,
    // when the entry is resolved.
    struct PendingReference {
        json value;
        std::function<void(GameObject*)> assign;
    };

    // `place` ends every warning: the object and the template the fields belong to.
    ReadVisitor(const json& data, std::string className, std::vector<PendingReference>& pending,
                std::string place = {})
        : mData(data), mClassName(std::move(className)), mPending(pending), mPlace(std::move(place)) {}

    void field(const char* name, bool& value) override { read(name, value, &json::is_boolean); }
    // is_number accepts whole and fractional numbers alike, so a float field takes 3 as well as
    // 3.5. Whether the value suits the field's type is settled afterwards in fits().
    void field(const char* name, int& value) override { read(name, value, &json::is_number); }
    void field(const char* name, float& value) override { read(name, value, &json::is_number); }
    void field(const char* name, double& value) override { read(name, value, &json::is_number); }
    void field(const char* name, std::string& value) override { read(name, value, &json::is_string); }
    void field(const char* name, Vec2& value) override {
        if (const json* found = lookup(name)) {
            // The numbers start from the field's current value, and the field is written only
            // after a successful read, so a bad array leaves it as it was.
            float numbers[2] = {value.x, value.y};
            if (taken(name, *found, readNumbers(*found, numbers, 2))) value = {numbers[0], numbers[1]};
        }
    }
    void field(const char* name, Vec3& value) override {
        if (const json* found = lookup(name)) {
            float numbers[3] = {value.x, value.y, value.z};
            if (taken(name, *found, readNumbers(*found, numbers, 3)))
                value = {numbers[0], numbers[1], numbers[2]};
        }
    }
    // Takes an HTML colour string or an array of numbers. With three numbers alpha keeps its
    // current value: [1, 0.5, 0] over an alpha of 1 gives (1, 0.5, 0, 1). A string that does not
    // parse falls through to the array test, fails it and is reported as the wrong type.
    void field(const char* name, Color& value) override {
        const json* found = lookup(name);
        if (!found) return;
        if (found->is_string() && parseHtmlColor(found->get<std::string>(), value)) return;
        float numbers[4] = {value.r, value.g, value.b, value.a};
        Reading reading = found->is_array() && found->size() >= 3
                              ? readNumbers(*found, numbers, found->size() >= 4 ? 4 : 3)
                              : Reading::WrongType;
        if (taken(name, *found, reading)) value = {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    void field(const char* name, std::vector<int>& value) override {
        readList(name, value, &json::is_number);
    }
    void field(const char* name, std::vector<float>& value) override {
        readList(name, value, &json::is_number);
    }
    void field(const char* name, std::vector<std::string>& value) override {
        readList(name, value, &json::is_string);
    }
    void field(const char* name, Ref<GameObject>& value) override {
        if (const json* found = lookup(name)) {
            // Only the field's address is kept here, because the object it names may belong to a
            // part of the tree that is not built yet.
            Ref<GameObject>* target = &value;
            mPending.push_back({*found, [target](GameObject* object) { *target = object; }});
        }
    }
    void field(const char* name, std::vector<Ref<GameObject>>& value) override {
        const json* found = lookup(name);
        if (!found) return;
        if (!found->is_array()) return mismatch(name);
        // ["a", "b"] first gives a list of two nulls, then queues two assignments, for slots 0 and
        // 1. A value that is not an array is reported and leaves the list untouched.
        value.assign(found->size(), nullptr);
        for (size_t i = 0; i < found->size(); ++i) {
            std::vector<Ref<GameObject>>* list = &value;
            mPending.push_back({(*found)[i], [list, i](GameObject* object) { (*list)[i] = object; }});
        }
    }
    void field(const char* name, json& value) override {
        if (const json* found = lookup(name)) value = *found;
    }

  protected:
    // The object now in the field is ignored. The caller's assignment is queued like the other
    // references and later receives the resolved object, or null.
    void referenceField(const char* name, Ref<GameObject>&,
                        std::function<void(GameObject*)> assign) override {
        if (const json* found = lookup(name)) mPending.push_back({*found, std::move(assign)});
    }
    void refused(const char* name, double value, double min, double max) override {
        outOfRange(name, numberText(value), numberText(min) + " to " + numberText(max));
    }

  private:
    // An absent key gives null, and the field then stays as it is without a warning. A key holding
    // JSON null is found: it fails the type checks of plain fields, but in a reference field it
    // stands for no object.
    const json* lookup(const char* name) const {
        auto it = mData.find(name);
        return it == mData.end() ? nullptr : &*it;
    }
    void mismatch(const char* name) const {
        log::warning(log::message(
            "Template", "ReadField",
            "Field \"" + std::string(name) + "\" of " + mClassName + " has the wrong type" + mPlace));
    }
    void outOfRange(const char* name, const std::string& value, const std::string& range) const {
        log::warning(log::message("Template", "ReadField",
                                  "Field \"" + std::string(name) + "\" of " + mClassName +
                                      " is out of range: " + value + " is not within " + range +
                                      ", so it keeps its default" + mPlace));
    }
    // Turns a reading into a yes or no for the caller and logs the reason for a no, so the vector
    // and colour fields need no warnings of their own.
    bool taken(const char* name, const json& found, Reading reading) const {
        if (reading == Reading::WrongType) mismatch(name);
        if (reading == Reading::OutOfRange) outOfRange(name, found.dump(), "the range of a float");
        return reading == Reading::Taken;
    }
    // Numbers only when they fit the field's type; the rest as they are.
    template <class T>
    bool fits(const char* name, const json& found) const {
        // C++ counts bool as an arithmetic type, so it has to be excluded by name to stay out of
        // the range check. Strings pass straight through.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (!numberFits<T>(found)) {
                outOfRange(name, found.dump(),
                           std::is_floating_point_v<T> ? "the range of a float" : "the range of an int");
                return false;
            }
        }
        return true;
    }
    template <class T>
    void read(const char* name, T& value, bool (json::*check)() const noexcept) {
        // The order matters: presence, then type, then range, then conversion. get() throws on a
        // value of an incompatible type, so it must not be reached before the type check has
        // passed.
        const json* found = lookup(name);
        if (!found) return;
        if (!((*found).*check)()) return mismatch(name);
        if (fits<T>(name, *found)) value = found->get<T>();
    }
    template <class T>
    void readList(const char* name, std::vector<T>& value, bool (json::*check)() const noexcept) {
        const json* found = lookup(name);
        if (!found) return;
        if (!found->is_array()) return mismatch(name);
        // Items are gathered in a separate list, so one bad item rejects the whole value: [1, "x",
        // 3] for an int list logs a mismatch and leaves the field with its former contents, not
        // with a lone 1.
        std::vector<T> result;
        for (const auto& item : *found) {
            if (!(item.*check)()) return mismatch(name);
            if (!fits<T>(name, item)) return;
            result.push_back(item.get<T>());
        }
        value = std::move(result);
    }

    // The data and the pending list are borrowed from the caller and must outlive the visitor.
    // Several visitors can append to one pending list, which is how a whole tree's references are
    // collected for one pass at the end.
    const json& mData;
    std::string mClassName;
    std::vector<PendingReference>& mPending;
    std::string mPlace;
};

// Writes fields out; references inside `root` become index paths, others go to the extern table.
class WriteVisitor final : public FieldVisitor {
  public:
    // Writes into an object the caller may already have begun, such as one holding "type" and
    // "enabled". The extern table is the caller's too and grows as outside objects are met; the
    // written numbers mean nothing without it.
    WriteVisitor(json& out, const GameObject* root, std::vector<Ref<GameObject>>& externs)
        : mOut(out), mRoot(root), mExterns(externs) {}

    void field(const char* name, bool& value) override { mOut[name] = value; }
    void field(const char* name, int& value) override { mOut[name] = value; }
    void field(const char* name, float& value) override { mOut[name] = value; }
    void field(const char* name, double& value) override { mOut[name] = value; }
    void field(const char* name, std::string& value) override { mOut[name] = value; }
    void field(const char* name, Vec2& value) override { mOut[name] = toJson(value); }
    void field(const char* name, Vec3& value) override { mOut[name] = toJson(value); }
    void field(const char* name, Color& value) override {
        mOut[name] = json::array({value.r, value.g, value.b, value.a});
    }
    void field(const char* name, std::vector<int>& value) override { mOut[name] = value; }
    void field(const char* name, std::vector<float>& value) override { mOut[name] = value; }
    void field(const char* name, std::vector<std::string>& value) override { mOut[name] = value; }
    void field(const char* name, Ref<GameObject>& value) override { mOut[name] = reference(value.get()); }
    void field(const char* name, std::vector<Ref<GameObject>>& value) override {
        // Null items are written as JSON null instead of being dropped, so the list keeps its
        // length and order when it is read back.
        json list = json::array();
        for (auto& item : value)
            list.push_back(reference(item.get()));
        mOut[name] = std::move(list);
    }
    void field(const char* name, json& value) override { mOut[name] = value; }

  protected:
    void referenceField(const char* name, Ref<GameObject>& object,
                        std::function<void(GameObject*)>) override {
        mOut[name] = reference(object.get());
    }

  private:
    // Turns an object into a value that resolveReference() understands. Index paths are used
    // instead of names because siblings may share a name.
    json reference(const GameObject* object) {
        if (!object) return nullptr;
        if (object == mRoot) return "#";
        if (object->isChildOf(mRoot)) {
            // The walk goes from the object up to the root, so the indices come out last step
            // first and are written in reverse. For the first child of the root's third child they
            // are collected as 0, 2 and written as "#2/0".
            std::vector<int> indices;
            for (const GameObject* at = object; at != mRoot; at = at->parent())
                indices.push_back(at->siblingIndex());
            std::string path = "#";
            for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
                if (path.size() > 1) path += '/';
                path += std::to_string(*it);
            }
            return path;
        }
        // An object gets a new entry for each reference to it, even if it is already in the table;
        // both entries then lead to the same object. The cast is needed because the table holds
        // non-const references.
        mExterns.emplace_back(const_cast<GameObject*>(object));
        return json{{"extern", mExterns.size() - 1}};
    }

    json& mOut;
    const GameObject* mRoot;
    std::vector<Ref<GameObject>>& mExterns;
};

// Gives null for JSON null, for an extern number beyond the table and for values of other types.
// Paths are relative to the given root, so the same value finds the matching object in whichever
// copy of the tree is passed in.
GameObject* resolveReference(const json& value, GameObject* root,
                             const std::vector<Ref<GameObject>>& externs) {
    if (value.is_null()) return nullptr;
    // Numbers written by WriteVisitor are unsigned. A negative or fractional number fails this
    // test, and as the value is not a string either, it ends as null below.
    if (value.is_object() && value.contains("extern") && value["extern"].is_number_unsigned()) {
        size_t index = value["extern"].get<size_t>();
        return index < externs.size() ? externs[index].get() : nullptr;
    }
    if (!value.is_string()) return nullptr;
    std::string path = value.get<std::string>();
    if (path.empty() || path == "." || path == "#") return root;
    if (path.front() == '#') {
        GameObject* at = root;
        size_t start = 1;
        // For "#2/0" the first round reads "2" and moves to child 2, the second reads "0" and
        // moves to that child's child 0. The start then equals the path's length and the loop
        // ends. A step that yields null ends it early, and null is returned.
        while (at && start < path.size()) {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            int index = -1;  // stays so for a part that is not a number, or one too large to be an index
            // from_chars reads the leading digits and ignores the rest, so "2x" counts as 2. On
            // failure it leaves the index unchanged, which is why the initial value matters.
            std::from_chars(part.data(), part.data() + part.size(), index);
            at = at->child(index);
            start = slash == std::string::npos ? path.size() : slash + 1;
        }
        return at;
    }
    return root->find(path);
}

// A written path that finds nothing is a layout mistake worth a line in the log.
GameObject* resolveReferenceOrWarn(const json& value, GameObject* root,
                                   const std::vector<Ref<GameObject>>& externs, const std::string& source) {
    // Only a non-empty string that leads nowhere is logged. JSON null, or an extern that yields no
    // object, gives null silently, since a reference may be meant to hold nothing.
    GameObject* found = resolveReference(value, root, externs);
    if (!found && value.is_string() && !value.get<std::string>().empty())
        log::warning(log::message("Template", "Instantiate",
                                  "The reference \"" + value.get<std::string>() +
                                      "\" names no object below \"" + root->name() + "\"" +
                                      inTemplate(source)));
    return found;
}

}  // namespace

// Builds a tree that is not yet in the scene, so no hook runs before every field and reference is set.
struct TreeBuilder {
    World& world;
    // Filled by build() across the whole tree and left for the caller to resolve, since a
    // reference in the first component may name the last child.
    std::vector<ReadVisitor::PendingReference> pending;
    std::string source;  // the template's resource path, named in warnings; may be empty
    // Derived from the source, which must stay declared above it because members are initialized
    // in declaration order. The braces that create a builder list the world, pending and source in
    // that same order and leave this one to its initializer.
    std::string report = inTemplate(source);

    // Name, tag, layer, placement and rectangle, as a fresh instantiation gives them. The active flag is
    // set directly while the tree is not yet in the scene, through setActive afterwards.
    static void applyObjectProperties(GameObject* raw, const json& tree, bool detached, bool setActiveFlag) {
        // A missing key and a value of the wrong type both give the fallback. The property is thus
        // written in either case, which lets a restore undo a changed name, tag or layer that the
        // template does not mention.
        auto text = [&](const char* key, const char* fallback) {
            auto it = tree.find(key);
            return it != tree.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
        };
        raw->setName(text("name", "GameObject"));
        raw->setTag(text("tag", "Untagged"));
        raw->setLayer(text("layer", "Default"));
        if (setActiveFlag) {
            // Only an explicit false makes the object inactive; a missing flag or one of another
            // type counts as active.
            bool active =
                !tree.contains("active") || !tree["active"].is_boolean() || tree["active"].get<bool>();
            if (detached)
                raw->mActiveSelf = active;
            else
                raw->setActive(active);
        }
        auto vec3 = [&](const char* key, Vec3 fallback) {
            float numbers[3] = {fallback.x, fallback.y, fallback.z};
            if (tree.contains(key) && readNumbers(tree[key], numbers, 3) == Reading::Taken)
                return Vec3(numbers[0], numbers[1], numbers[2]);
            return fallback;
        };
        raw->mLocalEuler = vec3("rotation", {});
        raw->mLocalScale = vec3("scale", Vec3::one());
        if (auto it = tree.find("rect"); it != tree.end() && it->is_object()) {
            // The layout starts from the defaults of RectLayout, not from the object's present
            // rectangle, so entries the template omits are reset as well.
            RectLayout layout;
            auto vec2 = [&](const char* key, Vec2& out) {
                float pair[2] = {out.x, out.y};
                if (it->contains(key) && readNumbers((*it)[key], pair, 2) == Reading::Taken)
                    out = {pair[0], pair[1]};
            };
            vec2("anchorMin", layout.anchorMin);
            vec2("anchorMax", layout.anchorMax);
            vec2("pivot", layout.pivot);
            vec2("anchoredPosition", layout.anchoredPosition);
            vec2("sizeDelta", layout.sizeDelta);
            // This is read after "sizeDelta" into the same member, so "size" wins when a template
            // gives both.
            vec2("size", layout.sizeDelta);  // the usual way to write a fixed-size widget
            raw->setRectLayout(layout);
        }
        // A widget's "position" is its anchored position; z always comes from it.
        Vec3 position = vec3("position", {});
        // An anchored position inside "rect" wins over "position". With "size" [100, 40] and
        // "position" [5, 7, 2], the anchored position becomes (5, 7) and the local position (0, 0,
        // 2); without a rectangle the local position would be (5, 7, 2).
        if (raw->hasRect() && !(tree.contains("rect") && tree["rect"].contains("anchoredPosition")) &&
            tree.contains("position"))
            raw->mRectLayout->anchoredPosition = position.xy();
        raw->mLocalPosition = {raw->hasRect() ? 0.0f : position.x, raw->hasRect() ? 0.0f : position.y,
                               position.z};
    }

    // A placed template is a tree of its own: its references resolve inside the copy.
    std::unique_ptr<GameObject> buildPlaced(const json& node, std::unique_ptr<GameObject> object) {
        auto expanded = placement::expand(node, world.resources());
        if (!expanded) return object;  // logged; an empty object keeps the outer tree's shape
        std::string placed = node.at("template").get<std::string>();
        // The depth check on the outer tree saw only the node that names this template, not the
        // template's contents, so the expanded tree is measured separately.
        if (!nestedWithinLimit(*expanded)) {
            log::error(log::message("World", "Instantiate",
                                    tooDeep("The template \"" + placed + "\"") + "; nothing of it is built"));
            return object;
        }
        // The inner builder has its own pending list, resolved here against the copy's root, so an
        // empty path in the placed template means the copy and not the outer root. References of
        // the outer tree stay in the outer list and can still reach into the copy by path.
        TreeBuilder inner{world, {}, placed};
        object = inner.build(*expanded, std::move(object));
        for (auto& reference : inner.pending)
            reference.assign(resolveReferenceOrWarn(reference.value, object.get(), {}, placed));
        return object;
    }

    // Fills the given object and hands it back: its own properties, then its components, then its
    // children by recursion. References are only queued, so the result is incomplete until the
    // caller has resolved the pending list.
    std::unique_ptr<GameObject> build(const json& tree, std::unique_ptr<GameObject> object) {
        if (placement::isPlacement(tree)) return buildPlaced(tree, std::move(object));
        GameObject* raw = object.get();
        reportObjectProperties(tree, report);
        applyObjectProperties(raw, tree, true, true);

        for (const json* entry : componentEntries(tree, &report)) {
            const json& data = *entry;
            std::string type = data.value("type", std::string());
            auto component = ComponentRegistry::instance().create(type);
            if (!component) {
                log::error(log::message(
                    "Template", "Instantiate",
                    "Unknown component class \"" + type + "\" on \"" + raw->name() + "\"" + report));
                // An unknown class costs only its own component; the rest of the object and its
                // children are still built.
                continue;
            }
            std::string place = onObject(raw->name(), source);
            // The flag is written straight to the member because the component is not attached
            // yet. Without the key the class's own default stands.
            if (auto enabled = data.find("enabled"); enabled != data.end()) {
                if (enabled->is_boolean())
                    component->mEnabled = enabled->get<bool>();
                else
                    log::warning(log::message("Template", "Instantiate",
                                              "Property \"enabled\" of " + type +
                                                  " has the wrong type, so it keeps its default" + place));
            }
            ReadVisitor reader(data, type, pending, place);
            component->visitFields(reader);
            // Moving the pointer changes the owner but not the component's address, so the field
            // addresses queued by the reader stay valid.
            raw->attachComponent(std::move(component));
        }
        for (const json* childTree : childTrees(tree, &report)) {
            std::unique_ptr<GameObject> child(new GameObject(world, "GameObject"));
            child = build(*childTree, std::move(child));
            // The links are set directly, as the tree is still outside the scene. Children are
            // appended in template order, which keeps the numbers in index paths such as "#2/0" in
            // step with the objects.
            child->mParent = raw;
            raw->mChildren.push_back(std::move(child));
        }
        return object;
    }
};

GameObject* World::instantiateTree(const json& tree, GameObject* parent, std::string_view source) {
    return instantiateWithExterns(tree, parent, {}, source);
}

// Runs in a fixed order: checks, build, references, then entry into the scene. A refused tree
// returns null before any object is made. The returned pointer does not own the object.
GameObject* World::instantiateWithExterns(const json& tree, GameObject* parent,
                                          const std::vector<Ref<GameObject>>& externs,
                                          std::string_view source) {
    if (!tree.is_object()) {
        log::error(log::message("World", "Instantiate",
                                "A template must be a JSON object" + inTemplate(std::string(source))));
        return nullptr;
    }
    if (!nestedWithinLimit(tree)) {
        log::error(log::message(
            "World", "Instantiate",
            tooDeep(source.empty() ? "A template" : "The template \"" + std::string(source) + "\"") +
                "; nothing of it is built"));
        return nullptr;
    }
    if (!placement::check(tree, mResources)) return nullptr;
    TreeBuilder builder{*this, {}, std::string(source)};
    std::unique_ptr<GameObject> object(new GameObject(*this, "GameObject"));
    object = builder.build(tree, std::move(object));
    GameObject* raw = object.get();
    // This must come after the whole tree is built, so that paths can reach every part of it, and
    // before adopt(), so that the objects enter the scene with their references set.
    for (auto& reference : builder.pending)
        reference.assign(resolveReferenceOrWarn(reference.value, raw, externs, builder.source));
    adopt(std::move(object), parent);
    return raw;
}

namespace {
using KeepAsIs = std::function<bool(const Component&)>;

// The template's component entries whose classes exist and are not left alone, in order.
std::vector<const json*> knownComponents(const json& node, const KeepAsIs& keepAsIs) {
    // An instance of the class is created just to be asked about and then discarded, because
    // keepAsIs judges a component and not a class name. Entries of unknown classes drop out here,
    // as build() makes no component for them either.
    std::vector<const json*> entries;
    for (const json* entry : componentEntries(node)) {
        auto fresh = ComponentRegistry::instance().create(entry->value("type", std::string()));
        if (fresh && !(keepAsIs && keepAsIs(*fresh))) entries.push_back(entry);
    }
    return entries;
}

// The live counterpart of knownComponents(): the same filter applied to the object's own
// components, so that the two lists can be paired by position. The pointers are borrowed from the
// object.
std::vector<Component*> restorableComponents(const GameObject* object,
                                             const std::function<bool(const Component&)>& keepAsIs) {
    std::vector<Component*> components;
    for (const auto& component : object->components())
        if (!component->isDestroying() && !(keepAsIs && keepAsIs(*component)))
            components.push_back(component.get());
    return components;
}

// Compares class names and child counts position by position, so the same components in another
// order do not match. One difference anywhere below, or one object being destroyed, rejects the
// whole tree. Names and field values play no part.
bool shapeMatches(const GameObject* object, const json& node,
                  const std::function<bool(const Component&)>& keepAsIs) {
    if (object->isDestroying()) return false;
    auto entries = knownComponents(node, keepAsIs);
    auto components = restorableComponents(object, keepAsIs);
    if (entries.size() != components.size()) return false;
    for (size_t i = 0; i < entries.size(); ++i)
        if (components[i]->className() != (*entries[i])["type"].get<std::string>()) return false;
    auto children = childTrees(node);
    if (static_cast<size_t>(object->childCount()) != children.size()) return false;
    for (size_t i = 0; i < children.size(); ++i)
        if (!shapeMatches(object->child(static_cast<int>(i)), *children[i], keepAsIs)) return false;
    return true;
}
}  // namespace

void World::restoreNode(GameObject* object, const json& node, bool isRoot,
                        std::vector<std::function<void(GameObject*)>>& assigns, std::vector<json>& values,
                        const std::function<bool(const Component&)>& keepAsIs) {
    // The root keeps its present active flag, while the objects below it take theirs from the
    // template. Name, tag, layer and placement are reset for the root too.
    TreeBuilder::applyObjectProperties(object, node, false, !isRoot);
    auto entries = knownComponents(node, keepAsIs);
    auto components = restorableComponents(object, keepAsIs);
    // Entries and components are paired by index without a bounds check, which relies on
    // shapeMatches() having accepted the same tree with the same filter.
    for (size_t i = 0; i < entries.size(); ++i) {
        const json& entry = *entries[i];
        Component* component = components[i];
        std::string type = entry["type"].get<std::string>();
        // Class defaults first, so fields the template leaves out are fresh too; then the template.
        json defaults = json::object();
        // The defaults come from a new instance written out as JSON and read into the live
        // component. With a default speed of 5 and a live value of 9, a template without that
        // field gives 5; one that says 7 gives 5 first and then 7.
        if (auto fresh = ComponentRegistry::instance().create(type)) {
            std::vector<Ref<GameObject>> noExterns;
            WriteVisitor writer(defaults, nullptr, noExterns);
            fresh->visitFields(writer);
        }
        // Both readers share this list, so a reference's default is queued ahead of the template's
        // value. The order must be kept: the later assignment is the one that lasts.
        std::vector<ReadVisitor::PendingReference> pending;
        ReadVisitor resetter(defaults, type, pending);
        component->visitFields(resetter);
        ReadVisitor reader(entry, type, pending);
        component->visitFields(reader);
        // Each entry is split over two parallel lists, where the same index belongs together. The
        // reader's own entry type is local to this source file, so the member function's signature
        // cannot use it.
        for (auto& reference : pending) {
            values.push_back(std::move(reference.value));
            assigns.push_back(std::move(reference.assign));
        }
        // By now the plain fields hold their restored values, but the references are assigned only
        // at the end of restoreTree(), so code run by this call must not count on them.
        component->setEnabled(!entry.contains("enabled") || !entry["enabled"].is_boolean() ||
                              entry["enabled"].get<bool>());
    }
    auto children = childTrees(node);
    for (size_t i = 0; i < children.size(); ++i)
        restoreNode(object->child(static_cast<int>(i)), *children[i], false, assigns, values, keepAsIs);
}

// The checks come before the first change, so a false result means the object was left exactly as
// it was. On true the existing objects and components have been reset in place, and pointers to
// them remain valid.
bool World::restoreTree(GameObject* object, const json& tree,
                        const std::function<bool(const Component&)>& keepAsIs) {
    if (!object || !tree.is_object()) return false;
    if (!nestedWithinLimit(tree)) {
        log::error(
            log::message("World", "RestoreTree",
                         tooDeep("The template of \"" + object->name() + "\"") + "; it is not restored"));
        return false;
    }
    if (!shapeMatches(object, tree, keepAsIs)) return false;
    std::vector<std::function<void(GameObject*)>> assigns;
    std::vector<json> values;
    restoreNode(object, tree, true, assigns, values, keepAsIs);
    // Runs in queue order once the whole tree is restored. No extern table is passed, so an extern
    // value becomes null, and a path that finds nothing becomes null without a warning.
    for (size_t i = 0; i < assigns.size(); ++i)
        assigns[i](resolveReference(values[i], object, {}));
    return true;
}

GameObject* World::instantiate(std::string_view resourcePath, GameObject* parent) {
    auto tree = mResources.loadJson(resourcePath);
    if (!tree) return nullptr;
    // The resource path is passed on as the source, so that warnings about the tree can name the
    // template.
    return instantiateTree(*tree, parent, resourcePath);
}

namespace {
// The root stays the same through the recursion, so a reference deep in the tree is still written
// as a path from the top. Components being destroyed are left out, but no child is skipped, since
// that would shift the numbers in index paths.
json serializeTree(const GameObject* object, const GameObject* root, std::vector<Ref<GameObject>>& externs) {
    json tree;
    tree["name"] = object->name();
    tree["active"] = object->activeSelf();
    tree["tag"] = object->tag();
    tree["layer"] = object->layer();
    if (object->hasRect()) {
        const RectLayout& layout = object->rectLayout();
        tree["rect"] = {{"anchorMin", toJson(layout.anchorMin)},
                        {"anchorMax", toJson(layout.anchorMax)},
                        {"pivot", toJson(layout.pivot)},
                        {"anchoredPosition", toJson(layout.anchoredPosition)},
                        {"sizeDelta", toJson(layout.sizeDelta)}};
        // The anchored x and y repeat what "rect" holds; z has no place in the rectangle and is
        // stored only here.
        tree["position"] =
            json::array({layout.anchoredPosition.x, layout.anchoredPosition.y, object->localPosition().z});
    } else {
        tree["position"] = toJson(object->localPosition());
    }
    tree["rotation"] = toJson(object->localEulerAngles());
    tree["scale"] = toJson(object->localScale());
    json components = json::array();
    for (auto& component : object->components()) {
        if (component->isDestroying()) continue;
        std::string type = component->className();
        if (type.empty()) continue;  // unregistered classes cannot be rebuilt by name
        json data;
        data["type"] = type;
        data["enabled"] = component->enabled();
        WriteVisitor writer(data, root, externs);
        component->visitFields(writer);
        components.push_back(std::move(data));
    }
    tree["components"] = std::move(components);
    json children = json::array();
    for (int i = 0; i < object->childCount(); ++i)
        children.push_back(serializeTree(object->child(i), root, externs));
    tree["children"] = std::move(children);
    return tree;
}
}  // namespace

json World::serialize(const GameObject* object) const {
    std::vector<Ref<GameObject>> externs;
    // The extern table is dropped on return, so a reference to an object outside the tree stays in
    // the JSON as a bare number and becomes null when the tree is instantiated from it.
    return serializeTree(object, object, externs);
}

GameObject* World::clone(const GameObject* source, GameObject* parent) {
    if (!source) return nullptr;
    // The table has to live until the copy is built. A reference to the source's own first child
    // is written as "#0" and lands on the copy's first child; one to an object outside is written
    // as extern 0 and still means that same object.
    std::vector<Ref<GameObject>> externs;
    json tree = serializeTree(source, source, externs);
    return instantiateWithExterns(tree, parent, externs);
}

}  // namespace platform
