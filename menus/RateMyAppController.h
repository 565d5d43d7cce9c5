#pragma once

#include <functional>

#include "platform/Component.h"
#include "support/MyTimer.h"

// Counts the app's running time towards the rating prompt (120 seconds unless the layout says
// otherwise), across runs: what is left is stored under "time_rate" when the app is paused or quits.
// When the count runs out while asking is still allowed, `CanShow` turns true and `OnCanShow` runs; the
// main menu then asks for the dialog with `showRating`, which opens it 1.5 seconds later. Once the
// player has rated or declined, the controller removes itself at its next timer event.
class RateMyAppController : public platform::Component {
  public:
    static constexpr const char* kKeyTimeRate = "time_rate";
    static constexpr float kDelayBeforeDialog = 1.5f;

    std::function<void()> OnCanShow;  // once, when the count runs out while asking is allowed
    bool CanShow = false;             // from the end of the count until reset()
    float DELAY_RATE_MY_APP = 120;    // seconds of running time before the prompt

    // The instance once it has been activated; none before.
    static RateMyAppController* Instance();

    // Asks for the dialog, which follows after a short delay.
    void showRating();
    // Starts the count over.
    void reset();
    // Seconds of running time left before the prompt.
    float secondsLeft() const { return mTimer.CurrentTime(); }

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;
    void update(float deltaTime) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

  private:
    void saveTimeLeft();
    void finish();

    MyTimer mTimer;              // running time left before the prompt
    MyTimer mTimerDelayALittle;  // between asking and showing the dialog
    bool mCounting = false;
    bool mFinished = false;
};
