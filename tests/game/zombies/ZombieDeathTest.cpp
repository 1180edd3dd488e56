// The zombie and its four deaths: what each pays and shows, how the body moves, the tower gun's
// target list by build-up level, one reward per death whatever kills it, and the zombie that
// comes back from the pool walking.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/TextLabel.h"
#include "game/ammunition/AmmoPools.h"
#include "game/effects/EffectPools.h"
#include "game/zombies/ZombieValueTextPool.h"
#include "game/toolkit/MaterialPropertyOverride.h"
#include "game/zombies/WeaponTargetManager.h"
#include "tests/game/zombies/ZombieWorld.h"
#include "tests/support/FieldPoke.h"

namespace ZombieTests {
namespace {

using _Game::Enemy::KillSource;
using _Game::Enemy::WeaponTargetManager;
using _Game::Enemy::ZombieHealth;
using _Game::Enemy::ZombieTally;

// The order counts: KindName indexes its names by these values, and the AnyDeathCalledAgain case
// casts strike % 4 to a Kind, so a new entry needs both changed.
enum class Kind { Reward, Colour, KnockBack, Water };

// One row per way of dying, holding what the test expects to see right after the call. The flags
// thrown and sinks also choose which way the body must have moved a second later.
struct DeathCase {
    const char* name;
    Kind kind;
    bool raisesDeathEffect;
    int splats;
    int splashes;
    bool thrown;  // a solid body under gravity
    bool sinks;   // falls with its collider still a trigger
};

class Deaths : public ::testing::TestWithParam<DeathCase> {};

const Engine::Color kHit{1, 0.2f, 0.1f, 1};

// Each kind pays the same 0.5, so the tests can expect one amount whichever death they use. The
// knock-back overload takes the force, 4, first and the reward last; the default direction points
// up and towards -z.
void Kill(ZombieHealth& health, Kind kind, Engine::Vector3 direction = {0, 1, -1}) {
    switch (kind) {
        case Kind::Reward:
            health.Death(0.5f);
            break;
        case Kind::Colour:
            health.Death(0.5f, kHit);
            break;
        case Kind::KnockBack:
            health.Death(4.0f, direction, 0.5f);
            break;
        case Kind::Water:
            health.DeathByWater(0.5f);
            break;
    }
}

// Checks in three stages: right after the call with no frame stepped in between, then one second
// later for the body's movement, and finally just past two seconds for the return to the pool.
TEST_P(Deaths, EachDeathPaysAtOnceShowsItsLabelAndReturnsTheZombieAfterTwoSeconds) {
    const DeathCase& c = GetParam();
    ZombieWorld world("");
    ZombieParts z(world.Spawn({0, 0, 0}));
    world.Step();
    int deathEffects = 0;
    z.health.OnZombieDeathEffect.Subscribe(Engine::Action::FromCallable([&deathEffects] { ++deathEffects; }));
    std::vector<float> paid;
    // The delegate is kept in a variable because Unsubscribe needs the same one. OnZombieDeath is
    // static while paid is a local captured by reference, so a subscription left behind would
    // outlast the vector it writes to.
    auto payer = Engine::Delegate<float>::FromCallable([&paid](float reward) { paid.push_back(reward); });
    ZombieHealth::OnZombieDeath.Subscribe(payer);

    Kill(z.health, c.kind);
    ZombieHealth::OnZombieDeath.Unsubscribe(payer);

    // Comparing the whole vector catches a missing payment, a wrong amount and a second payment in
    // one check.
    EXPECT_EQ(paid, std::vector<float>{0.5f}) << "paid once, at once";
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), 0.5f) << "the ledger heard it";
    EXPECT_EQ(world.CountActive<_Game::Enemy::ZombieValueText>(), 1) << "the label shows at once";
    EXPECT_EQ(deathEffects, c.raisesDeathEffect ? 1 : 0);
    EXPECT_EQ(world.CountActive<_Game::Effects::SplatEffect>(), c.splats);
    EXPECT_EQ(world.CountActive<_Game::Effects::WaterSplash>(), c.splashes);
    EXPECT_TRUE(z.object.CompareTag("Untagged"));
    EXPECT_EQ(z.object.GetLayer(), Engine::Layers::NameToLayer("Default")) << "off the zombie layer";
    for (const char* part : {"Model/Head/Skull", "Model/ArmL/Arm", "Model/LegL/Shin", "Model/Torso", "Model/Head/EyeR"}) {
        auto* paint = z.object.FindByPath(part)->GetComponent<_Tools::Helpers::MaterialPropertyOverride>();
        ASSERT_NE(paint, nullptr) << part;
        EXPECT_EQ(paint->GetColorValue("_Color", 0), (Engine::Color{0.15f, 0.14f, 0.14f, 1})) << "dead zombies turn the prefab's charcoal whole: " << part;
    }
    // A body that is no longer kinematic is moved by physics. Both the thrown and the sinking
    // zombie need that, while the other two deaths leave it kinematic.
    EXPECT_EQ(!z.body.IsKinematic(), c.thrown || c.sinks);
    // Just the thrown body turns solid, so the ground can stop it. The sinking one stays a
    // trigger, which is why nothing holds it up.
    EXPECT_EQ(z.collider.IsTrigger(), !c.thrown);
    EXPECT_FALSE(z.object.GetComponent<Engine::NavAgent>()->IsEnabled()) << "a dying zombie stops walking";
    // The hit colour is passed in by this overload alone, so the particles' start colour is
    // compared for this row and no other.
    if (c.kind == Kind::Colour) {
        for (const char* path : {"DeathBurst", "DeathChunks"}) {
            auto* particles = z.object.FindByPath(path)->GetComponent<Engine::ParticleSystem>();
            EXPECT_TRUE(particles->IsPlaying()) << path;
            EXPECT_EQ(particles->GetStartColor(), kHit) << path;
        }
    }

