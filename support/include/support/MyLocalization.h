#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {
class Text;
}

// Sits on a text widget: the widget's authored text is the key, and the widget shows its translation
// (with the prefix and suffix) each time it becomes active. Deactivated, it shows the key again.
class MyLocalization : public platform::Component {
  public:
    // Stores the key only; the widget changes at the next translation.
    void SetKey(const std::string& key) { mKey = key; }
    const std::string& Key() const { return mKey; }

    const std::string& Prefix() const { return mPrefix; }
    void Prefix(const std::string& prefix);
    const std::string& Suffix() const { return mSuffix; }
    void Suffix(const std::string& suffix);

    // Puts the translation of the key on the widget.
    void Translate();

  protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    std::string mPrefix;
    std::string mSuffix;
    platform::Ref<platform::Text> mText;
    std::string mKey;
    bool mIsHasFix = false;
    bool mIsInitialized = false;
};
