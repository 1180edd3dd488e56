/*
 * Checks how any distance is brought onto a path of a given length by wrapping round, running back
 * and forth or holding at the ends. Tables of cases feed one parameterized test on a length of
 * 100, while separate tests sweep a range of distances and try input that has no sensible
 * position. The enum's names and two of its numeric values are pinned as well.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/path/EndOfPathInstruction.h"

namespace {

using Engine::EndOfPathInstruction;
using Engine::ResolvePathDistance;

struct Case {
    EndOfPathInstruction instruction;
    float distance;
    float expected;  // on a path of length 100
};

class ResolveDistance : public ::testing::TestWithParam<Case> {};

TEST_P(ResolveDistance, MapsOntoThePath) {
    const Case& c = GetParam();
    EXPECT_NEAR(ResolvePathDistance(c.distance, 100, c.instruction), c.expected, 1e-3f)
        << Engine::EnumToString(c.instruction) << " at " << c.distance;
}

constexpr auto Loop = EndOfPathInstruction::Loop;
constexpr auto Reverse = EndOfPathInstruction::Reverse;
constexpr auto Stop = EndOfPathInstruction::Stop;

// Loop keeps what is left after whole lengths, made non-negative: -250 leaves -50, which becomes
// 50. For -1e-6 the sum 100 - 1e-6 rounds to 100 in float, hence the expected 0.
INSTANTIATE_TEST_SUITE_P(
    Loop, ResolveDistance,
    ::testing::Values(Case{Loop, 0, 0}, Case{Loop, 42, 42}, Case{Loop, 100, 0},  // t mod 1 at the end
                      Case{Loop, -2.5f, 97.5f}, Case{Loop, 250, 50}, Case{Loop, -100, 0},
                      Case{Loop, -250, 50}, Case{Loop, 1e6f + 30, 30},
                      // a hair below zero wraps to just under the length, never to the length
                      Case{Loop, -1e-6f, 0}));

// Reverse repeats every two lengths: 230 is 30 into the second round trip, 150 is on the way back
// at 200 - 150 = 50, and -130 mirrors to 130, giving 70.
INSTANTIATE_TEST_SUITE_P(Reverse, ResolveDistance,
                         ::testing::Values(Case{Reverse, 0, 0}, Case{Reverse, 100, 100},
                                           Case{Reverse, 150, 50}, Case{Reverse, 200, 0},
                                           Case{Reverse, 230, 30}, Case{Reverse, 399, 1},
                                           Case{Reverse, -30, 30}, Case{Reverse, -130, 70},
                                           Case{Reverse, -200, 0}));

INSTANTIATE_TEST_SUITE_P(Stop, ResolveDistance,
                         ::testing::Values(Case{Stop, 0, 0}, Case{Stop, 55, 55}, Case{Stop, 100, 100},
                                           Case{Stop, 130, 100}, Case{Stop, -5, 0}, Case{Stop, 1e9f, 100}));

TEST(ResolveDistance, StaysWithinThePathForEveryInstruction) {
    for (auto instruction : {Loop, Reverse, Stop}) {
        for (float d = -1000; d <= 1000; d += 0.37f) {
            const float r = ResolvePathDistance(d, 7.3f, instruction);
            // The bounds have no tolerance, so a rounding error past either end fails. The upper
            // one is inclusive because Reverse and Stop can return the length itself.
            EXPECT_GE(r, 0.0f);
            EXPECT_LE(r, 7.3f);
        }
    }
}

TEST(ResolveDistance, PathWithoutLengthOrBadDistanceGivesTheStart) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto instruction : {Loop, Reverse, Stop}) {
        EXPECT_EQ(ResolvePathDistance(12, 0, instruction), 0);
        EXPECT_EQ(ResolvePathDistance(nan, 100, instruction), 0);
        // Infinity gives the start even for Stop, although a huge finite distance gives the end.
        EXPECT_EQ(ResolvePathDistance(inf, 100, instruction), 0);
    }
}

TEST(EndOfPathInstructionNames, MatchTheSceneDataNames) {
    EXPECT_EQ(Engine::EnumToString(Loop), "Loop");
    EXPECT_EQ(Engine::EnumToString(Reverse), "Reverse");
    EXPECT_EQ(Engine::EnumToString(Stop), "Stop");
    EXPECT_EQ(static_cast<int>(Reverse), 1);
    EXPECT_EQ(static_cast<int>(Stop), 2);
}

}  // namespace
