/*
 * Copies the profile's figures into text labels and slides the panel in and out. awake finds the
 * labels and the resting position, then init fills them and subscribes, so later profile changes
 * run the same refresh. Sliding is separate from this: the texts are kept current while the panel
 * is hidden too.
 */
#include "PanelPlayerInfo.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/motion/Tween.h"
#include "profile/GoldHelper.h"
#include "profile/PlayerInfo.h"
#include "support/MyUtilities.h"

namespace {
platform::Text* textAt(platform::GameObject* root, std::string_view path) {
    platform::GameObject* found = MyUtilities::FindObject(root, path);
    return found ? found->getComponent<platform::Text>() : nullptr;
}
}  // namespace

void PanelPlayerInfo::awake() {
    mStateIsShow = false;
    mTextLevel = textAt(gameObject(), "txtLevel");
    mGamePlays = textAt(gameObject(), "txtGamePlay");
    mGameWin = textAt(gameObject(), "txtGameWin");
    mExp = textAt(gameObject(), "txtExp");
    mTotalGold = textAt(gameObject(), "txtTotalGold");
    // Taken before any slide, since toggle needs this layout position to bring the panel back.
    mHidePosition = gameObject()->localPosition();
    init();
}

void PanelPlayerInfo::init() {
    refresh();
    PlayerInfo* profile = PlayerInfo::Instance();
    // A zero token means not yet subscribed, so calling init again refreshes the texts without
    // adding a second handler.
    if (profile && mInfoToken == 0) mInfoToken = profile->OnChangePlayerInfo.add([this] { refresh(); });
}

void PanelPlayerInfo::onDestroy() {
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->OnChangePlayerInfo.remove(mInfoToken);
}

void PanelPlayerInfo::refresh() {
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) return;
    auto set = [](const platform::Ref<platform::Text>& text, std::string value) {
        if (text) text->text = std::move(value);
    };
    set(mTextLevel, "Level: " + std::to_string(profile->Level()));
    set(mGamePlays, "Game Plays: " + std::to_string(profile->TotalGame()));
    set(mGameWin, "Game Wins: " + std::to_string(profile->GameWin()));
    set(mExp, "Exp: " + std::to_string(profile->Exp()));
    set(mTotalGold, "Total Gold: " + GoldHelper::parseLargeGold(profile->Coin()));
}

void PanelPlayerInfo::toggle() {
    // The flag flips as a slide starts, not when it ends, so a toggle halfway through already
    // heads the other way.
    if (mStateIsShow) {
        platform::tween::moveLocal(gameObject(), mHidePosition, kSlideSeconds);
        mStateIsShow = false;
    } else {
        platform::tween::moveLocal(gameObject(), {0, 0, 0}, kSlideSeconds);
        mStateIsShow = true;
    }
}
