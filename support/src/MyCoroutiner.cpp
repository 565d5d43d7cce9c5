/*
 * Runs coroutines on a root object that is created on demand and kept across scene loads. A
 * routine may be started under a key, and the runner's dictionary then maps that key to its
 * sequence id for Stop and IsRunning. Each method gets the runner through Runner, and without a
 * world does nothing or returns 0 or false.
 */
#include "support/MyCoroutiner.h"

#include "platform/World.h"

using platform::GameObject;
using platform::SequenceId;
using platform::World;

MyCoroutinerRunner* MyCoroutiner::Runner() {
    World* world = World::current();
    if (!world) return nullptr;
    GameObject* host = world->findRoot(kHostName);
    if (!host) {
        host = world->createObject(kHostName);
        host->setDontDestroyOnLoad(true);
    }
    if (auto* runner = host->getComponent<MyCoroutinerRunner>()) return runner;
    return host->addComponent<MyCoroutinerRunner>();
}

SequenceId MyCoroutiner::Start(platform::Routine routine) {
    MyCoroutinerRunner* runner = Runner();
    return runner ? runner->startCoroutine(std::move(routine)) : 0;
}

SequenceId MyCoroutiner::Start(std::string key, platform::Routine routine) {
    MyCoroutinerRunner* runner = Runner();
    if (!runner) return 0;
    auto& keyed = runner->mDictionaryRoutine;
    // Starting under a key that is in use replaces the earlier routine instead of running both.
    if (auto it = keyed.find(key); it != keyed.end()) {
        runner->stopCoroutine(it->second);  // harmless when it has finished
        keyed.erase(it);
    }
    SequenceId id = runner->startCoroutine(std::move(routine), key);
    // Only a started routine is recorded, as 0 means there is none to stop later.
    if (id != 0) keyed[std::move(key)] = id;
    return id;
}

void MyCoroutiner::Stop(std::string_view key) {
    MyCoroutinerRunner* runner = Runner();
    if (!runner) return;
    auto& keyed = runner->mDictionaryRoutine;
    if (auto it = keyed.find(key); it != keyed.end()) {
        runner->stopCoroutine(it->second);
        keyed.erase(it);
    }
}

void MyCoroutiner::StopAll() {
    if (MyCoroutinerRunner* runner = Runner()) runner->stopAllCoroutines();
}

bool MyCoroutiner::IsRunning(std::string_view key) {
    MyCoroutinerRunner* runner = Runner();
    if (!runner) return false;
    auto it = runner->mDictionaryRoutine.find(key);
    // An entry can outlast its routine, so finding the key is not enough.
    return it != runner->mDictionaryRoutine.end() && runner->isCoroutineRunning(it->second);
}