    // No frame has run since the death, so this height is the starting point for the movement
    // check below.
    const float startY = z.zombie.GetTransform().GetPosition().y;
    world.StepSeconds(1.0f);
    const float y = z.zombie.GetTransform().GetPosition().y;
    if (c.sinks) {
        EXPECT_LT(y, startY - 1.0f) << "water lets it fall through the ground";
    } else if (c.thrown) {
        EXPECT_GT(y, startY + 0.1f) << "thrown up and back";
    } else {
        EXPECT_NEAR(y, startY, 0.2f) << "it collapses where it stands";
    }
    EXPECT_TRUE(z.object.IsActiveSelf());

    // Together with the second above this makes 2.02 s, a little past the 2.0 s limit. The zombie
    // was still active at 1.0 s, so the return must fall between the two checks.
    world.StepSeconds(1.02f);
    EXPECT_FALSE(z.object.IsActiveSelf()) << "back in the pool after 2.0 s";
    EXPECT_EQ(_Game::Pools::Enemy::ZombiePool::Instance()->IdleCount(), 4u);
}

// Knock-back is the odd row out: it raises no death effect and leaves neither splat nor splash.
// The water row swaps the splat for a splash, and the hit-colour row relies on its particles
// instead.
INSTANTIATE_TEST_SUITE_P(Operations, Deaths,
                         ::testing::Values(DeathCase{"Reward", Kind::Reward, true, 1, 0, false, false},
                                           DeathCase{"HitColour", Kind::Colour, true, 0, 0, false, false},
                                           DeathCase{"KnockBack", Kind::KnockBack, false, 0, 0, true, false},
                                           DeathCase{"Water", Kind::Water, true, 0, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
    const char* name;
    int level;
    bool listed;           // entering the detection circle lists the zombie
    bool colliderOnDeath;  // the collider stays on while the zombie dies
};

class TargetList : public ::testing::TestWithParam<LevelCase> {};

// At level 1 the zombie is listed on entering the circle and loses its collider when it dies. At
// the higher levels tested it is never listed and keeps the collider, so both checks flip
// together.
TEST_P(TargetList, OnlyTheFirstBuildUpListsZombiesAndDropsThemAtDeath) {
    const LevelCase& c = GetParam();
    ZombieWorld world(R"({"name": "Circle", "tag": "DetectionCircle", "position": [0, 0, 6], "components": [
        {"type": "Collider", "_shape": "Sphere", "_size": [2, 2, 2], "_isTrigger": true}]})",
                      {.buildUpLevel = c.level});
    ZombieParts z(world.Spawn({0, 0, 0}));
    // This is a reference to the live list, so the sizes read later include what the steps and the
    // death have changed.
    auto& targets = WeaponTargetManager::Instance()->zombies;
    // Walk through the circle twice: out of it, then back in.
    world.StepSeconds(0.1f);
    // The zombie is placed at the circle's centre, then four units past it, then back. The three
    // frames after each move give the physics time to notice the trigger being entered or left.
    z.zombie.GetTransform().SetPosition({0, 0, 6});
    world.Step(3);
    z.zombie.GetTransform().SetPosition({0, 0, 10});
    world.Step(3);
    z.zombie.GetTransform().SetPosition({0, 0, 6});
    world.Step(3);
    // The first entry makes one, leaving does not take it away, and the second entry adds another,
    // giving two entries for the same zombie.
    EXPECT_EQ(targets.size(), c.listed ? 2u : 0u) << "no duplicate check";

    // No frame is stepped before the checks, so the removal and the collider change must happen
    // inside Death itself. Two entries become one, so the duplicate remains.
    z.health.Death(0.1f, kHit);
    EXPECT_EQ(targets.size(), c.listed ? 1u : 0u) << "one entry removed by a death";
    EXPECT_EQ(z.collider.IsEnabled(), c.colliderOnDeath);
}

