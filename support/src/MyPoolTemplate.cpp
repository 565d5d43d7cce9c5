#include "support/MyPoolTemplate.h"

#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "support/MyPooledObject.h"

using nlohmann::json;
using platform::Color;
using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using platform::Vec3;

namespace {

// Resolves a reference as templates write it: "" or "#" for the root, "#i/j" by child indices,
// otherwise a path of names below the root.
GameObject* resolve(const json& value, GameObject* root) {
    if (!root || !value.is_string()) return nullptr;
    const std::string path = value.get<std::string>();
    if (path.empty() || path == "." || path == "#") return root;
    if (path.front() != '#') return root->find(path);
    GameObject* at = root;
    size_t start = 1;
    while (at && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->child(std::atoi(part.c_str()));
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

// Reads numbers into the first `count` slots; slots the array leaves out keep their value.
bool readNumbers(const json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() < 2) return false;
    for (size_t i = 0; i < count && i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// Sets fields from one component entry. Without a root, references are left alone (a component
// outside any object has nothing to point at). Values of the wrong kind are skipped, as when cloning.
class EntryReader final : public platform::FieldVisitor {
  public:
    EntryReader(const json& entry, GameObject* root) : mEntry(entry), mRoot(root) {}

    void field(const char* name, bool& value) override { read(name, value, &json::is_boolean); }
    void field(const char* name, int& value) override { read(name, value, &json::is_number); }
    void field(const char* name, float& value) override { read(name, value, &json::is_number); }
    void field(const char* name, double& value) override { read(name, value, &json::is_number); }
    void field(const char* name, std::string& value) override { read(name, value, &json::is_string); }
    void field(const char* name, Vec2& value) override {
        if (const json* found = lookup(name)) {
            float numbers[2] = {value.x, value.y};
            if (readNumbers(*found, numbers, 2)) value = {numbers[0], numbers[1]};
        }
    }
    void field(const char* name, Vec3& value) override {
        if (const json* found = lookup(name)) {
            float numbers[3] = {value.x, value.y, value.z};
            if (readNumbers(*found, numbers, 3)) value = {numbers[0], numbers[1], numbers[2]};
        }
    }
    void field(const char* name, Color& value) override {
        const json* found = lookup(name);
        if (!found) return;
        if (found->is_string()) {
            platform::parseHtmlColor(found->get<std::string>(), value);
            return;
        }
        float numbers[4] = {value.r, value.g, value.b, value.a};
        if (found->size() >= 3 && readNumbers(*found, numbers, 4))
            value = {numbers[0], numbers[1], numbers[2], numbers[3]};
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
        if (const json* found = lookup(name); found && mRoot) value = resolve(*found, mRoot);
    }
    void field(const char* name, std::vector<Ref<GameObject>>& value) override {
        const json* found = lookup(name);
        if (!found || !mRoot || !found->is_array()) return;
        value.clear();
        for (const json& item : *found)
            value.emplace_back(resolve(item, mRoot));
    }

  protected:
    void referenceField(const char* name, Ref<GameObject>&,
                        std::function<void(GameObject*)> assign) override {
        if (const json* found = lookup(name); found && mRoot) assign(resolve(*found, mRoot));
    }

  private:
    const json* lookup(const char* name) const {
        auto it = mEntry.find(name);
        return it == mEntry.end() ? nullptr : &*it;
    }
    template <class T>
    void read(const char* name, T& value, bool (json::*check)() const noexcept) {
        if (const json* found = lookup(name); found && ((*found).*check)()) value = found->get<T>();
    }
    template <class T>
    void readList(const char* name, std::vector<T>& value, bool (json::*check)() const noexcept) {
        const json* found = lookup(name);
        if (!found || !found->is_array()) return;
        std::vector<T> result;
        for (const json& item : *found) {
            if (!(item.*check)()) return;
            result.push_back(item.get<T>());
        }
        value = std::move(result);
    }

    const json& mEntry;
    GameObject* mRoot;
};

// Writes a fresh component's fields out; references take the template's text, or none.
class EntryWriter final : public platform::FieldVisitor {
  public:
    EntryWriter(json& out, const json& templateEntry) : mOut(out), mTemplate(templateEntry) {}

    void field(const char* name, bool& value) override { mOut[name] = value; }
    void field(const char* name, int& value) override { mOut[name] = value; }
    void field(const char* name, float& value) override { mOut[name] = value; }
    void field(const char* name, double& value) override { mOut[name] = value; }
    void field(const char* name, std::string& value) override { mOut[name] = value; }
    void field(const char* name, Vec2& value) override { mOut[name] = json::array({value.x, value.y}); }
    void field(const char* name, Vec3& value) override {
        mOut[name] = json::array({value.x, value.y, value.z});
    }
    void field(const char* name, Color& value) override {
        mOut[name] = json::array({value.r, value.g, value.b, value.a});
    }
    void field(const char* name, std::vector<int>& value) override { mOut[name] = value; }
    void field(const char* name, std::vector<float>& value) override { mOut[name] = value; }
    void field(const char* name, std::vector<std::string>& value) override { mOut[name] = value; }
    void field(const char* name, Ref<GameObject>&) override { copyReference(name); }
    void field(const char* name, std::vector<Ref<GameObject>>&) override {
        auto it = mTemplate.find(name);
        mOut[name] = it != mTemplate.end() && it->is_array() ? *it : json::array();
    }

  protected:
    void referenceField(const char* name, Ref<GameObject>&, std::function<void(GameObject*)>) override {
        copyReference(name);
    }

  private:
    void copyReference(const char* name) {
        auto it = mTemplate.find(name);
        mOut[name] = it != mTemplate.end() ? *it : json(nullptr);
    }

    json& mOut;
    const json& mTemplate;
};

// A member of the wanted kind, else the default (templates are data: a wrong kind must not throw).
bool boolOr(const json& node, const char* key, bool fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string stringOr(const json& node, const char* key, const std::string& fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool isMarker(const Component* component) {
    return dynamic_cast<const MyPooledObject*>(component) != nullptr;
}

// The registered component entries of a template object, the pool marker left out (the pool keeps
// that one itself).
std::vector<const json*> componentEntries(const json& node) {
    std::vector<const json*> entries;
    auto it = node.find("components");
    if (it == node.end() || !it->is_array()) return entries;
    for (const json& entry : *it) {
        std::string type = stringOr(entry, "type", "");
        if (type != "MyPooledObject" && platform::ComponentRegistry::instance().contains(type))
            entries.push_back(&entry);
    }
    return entries;
}

std::vector<Component*> liveComponents(const GameObject* object) {
    std::vector<Component*> components;
    for (const auto& component : object->components())
        if (!isMarker(component.get())) components.push_back(component.get());
    return components;
}

const json& childrenOf(const json& node) {
    static const json kNone = json::array();
    auto it = node.find("children");
    return it != node.end() && it->is_array() ? *it : kNone;
}

json completeNode(const json& node) {
    json complete = node;
    if (auto it = complete.find("components"); it != complete.end() && it->is_array()) {
        for (json& entry : *it) {
            auto fresh = platform::ComponentRegistry::instance().create(stringOr(entry, "type", ""));
            if (!fresh) continue;
            EntryReader reader(entry, nullptr);
            fresh->visitFields(reader);
            json fields = json::object();
            EntryWriter writer(fields, entry);
            fresh->visitFields(writer);
            fields["type"] = entry["type"];
            fields["enabled"] = boolOr(entry, "enabled", true);
            entry = std::move(fields);
        }
    }
    if (auto it = complete.find("children"); it != complete.end() && it->is_array())
        for (json& child : *it)
            child = completeNode(child);
    return complete;
}

bool sameShape(const GameObject* object, const json& node) {
    if (object->isDestroying()) return false;
    auto entries = componentEntries(node);
    auto components = liveComponents(object);
    if (entries.size() != components.size()) return false;
    for (size_t i = 0; i < entries.size(); ++i)
        if (components[i]->isDestroying() || components[i]->className() != stringOr(*entries[i], "type", ""))
            return false;
    const json& children = childrenOf(node);
    if (static_cast<size_t>(object->childCount()) != children.size()) return false;
    for (size_t i = 0; i < children.size(); ++i)
        if (!sameShape(object->child(static_cast<int>(i)), children[i])) return false;
    return true;
}

Vec3 vectorOf(const json& node, const char* key, Vec3 fallback) {
    float numbers[3] = {fallback.x, fallback.y, fallback.z};
    auto it = node.find(key);
    if (it != node.end() && readNumbers(*it, numbers, 3)) return {numbers[0], numbers[1], numbers[2]};
    return fallback;
}

// Names, flags and placement first, for the whole tree, so references by name resolve afterwards.
void restoreObjects(GameObject* object, const json& node, bool isRoot) {
    object->setName(stringOr(node, "name", "GameObject"));
    object->setTag(stringOr(node, "tag", "Untagged"));
    object->setLayer(stringOr(node, "layer", "Default"));
    if (!isRoot) object->setActive(boolOr(node, "active", true));
    object->setLocalPosition(vectorOf(node, "position", {}));
    object->setLocalEulerAngles(vectorOf(node, "rotation", {}));
    object->setLocalScale(vectorOf(node, "scale", Vec3::one()));
    const json& children = childrenOf(node);
    for (size_t i = 0; i < children.size(); ++i)
        restoreObjects(object->child(static_cast<int>(i)), children[i], false);
}

void restoreFields(GameObject* object, const json& node, GameObject* root) {
    auto entries = componentEntries(node);
    auto components = liveComponents(object);
    for (size_t i = 0; i < entries.size(); ++i) {
        components[i]->setEnabled(boolOr(*entries[i], "enabled", true));
        EntryReader reader(*entries[i], root);
        components[i]->visitFields(reader);
    }
    const json& children = childrenOf(node);
    for (size_t i = 0; i < children.size(); ++i)
        restoreFields(object->child(static_cast<int>(i)), children[i], root);
}

}  // namespace

MyPoolTemplate::MyPoolTemplate(const json& tree) : mPristine(completeNode(tree)) {}

bool MyPoolTemplate::Restore(GameObject* object) const {
    if (!object || !sameShape(object, mPristine)) return false;
    restoreObjects(object, mPristine, true);
    restoreFields(object, mPristine, object);
    return true;
}
