// The popup layer of the screen manager: popups and float popups over the current screen, each driven
// through its lifecycle once per frame, and the dimming overlay kept right behind the topmost popup.
#include "MyTrellisClassRegistry.h"
#include "MyTrellisManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/InputSystem.h"

namespace {
// Drop empties a slot without removing it from its list, so a walk over the lists must expect null
// entries.
bool isLive(const std::shared_ptr<MyTrellisPopup>& entry) {
    return entry != nullptr;
}
}  // namespace

// Keeps the order of the list, to which CreatePopup appends. The pointers do not own the popups;
// the manager's entries do.
std::vector<MyTrellisPopup*> MyTrellisManager::OpenPopups() const {
    std::vector<MyTrellisPopup*> open;
    for (const PopupEntry& entry : mListPopup)
        if (isLive(entry)) open.push_back(entry.get());
    return open;
}

std::vector<MyTrellisPopup*> MyTrellisManager::OpenFloatPopups() const {
    std::vector<MyTrellisPopup*> open;
    for (const PopupEntry& entry : mListFloatPopup)
        if (isLive(entry)) open.push_back(entry.get());
    return open;
}

// Goes by the list alone: a popup on its way out still counts until its slot is emptied, whatever
// mCurrentPopup says.
MyTrellisPopup* MyTrellisManager::TopmostPopup() const {
    for (auto it = mListPopup.rbegin(); it != mListPopup.rend(); ++it)
        if (isLive(*it)) return it->get();
    return nullptr;
}

// Finds the owner by position: PlacePopupOverlay puts the overlay one place behind the popup it
// serves, so the next sibling is that popup's object. If the sibling belongs to no entry of
// mListPopup, the result is null.
MyTrellisPopup* MyTrellisManager::PopupOverlayOwner() const {
    if (!mCurrentPopupOverlay || !mCurrentPopupOverlay->IsShown()) return nullptr;
    platform::GameObject* overlay = mCurrentPopupOverlay->Object();
    platform::GameObject* container = overlay ? overlay->parent() : nullptr;
    if (!container) return nullptr;
    platform::GameObject* above = container->child(overlay->siblingIndex() + 1);
    for (const PopupEntry& entry : mListPopup)
        if (isLive(entry) && above && entry->Object() == above) return entry.get();
    return nullptr;
}

MyTrellisPopup* MyTrellisManager::ShowPopup(EPopupID popupID, std::any attachedData) {
    return CreatePopup(popupID, std::move(attachedData), false, false);
}

// Repeatable popups skip the replacement in CreatePopup, so several with the same ID can be open
// together.
MyTrellisPopup* MyTrellisManager::ShowRepeatablePopup(EPopupID popupID, std::any attachedData) {
    return CreatePopup(popupID, std::move(attachedData), false, true);
}

MyTrellisPopup* MyTrellisManager::InitPopup(EPopupID popupID, std::any attachedData) {
    return CreatePopup(popupID, std::move(attachedData), false, false);
}

MyTrellisPopup* MyTrellisManager::ShowFloatPopup(EPopupID popupID, std::any attachedData) {
    return CreatePopup(popupID, std::move(attachedData), true, false);
}

MyTrellisPopup* MyTrellisManager::ShowRepeatableFloatPopup(EPopupID popupID, std::any attachedData) {
    return CreatePopup(popupID, std::move(attachedData), true, true);
}

// Moves the popup to mDroppedPopups instead of releasing it here, because callers such as
// PopupStep still hold a raw pointer to it. The slot stays in place as null, so a walk over the
// list is not disturbed; an empty slot adds nothing.
void MyTrellisManager::Drop(PopupEntry& entry) {
    if (entry) mDroppedPopups.push_back(std::move(entry));
    entry = nullptr;
}

