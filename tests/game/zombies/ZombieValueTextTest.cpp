// The reward label: its text, its rise to an absolute height, its fade and its way back.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/zombies/ZombieValueTextPool.h"
#include "tests/game/zombies/ZombieWorld.h"

namespace ZombieTests {
namespace {

using _Game::Enemy::ZombieValueText;
using _Game::Pools::Enemy::ZombieValueTextPool;

struct LabelCase {
    const char* name;
    float reward;
    const char* text;
    float startY;
};

class RewardLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RewardLabel, ShowsThePlusSignedRewardRisesToItsHeightFadesAndGoesBack) {
    const LabelCase& c = GetParam();
    // No extra roots are needed: the common roots already hold the label pool, which starts with
    // two labels.
    ZombieWorld world("");
    auto& pool = *ZombieValueTextPool::Instance();
    ZombieValueText* label = pool.Get();
    // Position and text are set while the label is still inactive, so its rise starts from this
    // height once it is switched on.
    label->GetTransform().SetPosition({1, c.startY, 2});
    label->SetValueText(c.reward);
    label->GetSceneObject().SetActive(true);
    auto& text = *label->GetComponent<Engine::TextLabel>();
    EXPECT_EQ(text.GetText(), c.text);

    world.StepSeconds(1.0f);
    EXPECT_NEAR(label->GetTransform().GetPosition().y, 3.2f, 1e-3f) << "the prefab's absolute height";
    EXPECT_FLOAT_EQ(text.GetColor().a, 1.0f);
    // At 1.25 s the fade is under way; the wide limits check that without fixing its exact curve.
    world.StepSeconds(0.25f);
    EXPECT_GT(text.GetColor().a, 0.2f);
    EXPECT_LT(text.GetColor().a, 0.8f) << "fading";
    // Brings the total to 1.55 s, just past the label's life.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(label->GetSceneObject().IsActiveSelf()) << "back in its pool after 1.5 s";
    EXPECT_EQ(pool.IdleCount(), 2u);

    // Its next use starts fully opaque again.
    ZombieValueText* again = pool.Get();
    while (again != label) again = pool.Get();
    // The loop above draws until the same label comes round, since the pool may hand out the other
    // one first. Only this label has faded, so only it can show that the alpha is restored.
    label->SetValueText(1);
    label->GetSceneObject().SetActive(true);
    world.Step();
    EXPECT_FLOAT_EQ(text.GetColor().a, 1.0f);
}

// The last case starts at 6 and must sink 2.8 units to 3.2, which a rise by a fixed distance would
// fail. The texts also show that trailing zeros are dropped.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardLabel,
    ::testing::Values(LabelCase{"Tenth", 0.1f, "+0.1", 0.0f}, LabelCase{"Whole", 2.0f, "+2", 0.0f},
                      LabelCase{"Zero", 0.0f, "+0", 0.0f},
                      LabelCase{"StartedAboveItsHeightMovesDown", 28.75f, "+28.75", 6.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZombieTests
