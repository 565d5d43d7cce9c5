/*
 * Shows one of two loading panels, Simple or Tips, and hides it on request, after a timeout or
 * through the cancel button. Simple shows are tracked by ID and the panel goes with the last of
 * them, while a newer Tips show replaces the texts and callbacks of the one before. Both pass
 * through ShowStep and HideStep, which keep the start time, the pending routines and the popup
 * overlay in step. Delays run as keyed routines that check a weak life token after each wait,
 * before they touch a member.
 */
#include "MyTrellisLoadingIndicator.h"

#include <algorithm>

#include "MyTrellisButton.h"
#include "MyTrellisManager.h"
#include "TrellisBuiltTemplate.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "support/MyCoroutiner.h"

using platform::GameObject;

namespace {

double now() {
    platform::World* world = platform::World::current();
    return world ? world->time().time : 0.0;
}

void replacePopupOverlay() {
    if (MyTrellisManager* manager = MyTrellisManager::FindInstance()) manager->UpdatePopupOverlay();
}

}  // namespace

// The names double as the names of the child panels: ShowStep activates the child whose name
// matches, and CreateTemplate builds the panels under the same names.
const char* ELoadingTypeName(ELoadingType type) {
    switch (type) {
        case ELoadingType::None:
            return "None";
        case ELoadingType::Simple:
            return "Simple";
        case ELoadingType::Tips:
            return "Tips";
    }
    return "";
}

MyTrellisLoadingIndicator::~MyTrellisLoadingIndicator() {
    // The click handler captures this, so it must not stay on a button that outlives the
    // indicator.
    if (mButtonCancel) mButtonCancel->OnEventPointerClick().clear();
}

void MyTrellisLoadingIndicator::Initialize(GameObject* object) {
    mGameObject = object;
    if (!object) return;
    // Only the Tips panel has parts to bind. Each part is optional, and the other methods check
    // for it before use.
    GameObject* tips = object->findChild(ELoadingTypeName(ELoadingType::Tips));
    if (!tips) return;
    if (GameObject* description = tips->findChild("Description"))
        mDescription = description->getComponent<platform::Text>();
    if (GameObject* title = tips->findChild("Tips")) mTips = title->getComponent<platform::Text>();
    if (GameObject* cancel = tips->findChild("ButtonCancel"))
        mButtonCancel = cancel->getComponent<MyTrellisButton>();
    if (mButtonCancel) {
        // Without this a second Initialize on the same button would make one click cancel twice.
        mButtonCancel->OnEventPointerClick().clear();
        mButtonCancel->OnEventPointerClick().add([this](platform::PointerEventData&) { OnClickCancel(); });
    }
}

bool MyTrellisLoadingIndicator::IsActive() const {
    return mGameObject && mGameObject->activeSelf();
}

float MyTrellisLoadingIndicator::ShownFor() const {
    // A negative start time means that nothing is shown, which counts as 0 seconds.
    return mStartingTime < 0 ? 0.0f : static_cast<float>(now() - mStartingTime);
}

void MyTrellisLoadingIndicator::StopPendingHides() {
    // Only the hides of the whole indicator are stopped here; a "_HideSimple" routine belongs to
    // one ID and keeps running.
    MyCoroutiner::Stop(Key("_Hide"));
    MyCoroutiner::Stop(Key("_HideTips"));
}

void MyTrellisLoadingIndicator::ShowStep() {
    // A hide still waiting from an earlier show would otherwise close the panel that is about to
    // appear.
    StopPendingHides();
    // Set by the first show only, so minimum live times count from when the indicator appeared and
    // not from the latest call.
    if (mStartingTime < 0) mStartingTime = now();
    const std::string shown = ELoadingTypeName(mLoadingType);
    for (GameObject* panel : mGameObject->children())
        panel->setActive(panel->name() == shown);
    mGameObject->setAsLastSibling();
    mGameObject->setActive(true);
    // Comes after the activation, so the overlay is updated against the new state.
    replacePopupOverlay();
}

void MyTrellisLoadingIndicator::HideStep() {
    if (!mGameObject) return;
    StopPendingHides();
    MyCoroutiner::Stop(Key("_Dots"));
    mStartingTime = -1;
    mListSimpleID.clear();
    mGameObject->setActive(false);
    replacePopupOverlay();
}

