// The joystick: a drag past the threshold turns the walker toward the drag and walks it where it
// faces while ground is below; a release stops it; a drag past the sensitivity pulls the anchor
// along behind the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/controllers/JoystickController.h"
#include "tests/game/controllers/ControllerScene.h"

namespace ControllerTests {
namespace {

using _Game::Controllers::JoystickController;
using Engine::Vector3;

std::string Touch(int frame, float x, float y, const char* phase = nullptr) {
    std::string line = "{\"frame\": " + std::to_string(frame) +
                       ", \"touches\": [{\"id\": 0, \"x\": " + std::to_string(x) +
                       ", \"y\": " + std::to_string(y);
    if (phase) line += std::string(", \"phase\": \"") + phase + "\"";
    return line + "}]}\n";
}

class Joystick : public ::testing::Test {
protected:
    JoystickController& Controller() const { return world.Get<JoystickController>("Walker"); }
    Engine::Transform& Walker() const { return world.Find("Walker").GetTransform(); }

    ControllerScene world;
};

struct DragCase {
    const char* name;
    float dx, dy;
    bool walks;
    Vector3 facing;  // where it ends up facing after a second
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class JoystickDrag : public Joystick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, ADragPastTheThresholdTurnsTowardItAndWalksWhereItFaces) {
    const DragCase& drag = GetParam();
    world.Start(kJoystickScene, Touch(2, 270, 480) + Touch(3, 270 + drag.dx, 480 + drag.dy));
    world.Step(2);
    if (!drag.walks) {
        world.Step(60);
        EXPECT_EQ(Walker().GetPosition(), Vector3(0.0f));
        EXPECT_EQ(Walker().GetRotation(), Engine::Quaternion(1, 0, 0, 0));
        EXPECT_FALSE(Controller().CanMove());
        return;
    }
    EXPECT_NEAR(Controller().GetDirection().x, drag.facing.x * 0.5f, 1e-5f) << "half-way in the first frame";
    EXPECT_NEAR(Controller().GetDirection().z, drag.facing.z * 0.5f, 1e-5f);
    world.Step(59);  // a second of walking in all
    const Vector3 forward = Walker().Forward();
    EXPECT_GT(glm::dot(forward, drag.facing), 0.99f) << "turned toward the drag";
    const float walked = glm::length(Walker().GetPosition());
    EXPECT_GT(walked, 4.0f) << "5 units per second, less the turn";
    EXPECT_LE(walked, 5.0f + 1e-4f);
    EXPECT_GT(glm::dot(Walker().GetPosition(), drag.facing), 0.0f);
    EXPECT_EQ(Walker().GetPosition().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Drags, JoystickDrag,
                         ::testing::Values(DragCase{"EightPixelsIsTooShort", 8, 0, false, {}},
                                           DragCase{"FiftyPixelsRight", 50, 0, true, {1, 0, 0}},
                                           DragCase{"FiftyPixelsUp", 0, 50, true, {0, 0, 1}},
                                           DragCase{"FiftyPixelsLeft", -50, 0, true, {-1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joystick, ReleasingStopsAtOnceAndAPressWithoutDragKeepsTheHeading) {
    world.Start(kJoystickScene, Touch(2, 270, 480) + Touch(3, 320, 480) + Touch(30, 320, 480, "Ended") +
                                    Touch(40, 100, 100) + Touch(70, 100, 100, "Ended"));
    world.Step(28);  // to frame 29, walking
    EXPECT_TRUE(Controller().CanMove());
    world.Step();  // frame 30: released
    EXPECT_FALSE(Controller().CanMove());
    const Vector3 stopped = Walker().GetPosition();
    const Engine::Quaternion facing = Walker().GetRotation();
    const Vector3 heading = Controller().GetDirection();
    world.Step(45);  // through a second press that does not drag
    EXPECT_EQ(Walker().GetPosition(), stopped);
    EXPECT_EQ(Walker().GetRotation(), facing);
    EXPECT_EQ(Controller().GetDirection(), heading);
}

TEST_F(Joystick, WithoutGroundBelowItTurnsButDoesNotWalk) {
    world.Start(kJoystickScene, Touch(2, 270, 480) + Touch(3, 320, 480));
    Walker().SetPosition({100, 0, 0});  // far off the 40 x 40 ground
    world.Step(30);
    EXPECT_EQ(Walker().GetPosition(), Vector3(100, 0, 0));
    EXPECT_GT(glm::dot(Walker().Forward(), Vector3(1, 0, 0)), 0.9f);
}

TEST_F(Joystick, ADragPastTheSensitivityPullsTheAnchorAlongSoTurningBackIsShort) {
    // 1200 pixels right (the sensitivity is 1000), held until the heading settles, then 1070 back.
    world.Start(kJoystickScene, Touch(2, 270, 480) + Touch(3, 1470, 480) + Touch(40, 400, 480));
    world.Step(38);
    EXPECT_GT(Controller().GetDirection().x, 0.99f);
    world.Step(3);
    // The anchor trails 1000 pixels behind the pointer, so going back a little more than that
    // points the other way. Had it stayed where the press began, the pointer would still be to
    // its right.
    EXPECT_LT(Controller().GetDirection().x, 0.0f);
}

TEST_F(Joystick, NothingMovesBeforeTheLevelStarts) {
    world.Load(Touch(2, 270, 480) + Touch(3, 320, 480), kJoystickScene);
    world.Step(30);
    EXPECT_EQ(Walker().GetPosition(), Vector3(0.0f));
    EXPECT_EQ(Controller().GetDirection(), Vector3(0.0f));
}

}  // namespace
}  // namespace ControllerTests
