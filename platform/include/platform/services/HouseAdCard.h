#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class AdPlacement;

// The game's own full-screen advertisement, put up by the advertising stand-in. Its close control
// ("btnClose" in the template) appears after `closeDelay` seconds of frame time; closing ends the show
// (and, for a rewarded video, grants the reward). Destroyed any other way, the show still ends, unwatched.
class HouseAdCard : public Component {
  public:
    float closeDelay = 3;
    Ref<GameObject> closeButton;

    bool canClose() const { return mShownSeconds >= closeDelay; }
    float shownSeconds() const { return mShownSeconds; }
    // Ignored until the close control has appeared.
    void close();

    void visitFields(FieldVisitor& fields) override;

  protected:
    void awake() override;
    void update(float deltaTime) override;
    void onDestroy() override;

  private:
    friend struct AdClientCore;
    void present(std::weak_ptr<AdPlacement> placement);
    void end(bool watched);

    std::weak_ptr<AdPlacement> mPlacement;
    float mShownSeconds = 0;
    bool mEnded = false;
};

// The close control of the house ad.
class HouseAdCloseButton : public Component, public PointerClickHandler {
  public:
    void onPointerClick(PointerEventData& event) override;
};

}  // namespace platform
