#pragma once

#include "platform/Event.h"
#include "platform/Object.h"

// Where the seats read the match target (the points that end a match) and hear that it changed. The
// player profile is the real source once it is installed; until then the stored value is read.
class MatchTargetSource : public platform::Object {
  public:
    virtual int MatchPoint() const = 0;
    // Told the new target after every change.
    platform::Event<int> OnChangeMatchPoint;

    // The installed source while it lives, else the stored one.
    static MatchTargetSource& Instance();
    // nullptr goes back to the stored one. The source is held weakly: it may die first.
    static void Install(MatchTargetSource* source);
};

// The match target kept in the preference store under "MatchPoint" (100 when nothing is stored, or
// when the world has no store).
class StoredMatchTarget : public MatchTargetSource {
  public:
    static constexpr const char* kKey = "MatchPoint";
    static constexpr int kDefaultMatchPoint = 100;

    int MatchPoint() const override;
    // Stores the target (when there is a store) and tells every subscriber.
    void setMatchPoint(int matchPoint);
};
