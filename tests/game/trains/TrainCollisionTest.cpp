// Run-down kills: a train passing through a zombie kills it once with the fixed reward.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "game/trains/TrainTrackFollower.h"
#include "game/zombies/IKillable.h"
#include "tests/game/trains/TrainScene.h"

namespace TrainTests {
namespace {

/// Stands in for a zombie: records every death and, like a dying zombie, drops its tag.
class TestKillable final : public Engine::Component, public _Game::Enemy::IKillable {
    RH_COMPONENT(TestKillable)
public:
    struct Kill {
        float reward;
        Engine::Color color;
    };
    std::vector<Kill> kills;
    int otherDeaths = 0;

    void Death(float) override { ++otherDeaths; }
    void Death(float rewardValue, Engine::Color hitColor) override {
        kills.push_back({rewardValue, hitColor});
        GetSceneObject().SetTag("Untagged");
    }
    void Death(float, Engine::Vector3, float) override { ++otherDeaths; }
    void DeathByWater(float) override { ++otherDeaths; }
};

struct RunDownCase {
    const char* name;
    const char* tag;
    bool killable;
    int kills;
};

class RunDown : public ::testing::TestWithParam<RunDownCase> {};

TEST_P(RunDown, ATrainPassingThroughKillsALivingZombieOnceForTheFixedReward) {
    const RunDownCase& c = GetParam();
    TrainScene world({.physics = true});
    // Saved incomes unlike the run-down reward (0.1), so a kill paid by either one shows.
    world.game.store->SetFloat("TrainIncome", 0.7f);
    world.game.store->SetFloat("WeaponIncome", 0.9f);
    world.Build();
    world.Fill(TrainCategory::Small, 4);

    Engine::SceneObject& zombie = *world.game.runtime.CreateObject("Zombie");
    zombie.SetTag(c.tag);
    zombie.GetTransform().SetPosition({10, 0, 0});
    zombie.AddComponent<Engine::Collider>()->SetSize({1, 2, 1});
    TestKillable* killable = c.killable ? zombie.AddComponent<TestKillable>() : nullptr;

    world.Step(4 * 60);  // 20 along the track: the whole train has passed x = 10
    ASSERT_GT(world.Holder(TrainCategory::Small).GetLastPart()->GetTransform().GetPosition().x, 12);

    if (!killable) return;
    ASSERT_EQ(static_cast<int>(killable->kills.size()), c.kills);
    for (const auto& kill : killable->kills) {
        EXPECT_FLOAT_EQ(kill.reward, 0.1f) << "the fixed run-down reward, not an income";
        EXPECT_EQ(kill.color, (Engine::Color{1, 1, 1, 1}));
    }
    EXPECT_EQ(killable->otherDeaths, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, RunDown,
                         ::testing::Values(RunDownCase{"LivingZombie", "Zombie", true, 1},
                                           RunDownCase{"NotAZombie", "Untagged", true, 0},
                                           RunDownCase{"ZombieWithoutKillable", "Zombie", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TrainTests