int MyTrellisLoadingIndicator::ShowSimple(float timeOut, MyTrellisCallback timeOutCallback) {
    // Coming from Tips, leftover IDs are dropped and the dots stop; a further Simple show keeps
    // the IDs already listed.
    if (mLoadingType != ELoadingType::Simple) {
        mListSimpleID.clear();
        MyCoroutiner::Stop(Key("_Dots"));
    }
    mLoadingType = ELoadingType::Simple;
    if (!mGameObject) return -1;
    const int loadingID = ++mCountSimple;
    mListSimpleID.push_back(loadingID);
    ShowStep();
    // Each ID has a timer under its own key, so one show's timeout does not replace another's.
    // Zero or less means no timeout.
    if (timeOut > 0)
        MyCoroutiner::Start(Key("_HideSimple" + std::to_string(loadingID)),
                            HideSimpleAfter(mLifeToken, loadingID, timeOut, std::move(timeOutCallback)));
    return loadingID;
}

void MyTrellisLoadingIndicator::HideSimple(int loadingID, float minLiveTime) {
    if (!mGameObject) return;
    auto listed = std::find(mListSimpleID.begin(), mListSimpleID.end(), loadingID);
    // An ID that was already hidden or has timed out is ignored, so a late call does no harm to
    // other shows.
    if (listed == mListSimpleID.end()) return;
    const std::string key = Key("_HideSimple" + std::to_string(loadingID));
    // Stops the ID's timeout too, so its callback does not run once the caller has hidden it.
    MyCoroutiner::Stop(key);
    // Shown for 0.3 seconds with a minimum of 1, the ID stays listed and a routine removes it
    // after the remaining 0.7.
    if (minLiveTime > 0 && ShownFor() < minLiveTime) {
        MyCoroutiner::Start(key, HideSimpleAfter(mLifeToken, loadingID, minLiveTime - ShownFor(), {}));
        return;
    }
    mListSimpleID.erase(listed);
    // With IDs 1 and 2 listed, hiding 1 leaves the panel up until 2 goes as well.
    if (mListSimpleID.empty()) HideStep();
}

void MyTrellisLoadingIndicator::ShowTips(const std::string& tips, const std::string& description,
                                         bool isThreeDots, float timeOut, MyTrellisCallback timeOutCallback,
                                         MyTrellisCallback cancelCallback) {
    // Timers of the dropped Simple IDs later find their ID unlisted and end without calling back.
    if (mLoadingType != ELoadingType::Tips) mListSimpleID.clear();
    mLoadingType = ELoadingType::Tips;
    if (!mGameObject) return;
    if (mTips) mTips->text = tips;
    if (mDescription) mDescription->text = description;
    // Kept without dots, so RunDots appends to the plain text each time and not to its own output.
    mDescriptionText = description;
    mActionCancel = std::move(cancelCallback);
    ShowStep();
    // One cycle at a time, reading the newest description.
    if (isThreeDots && mDescription)
        MyCoroutiner::Start(Key("_Dots"), RunDots(mLifeToken));
    else
        MyCoroutiner::Stop(Key("_Dots"));
    if (timeOut > 0)
        MyCoroutiner::Start(Key("_HideTips"), HideTipsAfter(mLifeToken, timeOut, std::move(timeOutCallback)));
}

void MyTrellisLoadingIndicator::Hide(float minLiveTime) {
    if (!mGameObject) return;
    // With nothing shown there is no time to wait for, so the call goes straight to HideStep.
    if (minLiveTime > 0 && mStartingTime >= 0 && ShownFor() < minLiveTime) {
        MyCoroutiner::Start(Key("_Hide"), HideAfter(mLifeToken, minLiveTime - ShownFor()));
        return;
    }
    HideStep();
}

void MyTrellisLoadingIndicator::OnClickCancel() {
    // Taken out, and the indicator hidden, before the callback runs: a callback that shows the
    // indicator again is then not undone by this hide, nor is its new cancel callback lost.
    MyTrellisCallback cancel = std::move(mActionCancel);
    mActionCancel = {};
    Hide(0);
    cancel();
}