INSTANTIATE_TEST_SUITE_P(BuildUpLevels, TargetList,
                         ::testing::Values(LevelCase{"Level1", 1, true, false},
                                           LevelCase{"Level2", 2, false, true},
                                           LevelCase{"Level4", 4, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Launches one bullet of `Kind` from `from` along `direction`, as a weapon does.
template <class Kind>
void Launch(Engine::Vector3 from, Engine::Vector3 direction) {
    // The pool comes from a static Instance, so the world must hold one for this bullet type; the
    // cases that launch bullets pass kAmmoPools as their roots.
    Kind* ammo = _Tools::Helpers::GenericObjectPool<Kind>::Instance()->Get();
    ammo->GetTransform().SetPositionAndRotation(from, Engine::Math::LookRotation(direction));
    ammo->SetSpeed(30);
    // At speed 30 this gives a reach of 15 units, well beyond the 3 or so units the cases below
    // start from.
    ammo->SetLifetime(0.5f);
    ammo->SetIncomeValue(0.5f);
    // Activation comes last, so the bullet wakes with its position, speed, lifetime and income
    // already in place.
    ammo->GetSceneObject().SetActive(true);
}

/// Puts the killer named "Killer" on the body, or, every other time, well away from it, so a
/// trigger meets the body afresh each time it comes back.
void MoveOnto(ZombieWorld& world, Engine::Vector3 body, int strike) {
    // Even strikes land on the body and odd ones 40 units above it, so the 18 strikes in OneDeath
    // make nine separate contacts.
    world.Find("Killer").GetTransform().SetPosition(strike % 2 == 0 ? body : body + Engine::Vector3{0, 40, 0});
}

// The source and reward are those of the first death. Whatever later strikes do, the test expects
// these to remain the one payment and the one credit.
struct KillerCase {
    const char* name;
    std::string roots;  // the killer and what it needs, as scene roots
    KillSource source;
    float reward;
    /// Brings the killer to the body standing at `body` again; `strike` counts from 0.
    std::function<void(ZombieWorld&, ZombieParts&, Engine::Vector3 body, int strike)> strike;
};

std::string FenceRoot(const char* category) {
    return std::string(R"({"name": "Killer", "components": [
        {"type": "Collider", "_size": [2, 2, 2], "_center": [0, 1, 0], "_isTrigger": true},
        {"type": "Fence", "_fenceCategory": ")") +
           category + R"("}]})";
}