// Runs the first lifecycle step before it returns. If the asset bundle step finishes at once, that
// call also gets through Init and leaves the popup in Enter, so the caller can fill the widgets
// before OnTrellisEnter. Returns null when the ID has no config or the registry makes nothing.
MyTrellisPopup* MyTrellisManager::CreatePopup(EPopupID popupID, std::any attachedData, bool isFloat,
                                              bool isRepeatable) {
    std::unique_ptr<MyTrellisPopup> made;
    auto config = mDictPopupConfig.find(popupID);
    if (config != mDictPopupConfig.end())
        made = MyTrellisClassRegistry::instance().createPopup(
            config->second.ScriptName, popupID, config->second.PrefabName, isFloat, isRepeatable);
    if (!made) {
        std::string id(EPopupIDName(popupID));
        platform::log::error(platform::log::message(
            kClassName, isFloat ? "_ShowFloatPopup" : "_ShowPopup",
            std::string(isFloat ? "Could not create float popup " : "Could not create popup ") + id +
                ". Please re-check popup config."));
        return nullptr;
    }
    made->SetAssetBundle(config->second.AssetBundleURL, config->second.AssetBundleVersion);
    auto& list = isFloat ? mListFloatPopup : mListPopup;
    // Emptying the current pointer lets the first step below make the new popup current at once. A
    // repeatable popup leaves the pointer alone and, in the normal list, takes it over on Enter.
    if (!isRepeatable) {
        (isFloat ? mCurrentFloatPopup : mCurrentPopup) = nullptr;
        // The old instance goes without its exit; its object is found again and reused.
        for (size_t i = list.size(); i-- > 0;) {
            // Walking from the back keeps the indexes still to visit valid after an erase. With
            // [A, empty, B] and a new A, the empty slot and the old A go and [B] is left.
            if (!list[i] || (list[i]->ID() == popupID && !list[i]->IsRepeatable())) {
                Drop(list[i]);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // Set before the first step, because OnTrellisInit may already run in it and need the data.
    made->AttachedData(std::move(attachedData));
    made->State(EBaseState::LoadAssetBundle);
    PopupEntry entry(std::move(made));
    MyTrellisPopup* raw = entry.get();
    if (isFloat)
        FloatPopupStep(entry, 0);
    else
        PopupStep(entry, 0);
    // Appended only after the first step, so while its OnTrellisInit runs there the popup is not
    // yet found by OpenPopups or TopmostPopup.
    list.push_back(std::move(entry));
    return raw;
}

// Advances one popup: a case that ends in continue runs the next state in the same call, one that
// ends in return waits for the next call. A popup whose bundle is ready goes through
// LoadAssetBundle and Init in one call, enters in the next and is first asked OnTrellisVisible in
// the one after.
void MyTrellisManager::PopupStep(PopupEntry& entry, float deltaTime) {
    for (;;) {
        MyTrellisPopup* popup = entry.get();
        if (!popup) return;
        // With no current popup the first live one stepped takes the role, so after a close
        // another open popup can receive the back key.
        if (!mCurrentPopup) mCurrentPopup = popup;
        switch (popup->State()) {
            case EBaseState::LoadAssetBundle:
                if (!popup->OnTrellisLoadAssetBundle()) return;
                popup->State(EBaseState::Init);
                continue;
            case EBaseState::Init:
                if (!popup->IsLoaded()) popup->OnTrellisInit();
                popup->State(EBaseState::Enter);
                return;
            case EBaseState::Enter:
                // The popup that enters last becomes the current one, even over one that is still
                // open.
                mCurrentPopup = popup;
                popup->OnTrellisEnter();
                popup->State(EBaseState::Visible);
                UpdatePopupOverlay();
                return;
            case EBaseState::Visible:
                // Asked once per call until it returns true; the first update then follows in the
                // same call.
                if (!popup->OnTrellisVisible()) return;
                popup->State(EBaseState::Update);
                continue;
            case EBaseState::Update: {
                popup->OnTrellisUpdate(deltaTime);
                auto* input = world().system<platform::InputSystem>();
                // Tested after the update, which may have changed the current popup. Only the
                // current one gets the key, so the others open at the time do not react to it.
                if (popup == mCurrentPopup && input && input->backKeyDown()) popup->OnTrellisBackKey();
                return;
            }
            case EBaseState::Exit:
                popup->OnTrellisExit();
                popup->State(EBaseState::Invisible);
                return;
            case EBaseState::Invisible:
                if (!popup->OnTrellisInvisible()) return;
                // Compares IDs, not pointers, so closing one repeatable instance also clears the
                // field when it points to another with the same ID; the next step of a live popup
                // fills it again.
                if (mCurrentPopup && mCurrentPopup->ID() == popup->ID()) mCurrentPopup = nullptr;
                // Switched off before the overlay is updated, because PlacePopupOverlay looks for
                // the topmost active object and could otherwise pick this one.
                if (popup->Object()) popup->Object()->setActive(false);
                Drop(entry);
                UpdatePopupOverlay();
                return;
            case EBaseState::Idle:
                return;
        }
    }
}

// Follows the same path as PopupStep with its own current pointer, but entering does not take that
// pointer from a float popup that holds it, and closing does not update the overlay.
void MyTrellisManager::FloatPopupStep(PopupEntry& entry, float deltaTime) {
    for (;;) {
        MyTrellisPopup* popup = entry.get();
        if (!popup) return;
        if (!mCurrentFloatPopup) mCurrentFloatPopup = popup;
        switch (popup->State()) {
            case EBaseState::LoadAssetBundle:
                if (!popup->OnTrellisLoadAssetBundle()) return;
                popup->State(EBaseState::Init);
                continue;
            case EBaseState::Init:
                if (!popup->IsLoaded()) popup->OnTrellisInit();
                popup->State(EBaseState::Enter);
                return;
            case EBaseState::Enter:
                popup->OnTrellisEnter();
                popup->State(EBaseState::Visible);
                UpdatePopupOverlay();
                return;
            case EBaseState::Visible:
                if (!popup->OnTrellisVisible()) return;
                popup->State(EBaseState::Update);
                continue;
            case EBaseState::Update:
                // Float popups never take the back key.
                popup->OnTrellisUpdate(deltaTime);
                return;
            case EBaseState::Exit:
                popup->OnTrellisExit();
                popup->State(EBaseState::Invisible);
                return;
            case EBaseState::Invisible:
                if (!popup->OnTrellisInvisible()) return;
                if (mCurrentFloatPopup && mCurrentFloatPopup->ID() == popup->ID())
                    mCurrentFloatPopup = nullptr;
                if (popup->Object()) popup->Object()->setActive(false);
                Drop(entry);
                return;
            case EBaseState::Idle:
                return;
        }
    }
}

void MyTrellisManager::HideCurrentPopup() {
    for (auto it = mListPopup.rbegin(); it != mListPopup.rend(); ++it)
        if (*it) {
            (*it)->Hide();
            return;
        }
}

void MyTrellisManager::HideCurrentFloatPopup() {
    for (auto it = mListFloatPopup.rbegin(); it != mListFloatPopup.rend(); ++it)
        if (*it) {
            (*it)->Hide();
            return;
        }
}

// Hide is called while the lists are being walked, so it must not add or remove entries.
void MyTrellisManager::HideAllPopups(bool isHidePopup, bool isHideFloatPopup) {
    if (isHidePopup)
        for (PopupEntry& entry : mListPopup)
            if (entry) entry->Hide();
    if (isHideFloatPopup)
        for (PopupEntry& entry : mListFloatPopup)
            if (entry) entry->Hide();
}

// Changes only the config, which CreatePopup reads when it makes a popup; an ID without a config
// is ignored.
void MyTrellisManager::SetAssetBundleForPopup(EPopupID popupID, const std::string& url, int version) {
    auto it = mDictPopupConfig.find(popupID);
    if (it == mDictPopupConfig.end()) return;
    it->second.AssetBundleURL = url;
    it->second.AssetBundleVersion = version;
}

void MyTrellisManager::UpdatePopupOverlay() {
    if (!mCurrentPopupOverlay) return;
    startCoroutine(UpdatePopupOverlayPasses());
}

// Behind the topmost active object of the "Popups" container other than the overlay itself; while the
// loading indicator is up, first under its container, so it blocks everything below the indicator.
void MyTrellisManager::PlacePopupOverlay() {
    platform::GameObject* overlay = mCurrentPopupOverlay ? mCurrentPopupOverlay->Object() : nullptr;
    if (overlay && IsLoadingIndicatorActive() && mCanvasOnTopLoadingIndicator) {
        overlay->setParent(mCanvasOnTopLoadingIndicator.get(), false);
        overlay->setAsFirstSibling();
        mCurrentPopupOverlay->Show();
        return;
    }
    platform::GameObject* container = mCanvasOnTopPopup.get();
    if (!overlay || !container) return;
    overlay->setParent(container, false);
    // With [overlay, A, B], B is found at 2 and the overlay sits at 0, so it moves to 1, giving
    // [A, overlay, B]. With [A, B, overlay], B is at 1 and the overlay at 2, so it moves to 1 as
    // well. If nothing else is active, the overlay is neither shown nor hidden here.
    for (int j = container->childCount() - 1; j >= 0; --j) {
        platform::GameObject* child = container->child(j);
        if (child->activeSelf() && child->name() != overlay->name()) {
            // Right behind it: the overlay's own place below shifts the popup down by one.
            int at = overlay->siblingIndex();
            overlay->setSiblingIndex(at < j ? j - 1 : j);
            mCurrentPopupOverlay->Show();
            return;
        }
    }
}

// Places the overlay once at the start and again a frame later, when this frame's other changes
// are done. Only the second pass can hide it.
platform::Routine MyTrellisManager::UpdatePopupOverlayPasses() {
    PlacePopupOverlay();
    co_await platform::NextFrame{};
    // Read again after the wait, during which the overlay or its object may have changed.
    platform::GameObject* overlay = mCurrentPopupOverlay ? mCurrentPopupOverlay->Object() : nullptr;
    if (IsLoadingIndicatorActive()) {
        PlacePopupOverlay();
        co_return;
    }
    if (!overlay || !mCanvasOnTopPopup) co_return;
    overlay->setParent(mCanvasOnTopPopup.get(), false);
    // Emptied slots and entries in Init do not count, and float popups are not looked at.
    bool anyShown = false;
    for (const PopupEntry& entry : mListPopup)
        if (entry && entry->State() != EBaseState::Init) anyShown = true;
    if (anyShown) {
        PlacePopupOverlay();
    } else {
        // Moved behind its siblings first, so that a hide animation still playing covers none of
        // them.
        overlay->setAsFirstSibling();
        mCurrentPopupOverlay->Hide();
    }
}
