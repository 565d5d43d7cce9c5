#pragma once

#include <string_view>

#include "MyTrellisButton.h"
#include "platform/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PagedScrollView.h"

// The avatar and name panel of the main menu ("pnlOption"): ten avatar pages on a paged scroll view,
// whose page is the avatar kept in the profile, and the name field, whose every edit is stored at once
// as the player's name (as typed: an empty name too). It opens on the page of the current avatar.
class PanelOption : public platform::Component {
  public:
    static constexpr const char* kAvatarPrefix = "Sprites/Avatar/img_avatar_";

    platform::Ref<platform::PagedScrollView> mScroll;      // "scrollAvatar": avatar p + 1 on page p
    platform::Ref<MyTrellisButton> mBtnClose;              // "btnClose": closes the panel
    platform::Ref<platform::InputField> mInputPlayerName;  // "inputPlayerName"

    // The page an avatar path opens on, tested in the design's order, each later match winning; -1 for
    // a path that matches none (avatar 1), which leaves the view where it is.
    static int pageOfAvatar(std::string_view path);

  protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    // Waits four frames, so the view has laid out its pages, then follows and shows the avatar.
    platform::Routine WaitForInitScroll();

    platform::SubscriptionToken mPageToken = 0;
    platform::SubscriptionToken mCloseToken = 0;
    platform::SubscriptionToken mNameToken = 0;
};