// There is no "Killer" root here: the bullets are launched by the strike functions. The explosion
// pool is included alongside the shells, whose blasts those cases depend on.
const char* const kAmmoPools = R"({"name": "AmmoPools", "children": [
    {"name": "TurretAmmoPool", "components": [{"type": "TurretAmmoPool", "_initialPoolSize": 2, "_objectPrefab": "prefabs/weapons/ammo/TurretAmmo.json"}]},
    {"name": "CannonAmmoPool", "components": [{"type": "CannonAmmoPool", "_initialPoolSize": 2, "_objectPrefab": "prefabs/weapons/ammo/CannonAmmo.json"}]},
    {"name": "CannonAmmoExplosionEffectPool", "components": [{"type": "CannonAmmoExplosionEffectPool", "_initialPoolSize": 2, "_objectPrefab": "prefabs/effects/CannonAmmoExplosion.json"}]}]})";

// The list is built while gtest registers its tests, before any world exists. The strike functions
// therefore capture no world or zombie and receive both as arguments when a test runs.
std::vector<KillerCase> Killers() {
    const auto moveOnto = [](ZombieWorld& w, ZombieParts&, Engine::Vector3 body, int strike) {
        MoveOnto(w, body, strike);
    };
    std::vector<KillerCase> cases = {
        {"LaserHeldOnTheBody",
         R"({"name": "WeaponIncomeManager", "components": [{"type": "WeaponIncomeManager", "_defaultIncome": 0.7}]},
            {"name": "Killer", "components": [{"type": "LaserGun", "_shootingPoint": "Killer", "_zombieLayer": ["Zombie"]}]})",
         KillSource::Laser, 0.7f,
         [](ZombieWorld& w, ZombieParts&, Engine::Vector3 body, int) {
             // Unlike MoveOnto this never moves the killer away. The gun is put back 4 units
             // behind the body at chest height on each strike, so the beam follows a body that
             // moves.
             w.Find("Killer").GetTransform().SetPosition(body + Engine::Vector3{0, 0.9f, -4});
         }},
        {"CannonBlast", kAmmoPools, KillSource::Shell, 0.5f,
         [](ZombieWorld&, ZombieParts&, Engine::Vector3 body, int) {
             // Starting 3 units up at speed 30, the shell needs about 0.1 s to come down, which is
             // the six frames the test steps between strikes.
             Launch<_Game::Ammunition::CannonAmmo>(body + Engine::Vector3{0.5f, 3, 0}, {0, -1, 0});
         }},
        // A blast throws what it kills; a body collapsing where it stands is in reach of the
        // blasts that go off on the ground beside it.
        {"CannonBlastOnACollapsingBody", kAmmoPools, KillSource::Unknown, 0.5f,
         [](ZombieWorld&, ZombieParts& z, Engine::Vector3 body, int strike) {
             // Strike 0 kills directly, with no weapon involved, so the expected source is
             // Unknown. The shells that follow land 2 units to the side and must neither pay again
             // nor claim the kill.
             if (strike == 0) Kill(z.health, Kind::Reward);
             else Launch<_Game::Ammunition::CannonAmmo>(body + Engine::Vector3{2, 3, 0}, {0, -1, 0});
         }},
        {"Arrow", kAmmoPools, KillSource::TowerBullet, 0.5f,
         [](ZombieWorld&, ZombieParts&, Engine::Vector3 body, int) {
             Launch<_Game::Ammunition::TurretAmmo>(body + Engine::Vector3{0, 0.9f, -3}, {0, 0, 1});
         }},
        {"TrainPart", R"({"name": "Killer", "layer": "Train", "components": [
            {"type": "Collider", "_size": [1, 1, 2], "_center": [0, 0.5, 0], "_isTrigger": true},
            {"type": "PhysicsBody", "_isKinematic": true, "_useGravity": false},
            {"type": "TrainPartCollision", "_rewardOnKill": 0.3}]})",
         KillSource::TrainContact, 0.3f, moveOnto},
        // Whatever killer comes next: each of the four deaths again, straight on the body.
        {"AnyDeathCalledAgain", "", KillSource::Unknown, 0.5f,
         [](ZombieWorld&, ZombieParts& z, Engine::Vector3, int strike) { Kill(z.health, Kind(strike % 4)); }},
    };
    // The category serves as both the test name and the value in the JSON. These are string
    // literals, so the name pointer kept in the case stays valid.
    for (const char* category : {"Spike", "Water", "Saw", "Speaker"})
        cases.push_back({category, FenceRoot(category), KillSource::Fence, 0.1f, moveOnto});
    return cases;
}

