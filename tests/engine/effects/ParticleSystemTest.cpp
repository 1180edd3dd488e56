// A particle system's burst, lifetime, gravity, looping, capacity, scaled time and activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/effects/ParticleSystem.h"
#include "tests/support/FieldPoke.h"

namespace Engine {
namespace {


// Each test gets a fresh fixture and so its own Runtime. The pointers MakeSystem returns are
// borrowed from the scene and must not be deleted by the test.
class ParticleSystemTest : public ::testing::Test {
protected:
    /// An object "Effect" at `position` with a particle system; `configure` sets its fields
    /// before it wakes.
    ParticleSystem* MakeSystem(const Vector3& position,
                               const std::function<void(ParticleSystem&)>& configure = {},
                               bool active = true) {
        ParticleSystem* system = nullptr;
        // The callback captures locals by reference and fills in `system`, which is read as soon
        // as this call returns, so the scene has to be built within the call.
        runtime.CreateSceneNow(4, [&](Scene& scene) {
            SceneObject* object = scene.CreateRoot("Effect");
            object->GetTransform().SetLocalPosition(position);
            // Set before the component is added, so that with `active` false the system never sees
            // an active object and cannot burst early.
            object->SetActive(active);
            system = object->AddComponent<ParticleSystem>();
            if (configure) configure(*system);
        });
        return system;
    }
    void Run(float seconds) {
        // Rounding keeps a product that lands just under a whole number from losing a frame:
        // Run(0.15f) is 9 steps and Run(0.55f) is 33.
        for (int frame = 0, frames = static_cast<int>(std::lround(seconds * 60)); frame < frames; ++frame)
            runtime.Step(1.0 / 60);
    }

    Runtime runtime;
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndEveryParticleDiesAfterItsLifetime) {
    const Vector3 origin{1, 2, 3};
    const Color orange{1, 0.5f, 0, 1};
    ParticleSystem* system = MakeSystem(origin, [&](ParticleSystem& s) { s.SetStartColor(orange); });
    // No frame has been stepped yet, so the whole burst of 12 must come from the activation
    // itself, with every particle still at the origin.
    ASSERT_EQ(system->GetParticles().size(), 12u);
    for (const ParticleSystem::Particle& particle : system->GetParticles()) {
        EXPECT_EQ(particle.position, origin);
        EXPECT_EQ(particle.color, orange);
        EXPECT_FLOAT_EQ(particle.size, 0.3f);
    }

    Run(0.5f);
    ASSERT_EQ(system->GetParticles().size(), 12u);
    Vector3 sumOfDirections(0);
    for (const ParticleSystem::Particle& particle : system->GetParticles()) {
        // Straight out at the start speed, each its own way.
        EXPECT_NEAR(glm::distance(particle.position, origin), 3 * particle.age, 1e-3f);
        EXPECT_NEAR(particle.age, 0.5f, 1e-4f);
        sumOfDirections += glm::normalize(particle.position - origin);
    }
    // Twelve unit vectors that all pointed one way would add up to length 12, so a sum below 10.8
    // shows that the directions spread.
    EXPECT_LT(glm::length(sumOfDirections), 12 * 0.9f);  // not all one way

    // Brings the total to 0.65 s, which is past the 0.6 s lifetime but short of the 1 s duration,
    // so the particles are gone while the system still plays.
    Run(0.15f);
    EXPECT_TRUE(system->GetParticles().empty());
    EXPECT_TRUE(system->IsPlaying());  // the duration (1 s) has not passed yet
    // The total is now 1.05 s, just past the duration, and a system that does not loop stops by
    // itself.
    Run(0.4f);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->GetParticles().empty());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    const Vector3 origin{0, 10, 0};
    ParticleSystem* system = MakeSystem(origin, [](ParticleSystem& s) {
        // With no start speed, gravity is the only thing left that can move the particles.
        Testing::FieldPoke::Set(s, "_startSpeed", 0.0f);
        Testing::FieldPoke::Set(s, "_gravityModifier", 2.0f);
    });
    Run(0.5f);
    ASSERT_FALSE(system->GetParticles().empty());
    // Half of g times t squared, with g doubled by the modifier: 0.5 * 19.62 * 0.25 is about 2.45,
    // so y should be near 7.55. The tolerance of 0.1 leaves room for frame-by-frame integration:
    // updating velocity before position would land about 0.08 lower.
    const float fall = 0.5f * 2 * 9.81f * 0.5f * 0.5f;
    for (const ParticleSystem::Particle& particle : system->GetParticles()) {
        EXPECT_NEAR(particle.position.x, 0, 1e-5f);
        EXPECT_NEAR(particle.position.y, origin.y - fall, 0.1f);
    }
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
    ParticleSystem* system = MakeSystem({0, 0, 0});
    Run(0.2f);
    // A copy, so that the frames stepped below cannot change the values they are compared with.
    const std::vector<ParticleSystem::Particle> before(system->GetParticles().begin(),
                                                       system->GetParticles().end());
    Time::SetTimeScale(0);
    // Two seconds outlast both the lifetime and the duration, so a system that ignored the time
    // scale would end up empty and stopped.
    Run(2.0f);
    ASSERT_EQ(system->GetParticles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system->GetParticles()[i].position, before[i].position);
        EXPECT_EQ(system->GetParticles()[i].age, before[i].age);
    }
    EXPECT_TRUE(system->IsPlaying());
    // The particles were 0.2 s old when frozen; another 0.5 s at normal speed takes them past 0.6
    // s. The scale is set by a static call and not on the fixture's runtime, so it is put back
    // here.
    Time::SetTimeScale(1);
    Run(0.5f);
    EXPECT_TRUE(system->GetParticles().empty());
}

