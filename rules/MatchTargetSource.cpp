/*
 * Chooses between an installed match target and a stored fallback; the choice is made afresh at
 * each Instance call, so a reference should not be kept across an Install.
 */
#include "MatchTargetSource.h"

#include "platform/Preferences.h"
#include "platform/World.h"

namespace {
// A function-local static, so it exists at first use whatever the start-up order.
platform::Ref<MatchTargetSource>& installed() {
    static platform::Ref<MatchTargetSource> source;
    return source;
}

platform::Preferences* store() {
    platform::World* world = platform::World::current();
    return world ? world->preferences() : nullptr;
}
}  // namespace

MatchTargetSource& MatchTargetSource::Instance() {
    static StoredMatchTarget stored;
    if (MatchTargetSource* source = installed().get()) return *source;
    return stored;
}

void MatchTargetSource::Install(MatchTargetSource* source) {
    installed() = source;
}

int StoredMatchTarget::MatchPoint() const {
    platform::Preferences* preferences = store();
    return preferences ? preferences->getInt(kKey, kDefaultMatchPoint) : kDefaultMatchPoint;
}

// Without a store the new value is announced but not kept, so MatchPoint still gives 100.
void StoredMatchTarget::setMatchPoint(int matchPoint) {
    if (platform::Preferences* preferences = store()) preferences->setInt(kKey, matchPoint);
    OnChangeMatchPoint(matchPoint);
}
