/*
 * Keeps one MyPool per path and routes objects to it. Use finds or builds the pool for a path,
 * with holder objects named Free and Occupied beneath a child named after the path. Return needs
 * no path, because it reads it from the MyPooledObject marker that the pool put on the object.
 */
#include "support/MyPoolManager.h"

#include "platform/World.h"
#include "support/MyPooledObject.h"
#include "support/SupportComponents.h"

using platform::GameObject;

namespace {
GameObject* findOrCreateChild(GameObject* parent, const std::string& name) {
    if (GameObject* found = parent->findChild(name)) return found;
    return parent->world().createObject(name, parent);
}
}  // namespace

MyPoolManager* MyPoolManager::Instance() {
    registerSupportComponents();
    return FindOrCreate(false);
}

MyPool& MyPoolManager::poolFor(const std::string& path) {
    auto it = mDictPooler.find(path);
    if (it != mDictPooler.end() && it->second->HoldersAlive()) return *it->second;
    // First use of the path, or its holders were destroyed with everything in them.
    GameObject* holder = findOrCreateChild(gameObject(), path);
    auto pool = std::make_unique<MyPool>(path, findOrCreateChild(holder, "Free"),
                                         findOrCreateChild(holder, "Occupied"));
    MyPool& created = *pool;
    // The map owns the pool, so replacing an entry destroys the old pool and ends the life of
    // pointers obtained from GetPool.
    mDictPooler[path] = std::move(pool);
    return created;
}

GameObject* MyPoolManager::Use(const std::string& path, bool isForceCreate) {
    MyPool& pool = poolFor(path);
    return isForceCreate ? pool.Create() : pool.Use();
}

void MyPoolManager::Return(GameObject* object) {
    if (!object) return;
    auto* marker = object->getComponent<MyPooledObject>();
    // Objects without a marker did not come from a pool and are left alone.
    if (!marker) return;
    auto it = mDictPooler.find(marker->Pool());
    if (it != mDictPooler.end()) it->second->Return(object);
}

MyPool* MyPoolManager::GetPool(std::string_view path) const {
    auto it = mDictPooler.find(path);
    return it == mDictPooler.end() ? nullptr : it->second.get();
}
