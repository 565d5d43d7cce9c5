/*
 * Ties the profile's avatar and name to the widgets that edit them. awake finds the widgets and
 * wires the name field and the close button; each enabling then starts a routine that waits before
 * it touches the avatar view, adds the page handler once and turns to the stored avatar. Page
 * turns and name edits go straight into the profile.
 */
#include "PanelOption.h"

#include <array>
#include <string>

#include "platform/GameObject.h"
#include "profile/PlayerInfo.h"

namespace {
// Gives null both when no descendant has that name and when it lacks the component, so callers
// test the result.
template <class T>
T* below(platform::GameObject* root, std::string_view name) {
    platform::GameObject* found = root->findDescendant(name);
    return found ? found->getComponent<T>() : nullptr;
}
}  // namespace

int PanelOption::pageOfAvatar(std::string_view path) {
    struct Mark {
        const char* part;
        int page;
    };
    // The whole path is searched, so kAvatarPrefix must stay free of these marks: "img_avatar_10"
    // holds only "10" and gives page 9, while "img_avatar_1" holds none and gives -1.
    static constexpr std::array<Mark, 10> kMarks = {{{"empty", 0},
                                                     {"2", 1},
                                                     {"3", 2},
                                                     {"4", 3},
                                                     {"5", 4},
                                                     {"6", 5},
                                                     {"7", 6},
                                                     {"8", 7},
                                                     {"9", 8},
                                                     {"10", 9}}};
    int page = -1;
    for (const Mark& mark : kMarks)
        if (path.find(mark.part) != std::string_view::npos) page = mark.page;
    return page;
}

void PanelOption::awake() {
    platform::GameObject* root = gameObject();
    mScroll = below<platform::PagedScrollView>(root, "scrollAvatar");
    mBtnClose = below<MyTrellisButton>(root, "btnClose");
    mInputPlayerName = below<platform::InputField>(root, "inputPlayerName");
    PlayerInfo* profile = PlayerInfo::Instance();
    if (mInputPlayerName) {
        // Filled before the handler below is added, so the starting text is not taken for an edit.
        if (profile) mInputPlayerName->setTextWithoutNotify(profile->PlayerName());
        // The name is kept exactly as typed; it is only ever shown as text.
        mNameToken = mInputPlayerName->onValueChanged.add([](const std::string& name) {
            if (PlayerInfo* player = PlayerInfo::Instance()) player->PlayerName(name);
        });
    }
    if (mBtnClose)
        mCloseToken = mBtnClose->OnEventPointerClick().add(
            [this](platform::PointerEventData&) { gameObject()->setActive(false); });
}

void PanelOption::onDestroy() {
    if (mInputPlayerName) mInputPlayerName->onValueChanged.remove(mNameToken);
    // The close handler captures this panel, so it must not outlive it.
    if (mBtnClose) mBtnClose->OnEventPointerClick().remove(mCloseToken);
    if (mScroll) mScroll->onPageChanged.remove(mPageToken);
}

void PanelOption::onEnable() {
    startCoroutine(WaitForInitScroll(), "WaitForInitScroll");
}

platform::Routine PanelOption::WaitForInitScroll() {
    for (int frame = 0; frame < 4; ++frame)
        co_await platform::EndOfFrame{};
    if (!mScroll) co_return;
    // One handler for the panel's life: the design adds one per opening, all storing the same path.
    if (mPageToken == 0)
        mPageToken = mScroll->onPageChanged.add([](int page) {
            if (PlayerInfo* profile = PlayerInfo::Instance())
                profile->AvatarPath(kAvatarPrefix + std::to_string(page + 1));
        });
    if (PlayerInfo* profile = PlayerInfo::Instance()) {
        // The handler above stores page + 1, so page 9 is kept as avatar 10 and comes back here as
        // 9.
        int page = pageOfAvatar(profile->AvatarPath());
        if (page >= 0) mScroll->setPage(page, false);
    }
}
