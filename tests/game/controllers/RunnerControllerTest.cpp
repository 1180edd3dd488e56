// The runner: the keyboard axis and a finger's sideways moves shift it within the lane, its model
// leans past the thresholds, and the keyboard's and the finger's positions are kept apart.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/controllers/RunnerController.h"
#include "tests/game/controllers/ControllerScene.h"

namespace ControllerTests {
namespace {

using _Game::Controllers::RunnerController;

// Each line carries its own newline, so calls can be joined with + into one script. No phase is
// given here. y stays at 400, so sideways travel is the finger's only movement.
std::string Move(int frame, float x) {
    return "{\"frame\": " + std::to_string(frame) +
           ", \"touches\": [{\"id\": 0, \"x\": " + std::to_string(x) + ", \"y\": 400}]}\n";
}
// Pass the x of the last Move, so that lifting the finger adds no travel of its own.
std::string End(int frame, float x) {
    return "{\"frame\": " + std::to_string(frame) +
           ", \"touches\": [{\"id\": 0, \"x\": " + std::to_string(x) +
           ", \"y\": 400, \"phase\": \"Ended\"}]}\n";
}

class Runner : public ::testing::Test {
protected:
    RunnerController& Controller() const { return world.Get<RunnerController>("Lane/Runner"); }
    float LocalX() const { return world.Find("Lane/Runner").GetTransform().GetLocalPosition().x; }
    // The model's lean about the vertical axis, in degrees from -180 to 180.
    float Lean() const {
        // The remainder folds the angle to the nearest turn: 353 degrees becomes -7, which lets a
        // lean to the left be compared as a negative number.
        return std::remainder(world.Find("Lane/Runner/Model").GetTransform().GetLocalEulerAngles().y, 360.0f);
    }

    ControllerScene world;
};

TEST_F(Runner, HoldingRightForASecondEndsClampedAtTheLaneEdgeLeaningRight) {
    world.Start(kRunnerScene, R"({"frame": 2, "axes": {"Horizontal": 1}})");
    // Start has already run frame 1, so these are frames 2 to 31, all with the axis held: 30
    // frames at 3/60 of a unit make 1.5.
    world.Step(30);
    EXPECT_NEAR(LocalX(), 1.5f, 1e-4f) << "3 units per second";
    EXPECT_NEAR(Lean(), 7.0f, 1e-3f);
    // Sixty frames would cover 3 units, so the lane's edge at 2 is what stops it.
    world.Step(30);
    EXPECT_FLOAT_EQ(LocalX(), 2.0f) << "clamped at the half-width";
    // A world x of 7 at a local x of 2 puts the lane's origin at 5: the clamp works on the local
    // position, not the world one.
    EXPECT_EQ(world.Find("Lane/Runner").GetTransform().GetPosition().x, 7.0f) << "within its lane";
    EXPECT_EQ(Controller().GetXPosition(), 0.0f) << "the finger's position is its own";
}

struct SwipeCase {
    const char* name;
    float pixelsPerFrame;
    // Signed like pixelsPerFrame: negative is left. Zero means the move is too small to lean.
    float lean;  // while moving
};
void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }

class RunnerSwipe : public Runner, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(RunnerSwipe, AFingerShiftsTheRunnerAndLeansItOnlyPastFivePixelsAFrame) {
    const float step = GetParam().pixelsPerFrame;
    std::string script = Move(2, 270);
    // Twelve moves after the press on frame 2; the last one, on frame 14, leaves the finger at 270
    // + 12 steps, where End lifts it.
    for (int frame = 3; frame <= 14; ++frame) script += Move(frame, 270 + step * float(frame - 2));
    script += End(15, 270 + step * 12);
    world.Start(kRunnerScene, script);
    world.Step();  // frame 2: down
    EXPECT_TRUE(Controller().IsTouchActive());
    // Frames 3 to 14. The lean must be read now, while the finger still moves, because it goes
    // back to zero after the lift. Six pixels a frame give a shift of about 0.0222.
    world.Step(12);
    // Each frame adds (1/60 x step / 540) / 0.1.
    EXPECT_NEAR(LocalX(), 12 * (step / 540.0f / 60.0f) / 0.1f, 1e-5f);
    EXPECT_NEAR(Lean(), GetParam().lean, 1e-3f);
    world.Step();  // the finger lifts
    EXPECT_FALSE(Controller().IsTouchActive());
    world.Step(10);
    EXPECT_NEAR(Lean(), 0.0f, 1e-2f) << "straight again";
}

INSTANTIATE_TEST_SUITE_P(Swipes, RunnerSwipe,
                         ::testing::Values(SwipeCase{"ThreePixelsRight", 3, 0},
                                           SwipeCase{"SixPixelsRight", 6, 7},
                                           SwipeCase{"SixPixelsLeft", -6, -7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Runner, TenPixelsOnAWideScreenShiftsAboutFifteenTenThousandthsAndTheKeyboardXIsSeparate) {
    // The axis is held for frames 2 to 61, long enough to reach the edge, and let go on frame 62,
    // so the keyboard is idle when the finger lands on 63 and moves ten pixels on 64.
    const std::string script =
        std::string(R"({"frame": 2, "screen": [1080, 1920], "axes": {"Horizontal": 1}})") + "\n" +
        R"({"frame": 62, "axes": {"Horizontal": 0}})" + "\n" + Move(63, 500) + Move(64, 510);
    world.Start(kRunnerScene, script);
    world.Step(61);
    EXPECT_FLOAT_EQ(LocalX(), 2.0f) << "steered right by the keyboard";
    world.Step(3);
    EXPECT_NEAR(Controller().GetXPosition(), (1.0f / 60 * 10.0f / 1080) / 0.1f, 1e-6f);
    EXPECT_NEAR(LocalX(), 0.0015f, 1e-4f) << "the finger puts it back to its own position plus the move";
}

TEST_F(Runner, NothingMovesBeforeTheLevelStarts) {
    // Load without Start leaves LevelStart uncalled. Both inputs are scripted, so neither the
    // keyboard nor the finger may get through.
    world.Load(R"({"frame": 2, "axes": {"Horizontal": 1}})"
               "\n" +
                   Move(3, 270) + Move(4, 300),
               kRunnerScene);
    world.Step(20);
    EXPECT_EQ(LocalX(), 0.0f);
    EXPECT_EQ(Lean(), 0.0f);
}

}  // namespace
}  // namespace ControllerTests
