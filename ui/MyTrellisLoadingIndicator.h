#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MyTrellisCallback.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

class MyTrellisButton;
namespace platform {
class Text;
}

// What the loading indicator shows; the names of the members are the names of its child panels.
enum class ELoadingType { None = 0, Simple = 1, Tips = 2 };
const char* ELoadingTypeName(ELoadingType type);

// The blocking busy display over everything: a spinner that counts overlapping requests (each caller
// releases its own number; the last release hides it), or a tips panel with a title, a description with
// running dots and a cancel button. Delayed hides and time-outs run as keyed sequences; every show and
// every hide ends the pending delayed hide, so an old time-out never hides a newer show.
class MyTrellisLoadingIndicator {
  public:
    static constexpr const char* PREFAB_NAME = "LoadingIndicator";
    static constexpr const char* kClassName = "MyTrellisLoadingIndicator";
    // The dots change this often while the tips panel is up.
    static constexpr float kDotsStep = 0.2f;

    MyTrellisLoadingIndicator() = default;
    ~MyTrellisLoadingIndicator();
    MyTrellisLoadingIndicator(const MyTrellisLoadingIndicator&) = delete;
    MyTrellisLoadingIndicator& operator=(const MyTrellisLoadingIndicator&) = delete;

    void Initialize(platform::GameObject* object);
    platform::GameObject* Object() const { return mGameObject.get(); }
    ELoadingType LoadingType() const { return mLoadingType; }
    const std::vector<int>& ListSimpleID() const { return mListSimpleID; }
    // Its object exists and is on.
    bool IsActive() const;

    // Hands out a request number (-1 without an object). With a time-out the request lapses by itself
    // and the callback runs.
    int ShowSimple(float timeOut = -1, MyTrellisCallback timeOutCallback = {});
    // Releases one request; a release sooner than minLiveTime after the show waits out the rest.
    void HideSimple(int loadingID, float minLiveTime = 0);
    void ShowTips(const std::string& tips, const std::string& description, bool isThreeDots,
                  float timeOut = -1, MyTrellisCallback timeOutCallback = {},
                  MyTrellisCallback cancelCallback = {});
    // Hides whatever is shown, after minLiveTime from the show at the earliest.
    void Hide(float minLiveTime = 0);

    // "LoadingIndicator" stretched over its parent with an inactive panel per type.
    static platform::GameObject* CreateTemplate();

  private:
    void ShowStep();
    void HideStep();
    void StopPendingHides();
    void OnClickCancel();
    // Seconds the indicator has been up (0 when it is not).
    float ShownFor() const;
    std::string Key(const std::string& suffix) const { return kClassName + suffix; }

    platform::Routine HideSimpleAfter(std::weak_ptr<int> alive, int loadingID, float seconds,
                                      MyTrellisCallback callback);
    platform::Routine HideTipsAfter(std::weak_ptr<int> alive, float seconds, MyTrellisCallback callback);
    platform::Routine HideAfter(std::weak_ptr<int> alive, float seconds);
    platform::Routine RunDots(std::weak_ptr<int> alive);

    platform::Ref<platform::GameObject> mGameObject;
    platform::Ref<platform::Text> mTips;         // the tips panel's title
    platform::Ref<platform::Text> mDescription;  // the line under it, with the running dots
    platform::Ref<MyTrellisButton> mButtonCancel;
    ELoadingType mLoadingType = ELoadingType::None;
    std::vector<int> mListSimpleID;  // open simple requests
    int mCountSimple = 0;            // last request number handed out
    double mStartingTime = -1;       // app clock at the show; -1 while hidden
    MyTrellisCallback mActionCancel;
    std::string mDescriptionText;  // what the dots are appended to
    std::shared_ptr<int> mLifeToken = std::make_shared<int>(0);
};
