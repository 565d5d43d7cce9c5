#pragma once

#include <any>

#include "MyTrellisBase.h"
#include "platform/motion/Animator.h"

// A dialog above the current screen. A new instance is made for every show; its object lives in the
// "Popups" (or "FloatPopups") container and, unless the popup is repeatable, is found again by its
// template name and reused by the next instance. An animator on the object plays "Show" on entry and
// "Hide" on exit, and the popup counts as shown (hidden) only when that state has played to its end.
class MyTrellisPopup : public MyTrellisBase {
  public:
    static constexpr const char* kClassName = "MyTrellisPopup";
    static constexpr const char* kRepeatableSuffix = "_Reaptable (";

    MyTrellisPopup(EPopupID id, std::string prefabName, bool isFloat = false, bool isRepeatable = false);

    EPopupID ID() const { return mID; }
    const std::any& AttachedData() const { return mAttachedData; }
    void AttachedData(std::any data) { mAttachedData = std::move(data); }
    bool IsFloat() const { return mIsFloat; }
    bool IsRepeatable() const { return mIsRepeatable; }
    platform::Animator* Animator() const { return mAnimator.get(); }

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    bool OnTrellisVisible() override;
    void OnTrellisUpdate(float deltaTime) override;
    void OnTrellisExit() override;
    bool OnTrellisInvisible() override;
    void OnTrellisDestroy() override;
    // The default goes back: closes the newest popup.
    virtual void OnTrellisBackKey();
    // Closes the popup: the manager runs its exit and hides its object once the hide animation ended.
    virtual void Hide();

  protected:
    bool IsAnimating() const;

    EPopupID mID;
    platform::Ref<platform::Animator> mAnimator;
    bool mIsFloat;
    bool mIsRepeatable;
    std::any mAttachedData;
};
