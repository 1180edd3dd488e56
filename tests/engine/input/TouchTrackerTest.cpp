// The tracker looks touches up by finger id; these check the lookup stays right as touches
// leave from the middle of many and ids are used again, in the order touches began.
#include <gtest/gtest.h>

#include "engine/input/TouchTracker.h"

using namespace Engine;

TEST(TouchTracker, ManyTouchesKeepTheirOrderAndPhasesAsSomeEndAndIdsReturn) {
    TouchTracker tracker;
    constexpr int kCount = 1000;
    tracker.BeginFrame();
    for (int id = 0; id < kCount; ++id)
        tracker.Report(id, TouchPhase::Began, {float(id), 0}, {0, 0}, TouchSource::Finger);
    tracker.BeginFrame();
    for (int id = 0; id < kCount; id += 2) tracker.End(id, {float(id), 1});
    ASSERT_EQ(tracker.Count(), kCount);
    tracker.BeginFrame();  // the even ones are gone

    ASSERT_EQ(tracker.Count(), kCount / 2);
    for (int i = 0; i < tracker.Count(); ++i) {
        EXPECT_EQ(tracker.At(i).fingerId, 2 * i + 1);
        EXPECT_EQ(tracker.At(i).phase, TouchPhase::Stationary);
    }
    tracker.MoveTo(999, {5, 5});
    EXPECT_EQ(tracker.At(kCount / 2 - 1).phase, TouchPhase::Moved);
    EXPECT_FALSE(tracker.IsDown(4));
    EXPECT_TRUE(tracker.IsDown(5));

    tracker.Report(4, TouchPhase::Began, {4, 4}, {0, 0}, TouchSource::Finger);
    EXPECT_TRUE(tracker.IsDown(4));
    EXPECT_EQ(tracker.At(tracker.Count() - 1).fingerId, 4) << "a returning id begins last";
    EXPECT_EQ(tracker.FreeFingerId(0), 0);
    EXPECT_EQ(tracker.FreeFingerId(3), 6);
}
