// Stepping: a fixed step of scaled time, as many per frame as are due (up to a cap), none at
// time scale 0; and a world that goes away before its colliders.
#include "PhysicsScene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace PhysicsTest {
namespace {

using Engine::PhysicsBody;
using Engine::SceneObject;

// Counts physics steps by watching a body move at constant speed, then checks that a time scale of
// zero freezes both motion and contacts. A glider at 1 m/s covers 0.02 m in each step, so its x
// position gives the number of steps taken. The last test stands apart from the fixture because it
// must destroy the world while the runtime and its objects live on.
class Stepping : public PhysicsScene {
protected:
    // A body gliding at 1 m/s along x: its distance counts the steps taken (0.02 m each).
    SceneObject& AddGlider() {
        SceneObject& glider = Add("Glider", {0, 0, 0}, {.trigger = false, .body = BodyKind::Dynamic});
        glider.GetComponent<PhysicsBody>()->SetVelocity({1, 0, 0});
        return glider;
    }
};

// Frame length, time scale and frame count go in; the number of fixed steps they should add up to
// comes out.
struct StepCase {
    const char* name;
    double frameSeconds;
    float timeScale;
    int frames;
    int steps;
};

class StepCount : public Stepping, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepCount, StepsAreFixedAndAccumulateOverFrames) {
    const StepCase& c = GetParam();
    // Set before the first frame, so the whole run uses the one scale.
    Engine::Time::SetTimeScale(c.timeScale);
    SceneObject& glider = AddGlider();
    Frames(c.frames, c.frameSeconds);
    EXPECT_NEAR(glider.GetTransform().GetPosition().x, 0.02f * c.steps, 1e-4f);
}

// Six frames of 1/60 s make 0.1 s, which is 5 steps. Two frames of 0.05 s also make 5, but only if
// the half step left by the first is kept. Three of 0.01 s give one step with 0.01 s left over. A
// frame of 1/3 s holds 16 whole steps and is cut to 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepCount,
    ::testing::Values(StepCase{"OneAFrame", 0.02, 1, 5, 5}, StepCase{"SixtyFramesASecond", 1.0 / 60, 1, 6, 5},
                      StepCase{"RemainderCarriesOver", 0.05, 1, 2, 5},
                      StepCase{"EveryOtherFrame", 0.01, 1, 3, 1}, StepCase{"ScaledTime", 0.02, 2, 3, 6},
                      StepCase{"LongFrameCappedAtEight", 1.0 / 3, 1, 1, 8},
                      StepCase{"Frozen", 0.02, 0, 10, 0}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(Stepping, NothingMovesOrMeetsAtTimeScaleZero) {
    AddGround();
    SceneObject& crate =
        Add("Crate", {0, 5, 0}, {ColliderShape::Box, {1, 1, 1}, false, BodyKind::Dynamic, 0, true});
    Add("Zone", {5, 2, 0}, {ColliderShape::Box, {1, 1, 1}, true, BodyKind::None});
    SceneObject& walker = Add("Walker", {8, 2, 0}, {.body = BodyKind::Kinematic});
    Frames(1);
    const float height = crate.GetTransform().GetPosition().y;

    Engine::Time::SetTimeScale(0);
    // Puts the walker inside the zone while time stands still, so an overlap is waiting when time
    // resumes.
    walker.GetTransform().SetPosition({5, 2, 0});
    Frames(30);
    // Exact equality is meant: without a step the height must not change at all.
    EXPECT_EQ(crate.GetTransform().GetPosition().y, height);
    EXPECT_TRUE(log.empty());

    Engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_LT(crate.GetTransform().GetPosition().y, height);
    EXPECT_EQ(log, (Log{"Zone>Walker", "Walker>Zone"}));
}

TEST(PhysicsWorldLifetime, CollidersOutliveTheirWorldSafely) {
    Engine::Runtime rt;
    rt.CreateSceneNow(4, [](Engine::Scene&) {});
    SceneObject* object = nullptr;
    {
        // Declared in an inner scope after the runtime, so it is destroyed at the closing brace
        // while the crate, its collider and its body remain.
        Engine::PhysicsWorld world(rt);
        rt.SetServer<Engine::PhysicsWorld>(&world);
        object = rt.CreateObject("Crate");
        object->AddComponent<Engine::Collider>();
        object->AddComponent<PhysicsBody>()->SetKinematic(true);
        rt.Step(0.02);
    }
    // The test does not unregister the world itself, so the lookup has to come back empty through
    // the world's own end.
    EXPECT_EQ(rt.GetServer<Engine::PhysicsWorld>(), nullptr);
    EXPECT_EQ(object->GetComponent<Engine::Collider>()->GetAttachedBody(), nullptr);
    Engine::RaycastHit hit;
    EXPECT_FALSE(Engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Engine::Physics::kAllLayers, true, hit));
    object->SetActive(false);  // leaves a world that is no more: nothing to do, nothing to crash
    object->SetActive(true);
    rt.Step(0.02);
}

}  // namespace
}  // namespace PhysicsTest