// gtest finds this by argument lookup when it describes a parameter; without it, a failure would
// show the struct as raw bytes.
void PrintTo(const KillerCase& c, std::ostream* out) { *out << c.name; }

class OneDeath : public ::testing::TestWithParam<KillerCase> {};

TEST(RewardLabels, DeathsCloseTogetherShareOneLabelThatShowsTheirSum) {
    ZombieWorld world("");
    // Two deaths a step apart and a third far off; the second dies while the first label rises.
    ZombieParts first(world.Spawn({0, 0, 0})), second(world.Spawn({1, 0, 0})), far(world.Spawn({6, 0, 0}));
    world.Step();
    std::vector<float> paid;
    auto payer = Engine::Delegate<float>::FromCallable([&paid](float reward) { paid.push_back(reward); });
    ZombieHealth::OnZombieDeath.Subscribe(payer);
    Kill(first.health, Kind::Reward);
    // Twenty frames is about a third of a second, short enough that the first label is still
    // showing when its neighbour dies.
    world.Step(20);
    Kill(second.health, Kind::Reward);
    Kill(far.health, Kind::Reward);
    ZombieHealth::OnZombieDeath.Unsubscribe(payer);

    EXPECT_EQ(paid, (std::vector<float>{0.5f, 0.5f, 0.5f})) << "every death still pays on its own";
    EXPECT_EQ(ZombieTally::killed, 3);
    std::vector<_Game::Enemy::ZombieValueText*> labels;
    for (const auto& scene : world.game.runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 2u) << "the two near deaths share a label";
    // The shared label holds 0.5 + 0.5 = 1 and the far one 0.5, so the sum must be 1.5, equal to
    // the three rewards tallied.
    float shown = 0;
    for (const auto* label : labels) shown += label->GetValue();
    EXPECT_FLOAT_EQ(shown, ZombieTally::rewards) << "the labels show every reward paid";
    std::vector<std::string> texts;
    for (const auto* label : labels) texts.push_back(label->GetComponent<Engine::TextLabel>()->GetText());
    // Sorting makes the comparison independent of the order in which the labels were found; "+0.5"
    // sorts before "+1".
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"+0.5", "+1"}));
    world.StepSeconds(2.0f);
    EXPECT_EQ(world.CountActive<_Game::Enemy::ZombieValueText>(), 0) << "both fade and go back";
}

