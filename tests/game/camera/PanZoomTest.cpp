// Touch pan and zoom on the ground plane, through scripted touches on a 540 x 960 screen: the
// ground stays under the finger, the rectangle and the height band undo what would leave them,
// a finger's jump is ignored, twisting only turns when allowed, and a touch that begins on the
// interface moves nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Time.h"
#include "game/camera/PanZoom.h"
#include "tests/game/camera/CameraScene.h"

namespace CameraTests {
namespace {

using _Game::Player::PanZoom;
using Engine::Vector2;
using Engine::Vector3;
using Testing::FieldPoke;

// Touch lines of a script: touch `id` at (x, y) in `frame`, with an optional phase.
std::string TouchLine(int frame, int id, Vector2 at, const char* phase = nullptr) {
    std::string line = "{\"frame\": " + std::to_string(frame) +
                       ", \"touches\": [{\"id\": " + std::to_string(id) + ", \"x\": " + std::to_string(at.x) +
                       ", \"y\": " + std::to_string(at.y);
    if (phase) line += std::string(", \"phase\": \"") + phase + "\"";
    return line + "}]}\n";
}
// Two touches in one frame.
std::string TwoTouches(int frame, Vector2 a, Vector2 b) {
    return "{\"frame\": " + std::to_string(frame) +
           ", \"touches\": [{\"id\": 0, \"x\": " + std::to_string(a.x) + ", \"y\": " + std::to_string(a.y) +
           "}, {\"id\": 1, \"x\": " + std::to_string(b.x) + ", \"y\": " + std::to_string(b.y) + "}]}\n";
}

void ExpectNear(const Vector3& seen, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(seen.x, expected.x, tolerance) << what;
    EXPECT_NEAR(seen.y, expected.y, tolerance) << what;
    EXPECT_NEAR(seen.z, expected.z, tolerance) << what;
}

/// The camera scene with a script of touches.
class PanWorld {
public:
    /// Loads the scene with `script`; the scene wakes in frame 1, the script's touches start later.
    void Start(const std::string& script) {
        world.game.store->SetInt("TutorialStatus", 1);
        world.Load(script);
        world.Step();
    }
    PanZoom& Pan() const { return world.Get<PanZoom>("CameraGround"); }
    Vector3 CameraAt() const { return world.Camera().GetPosition(); }