platform::Routine MyTrellisLoadingIndicator::HideSimpleAfter(std::weak_ptr<int> alive, int loadingID,
                                                             float seconds, MyTrellisCallback callback) {
    co_await platform::WaitForSeconds{seconds};
    // The token is tested first, because the members may be read only while the indicator still
    // exists.
    if (alive.expired() || mLoadingType != ELoadingType::Simple) co_return;
    auto listed = std::find(mListSimpleID.begin(), mListSimpleID.end(), loadingID);
    if (listed == mListSimpleID.end()) co_return;
    mListSimpleID.erase(listed);
    if (mListSimpleID.empty()) HideStep();
    // Runs even when other IDs keep the panel up, and last, so that it may start a new show.
    callback();
}

platform::Routine MyTrellisLoadingIndicator::HideTipsAfter(std::weak_ptr<int> alive, float seconds,
                                                           MyTrellisCallback callback) {
    co_await platform::WaitForSeconds{seconds};
    // A switch to Simple during the wait makes this timeout void, and its callback does not run.
    if (alive.expired() || mLoadingType != ELoadingType::Tips) co_return;
    HideStep();
    callback();
}

platform::Routine MyTrellisLoadingIndicator::HideAfter(std::weak_ptr<int> alive, float seconds) {
    co_await platform::WaitForSeconds{seconds};
    // No check of the type is needed: a show of either kind during the wait would have stopped
    // this routine.
    if (alive.expired()) co_return;
    HideStep();
}

platform::Routine MyTrellisLoadingIndicator::RunDots(std::weak_ptr<int> alive) {
    static constexpr const char* kDots[] = {".", "..", "..."};
    // The text is written before the wait, so the first dot appears at once: "Loading" becomes
    // "Loading.", "Loading..", "Loading..." and then "Loading." again.
    for (int step = 0;; step = (step + 1) % 3) {
        if (alive.expired() || mLoadingType != ELoadingType::Tips || !mDescription) co_return;
        mDescription->text = mDescriptionText + kDots[step];
        co_await platform::WaitForSeconds{kDotsStep};
    }
}

// Builds the indicator from code. The child names are the ones that Initialize and ShowStep search
// for, so a renamed child would no longer be bound or shown.
GameObject* MyTrellisLoadingIndicator::CreateTemplate() {
    using namespace trellis_template;
    GameObject* root = Widget(nullptr, PREFAB_NAME, Stretched());
    if (!root) return nullptr;
    const platform::Color white = platform::Color::white();
    auto spinner = [&](GameObject* parent) {
        AddImage(Widget(parent, "ImageBackground", Centred({200, 200})), platform::Color::black());
        AddImage(Widget(parent, "Image", Centred({200, 200})), white);
    };

    GameObject* simple = Widget(root, ELoadingTypeName(ELoadingType::Simple), Stretched());
    spinner(simple);
    // Both panels start switched off; ShowStep turns on the one that is wanted.
    simple->setActive(false);

    GameObject* tips = Widget(root, ELoadingTypeName(ELoadingType::Tips), Stretched());
    spinner(Widget(tips, "Loading", Centred({200, 200}, {0, 150})));
    platform::RectLayout across;  // stretched horizontally with 50 margins, 100 high
    across.anchorMin = {0, 0.5f};
    across.anchorMax = {1, 0.5f};
    across.sizeDelta = {-100, 100};
    AddText(Widget(tips, "Description", across), "description", white);
    GameObject* cancel = Widget(tips, "ButtonCancel", Centred({240, 80}, {0, -120}));
    // The button gets its clicks through this image, so the image has to take raycasts.
    AddImage(cancel, white)->raycastTarget = true;
    cancel->addComponent<MyTrellisButton>();
    AddText(Widget(cancel, "Text", Stretched()), "Cancel", platform::Color::black());
    platform::RectLayout bottom = across;  // the same band, on the bottom edge
    bottom.anchorMin = {0, 0};
    bottom.anchorMax = {1, 0};
    // With the pivot on the bottom edge the whole 100 high band lies inside the parent, where a
    // centred pivot would put half of it below.
    bottom.pivot = {0.5f, 0};
    AddText(Widget(tips, "Tips", bottom), "tips", white);
    tips->setActive(false);
    return root;
}
