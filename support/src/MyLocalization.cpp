/*
 * Shows the translation of a text widget's own text, which is taken as the key on first enable.
 * Enabling translates, as does a new prefix or suffix, and disabling puts the key back into the
 * widget.
 */
#include "support/MyLocalization.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "support/MyLocalizationManager.h"

void MyLocalization::onEnable() {
    // The key is read only once, since later the widget may hold a translation.
    if (!mIsInitialized) {
        mIsInitialized = true;
        mText = gameObject()->getComponent<platform::Text>();
        if (!mText) {
            platform::log::warningOnce(platform::log::message(
                "MyLocalization", "OnEnable", "No text widget on \"" + gameObject()->name() + "\"."));
            return;
        }
        mKey = mText->text;
        mIsHasFix = !mPrefix.empty() || !mSuffix.empty();
    }
    Translate();
}

void MyLocalization::start() {
    if (MyLocalizationManager* manager = MyLocalizationManager::Instance()) manager->Register(this);
}

void MyLocalization::onDisable() {
    if (platform::Text* text = mText.get()) text->text = mKey;
}

void MyLocalization::Prefix(const std::string& prefix) {
    mPrefix = prefix;
    mIsHasFix = !mPrefix.empty() || !mSuffix.empty();
    Translate();
}

void MyLocalization::Suffix(const std::string& suffix) {
    mSuffix = suffix;
    mIsHasFix = !mPrefix.empty() || !mSuffix.empty();
    Translate();
}

void MyLocalization::Translate() {
    platform::Text* text = mText.get();
    // Prefix and Suffix may be called before the first enable, when mText is not set yet. Nothing
    // is written then, and onEnable applies them later.
    MyLocalizationManager* manager = text ? MyLocalizationManager::Instance() : nullptr;
    if (!manager) return;
    const std::string translated = manager->LoadKey(mKey);
    text->text = mIsHasFix ? mPrefix + translated + mSuffix : translated;
}
