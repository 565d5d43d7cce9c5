/*
 * Counts a duration down to zero as the caller passes in elapsed time, and reports the end once
 * until SetTime starts a new countdown.
 */
#include "support/MyTimer.h"

MyTimer::MyTimer(float second) : mTotalTime(second), mCurTime(second) {}

void MyTimer::SetTime(float second) {
    mTotalTime = second;
    mCurTime = second;
    mIsJustDone = false;
}

void MyTimer::Update(float dt) {
    if (mCurTime <= 0) return;
    mCurTime -= dt;
    if (mCurTime <= 0) mCurTime = 0;
}

bool MyTimer::IsJustDone() {
    if (mIsJustDone || mCurTime > 0) return false;
    mIsJustDone = true;
    return true;
}

float MyTimer::GetPercent() const {
    // With 4 of 10 seconds left this gives 0.6; a total of zero or less counts as complete.
    return mTotalTime > 0 ? 1 - mCurTime / mTotalTime : 1;
}