TEST_P(OneDeath, AZombieDiesOncePaysOnceAndIsCountedOnceHoweverOftenItsKillerMeetsTheBody) {
    const KillerCase& c = GetParam();
    // The last tower model: a dying body keeps its collider.
    ZombieWorld world(c.roots, {.buildUpLevel = 6});
    ZombieParts z(world.Spawn({0, 0, 0}));
    std::vector<float> paid;
    auto payer = Engine::Delegate<float>::FromCallable([&paid](float reward) { paid.push_back(reward); });
    ZombieHealth::OnZombieDeath.Subscribe(payer);
    // Met again every six frames for 1.8 s, while the body is still on the field.
    for (int strike = 0; strike < 18; ++strike) {
        // The position is read afresh for each strike because a thrown or sinking body does not
        // stay where it died.
        c.strike(world, z, z.zombie.GetTransform().GetPosition(), strike);
        world.Step(6);
    }
    ZombieHealth::OnZombieDeath.Unsubscribe(payer);
    ASSERT_TRUE(z.object.IsActiveSelf()) << "the body stayed until the end";
    EXPECT_EQ(paid, std::vector<float>{c.reward});
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), c.reward);
    EXPECT_EQ(ZombieTally::killed, 1);
    // The tally by source shows that the first killer kept the credit. In the collapsing-body
    // case, a shell claiming the kill would leave the Unknown count wrong or raise the total
    // above.
    EXPECT_EQ(ZombieTally::killedBy[static_cast<std::size_t>(c.source)], 1);
    // Deaths close together can share a label, as the RewardLabels test shows, so this count alone
    // could miss a second payment; the paid list is what rules that out.
    EXPECT_EQ(_Game::Pools::Enemy::ZombieValueTextPool::Instance()->TakenCount(), 1u) << "one label";
    // This brings the total to 2.1 s, enough for a zombie killed up to 0.1 s after the start, such
    // as by a bullet in flight, to finish its two seconds.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(z.object.IsActiveSelf());
    EXPECT_EQ(_Game::Pools::Enemy::ZombiePool::Instance()->IdleCount(), 4u) << "given back once";
}

INSTANTIATE_TEST_SUITE_P(Killers, OneDeath, ::testing::ValuesIn(Killers()),
                         [](const auto& info) { return std::string(info.param.name); });

// The table must follow the order of Kind, since the enum value is used directly as the index.
std::string KindName(Kind kind) {
    static const char* const names[] = {"Reward", "Colour", "KnockBack", "Water"};
    return names[static_cast<int>(kind)];
}

class Reuse : public ::testing::TestWithParam<Kind> {};

TEST_P(Reuse, AZombieTakenFromThePoolAgainComesBackWalking) {
    ZombieWorld world("");
    ZombieParts z(world.Spawn({0, 0, 0}));
    world.Step();
    Kill(z.health, GetParam());
    world.StepSeconds(2.1f);
    ASSERT_FALSE(z.object.IsActiveSelf());
    // The pool hands out its oldest idle zombies first; take them until this one comes back.
    _Game::Enemy::Zombie* again = nullptr;
    // The pool holds four zombies. The three that were idle all along come out first and the
    // returned one fourth, so four tries are enough, and the loop stops as soon as it appears.
    for (int i = 0; i < 4 && again != &z.zombie; ++i) again = &world.Spawn({0, 0, 0});
    ASSERT_EQ(again, &z.zombie);
    EXPECT_TRUE(z.Walking());
    EXPECT_FALSE(z.object.GetComponent<Engine::Animator>()->GetApplyRootMotion());
    // Walking is checked again after a second because something left running from the last death
    // could still act on the reused zombie after it has been spawned.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(z.Walking()) << "nothing left over from the last death switches it back";
    // It was spawned at z = 0, so passing -1 within the second proves that it really moves and is
    // not merely marked as walking.
    EXPECT_LT(z.zombie.GetTransform().GetPosition().z, -1.0f) << "it walks to the target point";
}

INSTANTIATE_TEST_SUITE_P(AfterEachDeath, Reuse,
                         ::testing::Values(Kind::Reward, Kind::Colour, Kind::KnockBack, Kind::Water),
                         [](const auto& info) { return KindName(info.param); });

}  // namespace
}  // namespace ZombieTests
