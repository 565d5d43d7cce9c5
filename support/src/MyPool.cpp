/*
 * Hands out clones of one JSON object tree and takes them back for reuse. Objects are tracked in a
 * free or an occupied list, with a matching holder as parent. Use prefers a free object that can
 * be reset to the template and otherwise calls Create, while Return moves an object back. Objects
 * can be destroyed from outside, so the lists are pruned before they are counted or reused.
 */
#include "support/MyPool.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"
#include "support/MyExtension.h"
#include "support/MyPooledObject.h"
#include "support/SupportComponents.h"

using platform::GameObject;
using platform::Ref;

namespace {
bool contains(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<GameObject>& entry) { return entry.get() == object; });
}
void remove(std::vector<Ref<GameObject>>& list, const GameObject* object) {
    std::erase_if(list, [&](const Ref<GameObject>& entry) { return entry.get() == object; });
}
void addOnce(std::vector<Ref<GameObject>>& list, GameObject* object) {
    if (!contains(list, object)) list.emplace_back(object);
}
// Works down the tree, notifying an object's own components before those of its children.
void notifyReuse(GameObject* object) {
    for (const auto& component : object->components())
        if (auto* poolable = dynamic_cast<MyPoolable*>(component.get())) poolable->OnPoolReuse();
    for (GameObject* child : object->children())
        notifyReuse(child);
}
}  // namespace

MyPool::MyPool(std::string path, GameObject* rootFree, GameObject* rootOccupied)
    : mPath(std::move(path)), mFree(rootFree), mOccupied(rootOccupied) {
    registerSupportComponents();
    size_t slash = mPath.rfind('/');
    mObjectName = slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

// Objects that are still being destroyed are dropped along with dead ones, since they can no
// longer be handed out.
void MyPool::prune() {
    auto gone = [](const Ref<GameObject>& entry) { return !entry || entry->isDestroying(); };
    std::erase_if(mListFreeObject, gone);
    std::erase_if(mListOccupiedObject, gone);
}

size_t MyPool::FreeCount() {
    prune();
    return mListFreeObject.size();
}

size_t MyPool::OccupiedCount() {
    prune();
    return mListOccupiedObject.size();
}

bool MyPool::IsFree(const GameObject* object) const {
    return object && contains(mListFreeObject, object);
}

bool MyPool::IsOccupied(const GameObject* object) const {
    return object && contains(mListOccupiedObject, object);
}

// The object comes back inactive and under the occupied holder, so the caller has to activate it.
// The index stays put after an erase because the next entry has moved into its place.
GameObject* MyPool::Use() {
    prune();
    for (size_t i = 0; i < mListFreeObject.size();) {
        GameObject* object = mListFreeObject[i].get();
        if (object->activeInHierarchy()) {  // re-activated by someone since it came back: not free now
            ++i;
            continue;
        }
        mListFreeObject.erase(mListFreeObject.begin() + static_cast<long>(i));
        object->setParent(mOccupied.get(), false);
        object->setActive(false);
        if (!makeFresh(object)) {
            // Its objects or components were changed for good; a new clone takes its place.
            object->world().destroy(object);
            continue;
        }
        addOnce(mListOccupiedObject, object);
        return object;
    }
    return Create();
}

GameObject* MyPool::Create() {
    if (!HoldersAlive()) return nullptr;
    platform::World& world = mOccupied->world();
    // The template is read on first use and kept. A failed read is not remembered, so the next
    // call tries again.
    if (!mTemplate) {
        if (world.resources().exists(mPath, platform::Resources::textExtensions()))
            mTemplate = world.resources().loadJson(mPath);
        if (!mTemplate) {
            platform::log::error(
                platform::log::message("MyPool", "Create", "Could not find file \"" + mPath + "\""));
            return nullptr;
        }
    }
    GameObject* object = world.instantiateTree(*mTemplate, mOccupied.get(), mPath);
    if (!object) return nullptr;
    object->setActive(false);
    object->setName(mObjectName);
    markAsPooled(object);
    mListOccupiedObject.emplace_back(object);
    return object;
}

// Returning an object twice still leaves one entry in the free list.
void MyPool::Return(GameObject* object) {
    if (!object || object->isDestroying() || !HoldersAlive()) return;
    object->setParent(mFree.get(), false);
    object->setActive(false);
    addOnce(mListFreeObject, object);
    remove(mListOccupiedObject, object);
}

bool MyPool::makeFresh(GameObject* object) {
    if (!mTemplate) return true;  // nothing was ever cloned here, so nothing can be stale
    // Built once from the template, and not before an object is first reused.
    if (!mFreshState) mFreshState = std::make_unique<MyPoolTemplate>(*mTemplate);
    if (!mFreshState->Restore(object)) return false;
    object->setName(mObjectName);
    markAsPooled(object);
    // The callbacks come last so that components see the restored tree, name and marker.
    notifyReuse(object);
    return true;
}

void MyPool::markAsPooled(GameObject* object) {
    MyExtension::GetOrAddComponent<MyPooledObject>(object)->SetPool(mPath);
}