    CameraScene world;
};

class PanZoomScene : public ::testing::Test, public PanWorld {};

struct DragCase {
    const char* name;
    Vector2 from, to;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class OneFingerPan : public PanZoomScene, public ::testing::WithParamInterface<DragCase> {};

TEST_P(OneFingerPan, KeepsTheTouchedGroundPointUnderTheFingerWhileTheGameIsFrozen) {
    const DragCase& drag = GetParam();
    Start(TouchLine(2, 0, drag.from) + TouchLine(3, 0, drag.to));
    world.Step();  // frame 2: the finger goes down; the ground plane is known from now on
    const Vector3 touched = Pan().PlanePosition(drag.from);
    const Vector3 before = CameraAt();
    world.Step();  // frame 3: the finger moves
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f) << "the game still waits for its start";
    ExpectNear(Pan().PlanePosition(drag.to), touched, 1e-3f, "ground under the finger");
    EXPECT_FLOAT_EQ(CameraAt().y, before.y) << "a pan keeps the height";
    // The view follows the finger: the camera goes the other way.
    EXPECT_LT((CameraAt().x - before.x) * (drag.to.x - drag.from.x), 0.0f + 1e-6f);
    EXPECT_LT((CameraAt().z - before.z) * (drag.to.y - drag.from.y), 0.0f + 1e-6f);
    EXPECT_NE(CameraAt(), before);
}

INSTANTIATE_TEST_SUITE_P(Drags, OneFingerPan,
                         ::testing::Values(DragCase{"Right", {270, 480}, {350, 480}},
                                           DragCase{"Down", {270, 600}, {270, 420}},
                                           DragCase{"DiagonalNearTheTop", {100, 800}, {160, 860}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanZoomScene, AFingerRestingOrJustDownMovesNothing) {
    Start(TouchLine(2, 0, {270, 480}) + TouchLine(10, 0, {270, 480}, "Ended"));
    const Vector3 before = CameraAt();
    for (int frame = 2; frame <= 11; ++frame) {
        world.Step();
        EXPECT_EQ(CameraAt(), before) << "frame " << frame;
    }
}

struct Clicks {
    int count = 0;
    void Click() { ++count; }
};

TEST_F(PanZoomScene, ATouchThatBeginsOnAControlNeitherPansNorPinches) {
    // The button covers x 170..370, y 80..160 on this screen. A tap on it, a drag from it, then
    // the same finger id down beside it.
    Start(TouchLine(2, 0, {270, 120}) + TouchLine(3, 0, {272, 122}) + TouchLine(4, 0, {272, 122}, "Ended") +
          TouchLine(6, 0, {270, 120}) + TouchLine(7, 0, {300, 400}) + TouchLine(8, 0, {300, 400}, "Ended") +
          TouchLine(10, 0, {270, 300}) + TouchLine(11, 0, {300, 500}));
    Clicks clicks;
    world.Get<Engine::Button>("Interface/StartButton").OnClick().Subscribe(&clicks, &Clicks::Click);
    const Vector3 before = CameraAt();
    world.Step(3);
    EXPECT_EQ(clicks.count, 1) << "the tap clicked the button";
    EXPECT_EQ(CameraAt(), before) << "and panned nothing";
    world.Step(4);
    EXPECT_EQ(CameraAt(), before) << "the drag that began on the button";
    world.Step(3);
    EXPECT_NE(CameraAt(), before) << "the same finger id beside the button pans";
}

struct LimitCase {
    const char* name;
    float beyond;  // how far past the free pan's end the limit lies: 0 is on it
    bool stands;
};
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class PanLimit : public ::testing::TestWithParam<LimitCase> {
protected:
    static std::string Drag() { return TouchLine(2, 0, {270, 480}) + TouchLine(3, 0, {150, 420}); }
    // Where the drag takes the camera when no limit is near.
    static Vector3 FreePan() {
        PanWorld free;
        free.Start(Drag());
        free.world.Step(2);
        return free.CameraAt();
    }
};

TEST_P(PanLimit, APanPastTheRectangleIsUndoneWholeAndOneEndingOnItStands) {
    const Vector3 free = FreePan();
    for (const char* limit : {"_panningXMax", "_panningZMax"}) {
        SCOPED_TRACE(limit);
        PanWorld run;
        run.Start(Drag());
        const Vector3 before = run.CameraAt();
        const bool isX = std::string(limit) == "_panningXMax";
        ASSERT_GT(isX ? free.x - before.x : free.z - before.z, 0.1f) << "the drag goes toward this limit";
        const float edge = (isX ? free.x : free.z) - GetParam().beyond;
        FieldPoke::Set(run.Pan(), limit, edge);
        run.world.Step(2);
        EXPECT_EQ(run.CameraAt(), GetParam().stands ? free : before);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, PanLimit,
                         ::testing::Values(LimitCase{"ExactlyOnTheLimit", 0.0f, true},
                                           LimitCase{"JustPastTheLimit", 0.001f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanZoomScene, TwoFingersSpreadToTwiceTheirDistanceHalveTheWayToTheGround) {
    // The first finger rests; the second moves along its row, where the ground scales evenly.
    Start(TwoTouches(2, {270, 480}, {300, 480}) + TwoTouches(3, {270, 480}, {330, 480}));
    world.Step();
    const Vector3 anchor = Pan().PlanePosition({270, 480});
    const Vector3 before = CameraAt();
    world.Step();
    ExpectNear(CameraAt(), anchor + (before - anchor) * 0.5f, 1e-3f,
               "half-way toward the first finger's ground");
    ExpectNear(Pan().PlanePosition({270, 480}), anchor, 1e-3f, "which stays under the finger");
}

TEST_F(PanZoomScene, TheWheelZoomsTowardThePointUnderThePointerAtASteadyRatePerNotch) {
    const Vector2 pointer{400, 650};
    auto wheel = [&](int frame, float notches) {
        return "{\"frame\": " + std::to_string(frame) + ", \"wheel\": {\"x\": " + std::to_string(pointer.x) +
               ", \"y\": " + std::to_string(pointer.y) + ", \"notches\": " + std::to_string(notches) + "}}\n";
    };
    // The fingers go down with the first turn and spread from the next frame on.
    Start(wheel(2, 1) + wheel(3, 1) + wheel(4, 1) + wheel(5, -2));
    world.Step();
    const Vector3 anchor = Pan().PlanePosition(pointer);
    const float distance = glm::distance(CameraAt(), anchor);
    const float expected[] = {distance / 1.21f, distance / 1.331f, distance / 1.1f};
    for (float after : expected) {
        world.Step();
        EXPECT_NEAR(glm::distance(CameraAt(), anchor), after, 1e-3f);
        ExpectNear(Pan().PlanePosition(pointer), anchor, 1e-3f, "the ground under the pointer stays there");
    }
}

TEST_F(PanZoomScene, AFingerThatJumpsIsIgnoredTwistAndAll) {
    Start(TwoTouches(2, {270, 480}, {275, 480}) + TwoTouches(3, {270, 480}, {520, 700}));
    world.Step();
    FieldPoke::Set(Pan(), "_canRotate", true);
    const Vector3 before = CameraAt();
    const Engine::Quaternion turn = world.Camera().GetRotation();
    world.Step();
    EXPECT_EQ(CameraAt(), before);
    EXPECT_EQ(world.Camera().GetRotation(), turn);
}

struct BandCase {
    const char* name;
    float lowerBound, upperBound;
    float firstSpread, secondSpread;  // the second finger's distance factor in frames 3 and 4
    int framesThatStand;              // how many of the two pinches stand
};
void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }

class HeightBand : public PanZoomScene, public ::testing::WithParamInterface<BandCase> {};

TEST_P(HeightBand, APinchThatLeavesTheBandOrComesDownToOneIsUndone) {
    const BandCase& c = GetParam();
    const Vector2 first{270, 480};
    const float start = 20, second = start * c.firstSpread, third = second * c.secondSpread;
    Start(TwoTouches(2, first, {first.x + start, 480}) + TwoTouches(3, first, {first.x + second, 480}) +
          TwoTouches(4, first, {first.x + third, 480}));
    world.Step();
    // The cases are told for a start at height 10; the bounds scale with the framed start.
    const float startHeight = CameraAt().y;
    FieldPoke::Set(Pan(), "_zoomingLowerBound", c.lowerBound * startHeight / 10);
    FieldPoke::Set(Pan(), "_zoomingUpperBound", c.upperBound * startHeight / 10);
    world.Step();
    const float afterFirst = CameraAt().y;
    world.Step();
    const float afterSecond = CameraAt().y;
    const float expectedFirst = startHeight / c.firstSpread;
    EXPECT_NEAR(afterFirst, c.framesThatStand >= 1 ? expectedFirst : startHeight, 1e-3f);
    EXPECT_NEAR(afterSecond, c.framesThatStand == 2 ? expectedFirst / c.secondSpread : afterFirst, 1e-3f);
}

// As if the camera started at height 10 above the ground (the first stage's framing).
INSTANTIATE_TEST_SUITE_P(
    Bands, HeightBand,
    ::testing::Values(BandCase{"BothWithinTheBand", 8, 35, 1.25f, 2.0f, 2},
                      BandCase{"BelowTheLowerBound", 4, 35, 1.25f, 2.0f, 1},  // 8, then 4 < 6
                      BandCase{"AboveTheUpperBound", 8, 12, 0.8f, 0.5f, 1},   // 12.5, then 25 > 22
                      BandCase{"DownToOneOrLess", 100, 35, 2.5f, 8.0f, 1}),   // 4, then 0.5: under the floor
    [](const auto& info) { return std::string(info.param.name); });

struct TwistCase {
    const char* name;
    bool canRotate;
};
void PrintTo(const TwistCase& c, std::ostream* out) { *out << c.name; }

class Twist : public PanZoomScene, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(Twist, TwistingTwoFingersTurnsTheCameraAboutTheGroundOnlyWhenAllowed) {
    const Vector2 first{270, 480}, from{370, 480}, to{368, 520};
    Start(TwoTouches(2, first, from) + TwoTouches(3, first, to));
    world.Step();
    FieldPoke::Set(Pan(), "_canRotate", GetParam().canRotate);
    const Vector3 p1 = Pan().PlanePosition(first), a = Pan().PlanePosition(to) - p1,
                  b = Pan().PlanePosition(from) - p1;
    const float yawBefore = world.Camera().GetEulerAngles().y;
    const float heightBefore = CameraAt().y;
    world.Step();
    EXPECT_NE(CameraAt().y, heightBefore) << "the pinch part zooms either way";
    float turned = world.Camera().GetEulerAngles().y - yawBefore;
    turned = std::remainder(turned, 360.0f);
    if (!GetParam().canRotate) {
        EXPECT_NEAR(turned, 0.0f, 1e-4f);
        return;
    }
    const float angle = std::acos(glm::dot(a, b) / (glm::length(a) * glm::length(b))) * 57.29578f;
    const float sign = glm::dot(glm::cross(a, b), Engine::Math::Up) >= 0 ? 1.0f : -1.0f;
    ASSERT_GT(angle, 1.0f) << "the fingers did twist";
    EXPECT_NEAR(turned, sign * angle, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Settings, Twist, ::testing::Values(TwistCase{"Off", false}, TwistCase{"On", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace CameraTests
