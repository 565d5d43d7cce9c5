#pragma once

// A countdown its owner advances with the frame time and polls: IsDone stays true once run out,
// IsJustDone reports the run-out exactly once.
class MyTimer {
  public:
    MyTimer() = default;
    explicit MyTimer(float second);

    void SetTime(float second);
    void Update(float dt);

    bool IsDone() const { return mCurTime <= 0; }
    bool IsJustDone();
    // Silences the coming run-out: IsJustDone stays false until the next SetTime.
    void resetIsJustDone() { mIsJustDone = true; }
    float GetPercent() const;

    float TotalTime() const { return mTotalTime; }
    float GetTargetTime() const { return mTotalTime; }
    float CurrentTime() const { return mCurTime; }

  private:
    float mTotalTime = 0;
    float mCurTime = 0;
    bool mIsJustDone = false;
};