TEST_F(ParticleSystemTest, PlaysEachTimeItsObjectIsActivatedWhenAskedTo) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "play on activation" : "no play on activation");
        ParticleSystem* system = MakeSystem(
            {0, 0, 0}, [&](ParticleSystem& s) { Testing::FieldPoke::Set(s, "_playOnAwake", playOnAwake); }, false);
        SceneObject& object = system->GetSceneObject();
        EXPECT_TRUE(system->GetParticles().empty());

        object.SetActive(true);
        // Checked without stepping a frame: activation has to start the system and emit its burst
        // at once.
        EXPECT_EQ(system->IsPlaying(), playOnAwake);
        EXPECT_EQ(system->GetParticles().size(), playOnAwake ? 12u : 0u);

        // At 0.3 s the particles are only halfway through their lifetime, so it is the
        // deactivation and not their age that removes them.
        Run(0.3f);  // deactivating takes its live particles away
        object.SetActive(false);
        EXPECT_FALSE(system->IsPlaying());
        EXPECT_TRUE(system->GetParticles().empty());

        object.GetTransform().SetPosition({4, 0, 0});  // a fresh burst where it is activated again
        object.SetActive(true);
        EXPECT_EQ(system->GetParticles().size(), playOnAwake ? 12u : 0u);
        for (const ParticleSystem::Particle& particle : system->GetParticles())
            EXPECT_EQ(particle.position, Vector3(4, 0, 0));
    }
}

TEST_F(ParticleSystemTest, PlayStopAndClear) {
    ParticleSystem* system = MakeSystem({0, 0, 0});
    Run(0.1f);
    system->Play();  // already playing: no second burst
    EXPECT_EQ(system->GetParticles().size(), 12u);

    system->Stop();  // stops emitting; the particles live on
    EXPECT_FALSE(system->IsPlaying());
    // The first burst is now 0.2 s old, well inside its lifetime, so all 12 must remain although
    // emission has stopped.
    Run(0.1f);
    EXPECT_EQ(system->GetParticles().size(), 12u);

    const Color red{1, 0, 0, 1};
    system->SetStartColor(red);
    system->Play();
    // Play after Stop emits a second burst beside the first: 12 + 12. Only the new 12 are red,
    // because the start color is taken when a particle is emitted and does not repaint living
    // ones.
    ASSERT_EQ(system->GetParticles().size(), 24u);
    EXPECT_EQ(std::count_if(system->GetParticles().begin(), system->GetParticles().end(),
                            [&](const ParticleSystem::Particle& p) { return p.color == red; }),
              12);

    system->Clear();
    EXPECT_TRUE(system->GetParticles().empty());
    // Clear removes the particles but leaves the playing state alone, unlike Stop, which does the
    // reverse.
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, ALoopBurstsEveryCycleUpToItsCapacity) {
    struct Case {
        int maxParticles;
        size_t aliveAfterSecondBurst;
    };
    // Two bursts of 12 fit within 100 and give 24. With a capacity of 20 the second burst finds
    // only 8 free places, so 20 are alive.
    for (const Case& c : {Case{100, 24}, Case{20, 20}}) {
        SCOPED_TRACE(c.maxParticles);
        ParticleSystem* system = MakeSystem({0, 0, 0}, [&](ParticleSystem& s) {
            Testing::FieldPoke::Set(s, "_loop", true);
            Testing::FieldPoke::Set(s, "_duration", 0.5f);
            Testing::FieldPoke::Set(s, "_maxParticles", c.maxParticles);
        });
        EXPECT_FLOAT_EQ(system->GetDuration(), 0.5f);
        // 33 frames pass the 0.5 s cycle once, so exactly one further burst has joined the first.
        Run(0.55f);  // the first burst (lifetime 0.6 s) is still alive
        EXPECT_EQ(system->GetParticles().size(), c.aliveAfterSecondBurst);
        Run(5.0f);
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_TRUE(system->IsEmitting());
    }
}

TEST_F(ParticleSystemTest, TheRunningSystemsAreListedForTheRenderer) {
    ParticleSystem* system = MakeSystem({0, 0, 0});
    // Asks for the list anew on each call, since activation and destruction change it between
    // checks.
    auto listed = [&] {
        auto active = ParticleSystem::GetActive();
        return std::find(active.begin(), active.end(), system) != active.end();
    };
    EXPECT_TRUE(listed());
    system->GetSceneObject().SetActive(false);
    EXPECT_FALSE(listed());
    system->GetSceneObject().SetActive(true);
    EXPECT_TRUE(listed());
    runtime.Destroy(system->GetSceneObject());
    // The step lets the destruction be carried out before the list is read again.
    runtime.Step(1.0 / 60);
    EXPECT_TRUE(ParticleSystem::GetActive().empty());
}

}  // namespace
}  // namespace Engine
