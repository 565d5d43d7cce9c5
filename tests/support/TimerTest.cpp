/*
 * Checks MyTimer, a countdown that Update() moves on, and its two ways of telling that time is up.
 * IsDone() stays true once reached, while IsJustDone() is used up by the first call that returns
 * true, so the order of polls matters.
 */
#include <gtest/gtest.h>

#include "support/MyTimer.h"

TEST(MyTimer, TwoSecondsInQuarterStepsReportsTheRunOutOnce) {
    MyTimer timer(2);
    for (int i = 0; i < 3; ++i) {
        timer.Update(0.5f);
        EXPECT_FALSE(timer.IsDone()) << "after update " << i + 1;
        // Polling too early returns false and does not use up the later report.
        EXPECT_FALSE(timer.IsJustDone());
    }
    // The percentage is the share that has elapsed: three updates of 0.5 give 1.5 of 2 seconds.
    EXPECT_FLOAT_EQ(timer.GetPercent(), 0.75f);
    timer.Update(0.5f);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_FLOAT_EQ(timer.GetPercent(), 1.0f);
    EXPECT_TRUE(timer.IsJustDone());
    EXPECT_FALSE(timer.IsJustDone());
    timer.Update(0.5f);
    EXPECT_TRUE(timer.IsDone());  // stays done
    EXPECT_FALSE(timer.IsJustDone());
}

TEST(MyTimer, OvershootStopsAtExactlyZero) {
    MyTimer timer(2);
    timer.Update(3);
    EXPECT_EQ(timer.CurrentTime(), 0.0f);
    EXPECT_EQ(timer.TotalTime(), 2.0f);
    EXPECT_EQ(timer.GetTargetTime(), 2.0f);
}

TEST(MyTimer, ZeroSecondsIsDoneAtOnceAndReportsOnFirstPoll) {
    MyTimer unset;
    EXPECT_TRUE(unset.IsDone());
    EXPECT_EQ(unset.GetPercent(), 1.0f);  // no total: complete, not a division by zero
    EXPECT_TRUE(unset.IsJustDone());
    EXPECT_FALSE(unset.IsJustDone());

    MyTimer zero(0);
    EXPECT_TRUE(zero.IsJustDone());
}

TEST(MyTimer, SilencedCountdownNeverReportsUntilSetTimeRearmsIt) {
    MyTimer timer(1);
    timer.resetIsJustDone();
    timer.Update(0.6f);
    timer.Update(0.6f);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_FALSE(timer.IsJustDone());

    timer.SetTime(0.5f);
    EXPECT_FALSE(timer.IsDone());
    EXPECT_FLOAT_EQ(timer.GetPercent(), 0.0f);
    timer.Update(0.5f);
    EXPECT_TRUE(timer.IsJustDone());
}

TEST(MyTimer, UpdateAfterRunOutDoesNotGoNegativeOrRestart) {
    MyTimer timer(0.1f);
    timer.Update(0.2f);
    // Were this subtracted as usual, the time left would rise from 0 to 5 and the countdown would
    // run again.
    timer.Update(-5.0f);  // a done countdown ignores further updates
    EXPECT_EQ(timer.CurrentTime(), 0.0f);
    EXPECT_TRUE(timer.IsDone());
}
