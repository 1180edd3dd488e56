// The firing cycle: volleys from every child point, bullets of the weapon's own kind paying the
// right income, and the rate following game time whatever the frame step.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ammunition/AmmoPools.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/ui/TrainIncome.h"
#include "game/ui/WeaponIncome.h"
#include "game/weapons/Weapons.h"
#include "tests/game/weapons/WeaponScene.h"

namespace WeaponTests {
namespace {

namespace G = _Game::Gun;
namespace A = _Game::Ammunition;
namespace M = _Game::Managers;
using _Tools::Helpers::GenericObjectPool;

/// Bullets of `Kind` in flight: taken from the pool and not yet returned.
template <class Kind>
std::vector<Kind*> InFlight(Engine::Scene& scene) {
    std::vector<Kind*> all;
    // The false argument leaves inactive objects out, so bullets idle in the pool are not counted.
    // Results from each root are added to the same list.
    for (const auto& root : scene.GetRoots()) root->GetComponentsInChildren(all, false);
    return all;
}

// The functions hide the concrete weapon and bullet types, so one table can hold all weapons and
// one test body can run them.
struct FiringCase {
    const char* name;
    std::function<G::Weapon&(WeaponScene&)> add;
    std::function<int(Engine::Scene&)> inFlight;
    bool towerIncome;
};

template <class W, class Kind>
FiringCase Case(const char* name, bool towerIncome) {
    // The weapon gets three points, and the counter looks only for its own bullet kind, so a
    // weapon that took from a wrong pool would count 0.
    return {name, [](WeaponScene& w) -> G::Weapon& { return w.AddWeapon<W>(3); },
            [](Engine::Scene& s) { return static_cast<int>(InFlight<Kind>(s).size()); }, towerIncome};
}

class Firing : public ::testing::TestWithParam<FiringCase> {};

TEST_P(Firing, ThreePointsFireThreeBulletsEveryHalfSecondPayingTheirIncome) {
    const FiringCase& c = GetParam();
    WeaponScene world([](Engine::Store& store) {
        // The two incomes differ on purpose: a bullet loaded from the wrong manager would carry
        // 0.3 in place of 0.7, or the reverse.
        store.SetFloat("WeaponIncome", 0.7f);
        store.SetFloat("TrainIncome", 0.3f);
    });
    G::Weapon* weapon = nullptr;
    int fired = 0;
    world.Build([&](Engine::Scene&) { weapon = &c.add(world); });
    weapon->OnWeaponFired.Subscribe(Engine::Action::FromCallable([&] { ++fired; }));
    // The volley count is static and carries on from earlier weapons and tests, so only the
    // difference is compared.
    const long long volleysBefore = G::Weapon::Volleys();

    // The first volley comes 0.5 s after wake, plus at most one frame.
    world.Run(0.45f);
    EXPECT_EQ(fired, 0);
    world.Run(0.1f);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(c.inFlight(*world.scene), 3);
    // The runs add up to 1.05 s, just past the volleys at 0.5 and 1.0. The event comes once for
    // each bullet and the counter goes up once for each volley, hence 6 against 2.
    world.Run(0.5f);
    EXPECT_EQ(fired, 6);
    EXPECT_EQ(G::Weapon::Volleys() - volleysBefore, 2);

    // The bullets are gathered by their base type, so the income check covers whatever was fired,
    // of any kind.
    std::vector<A::Ammo*> bullets;
    for (const auto& root : world.scene->GetRoots()) root->GetComponentsInChildren(bullets, false);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(bullets.empty());
    for (const A::Ammo* bullet : bullets)
        EXPECT_FLOAT_EQ(bullet->GetIncomeValue(), c.towerIncome ? 0.7f : 0.3f);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, Firing,
    ::testing::Values(Case<G::MachineGun, A::MachineGunAmmo>("MachineGun", true),
                      Case<G::Turret, A::TurretAmmo>("Turret", true),
                      Case<G::Cannon, A::CannonAmmo>("Cannon", true),
                      Case<G::SmallTrainWeapon, A::SmallTrainAmmo>("SmallTrainWeapon", false),
                      Case<G::MediumTrainWeapon, A::MediumTrainAmmo>("MediumTrainWeapon", false),
                      Case<G::SuperLargeTrainWeapon, A::SuperLargeTrainAmmo>("SuperLargeTrainWeapon", false)),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Firing, BulletsLeaveFromThePointAlongItsForward) {
    WeaponScene world;
    G::Turret* turret = nullptr;
    world.Build([&](Engine::Scene&) { turret = &world.AddWeapon<G::Turret>(1, {2, 1, 3}); });
    // A quarter turn about y takes the forward direction from +z to +x. It is made after Build but
    // well before the first shot at 0.5 s.
    turret->GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    world.Run(0.52f);
    const auto bullets = InFlight<A::TurretAmmo>(*world.scene);
    ASSERT_EQ(bullets.size(), 1u);
    const Engine::Vector3 p = bullets[0]->GetTransform().GetPosition();
    // The bullet may already have flown a little way when it is read, so x is only bounded from
    // below, while y and z must still be those of the point.
    EXPECT_GT(p.x, 2.0f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
}

TEST(Firing, ABulletLoadedAfterAnIncomePurchasePaysTheNewIncomeOneInFlightTheOld) {
    WeaponScene world([](Engine::Store& store) { store.SetFloat("Cash", 100); });
    G::MachineGun* gun = nullptr;
    world.Build([&](Engine::Scene&) { gun = &world.AddWeapon<G::MachineGun>(1); });
    world.Run(0.52f);
    // The first bullet is kept by pointer, so it can be told apart from the one loaded after the
    // purchase.
    const auto first = InFlight<A::MachineGunAmmo>(*world.scene);
    ASSERT_EQ(first.size(), 1u);
    // The request is raised with an empty action because no button waits for a refresh here.
    _Game::UI::Upgrade::WeaponIncome::OnWeaponIncomeIncrease.Raise(Engine::Action{});
    world.Run(0.5f);
    EXPECT_FLOAT_EQ(first[0]->GetIncomeValue(), 0.1f) << "in flight keeps what it was loaded with";
    const auto after = InFlight<A::MachineGunAmmo>(*world.scene);
    // The second volley came at about 1.0 s while the first bullet was still flying, so both are
    // in the scene: one loaded at 0.1 and one at 0.3.
    ASSERT_EQ(after.size(), 2u);
    for (const auto* bullet : after) {
        if (bullet == first[0]) continue;
        EXPECT_FLOAT_EQ(bullet->GetIncomeValue(), 0.3f);
    }
}

TEST(Firing, TwiceTheGameSpeedFiresTwiceAsOftenInRealTime) {
    auto volleysIn = [](float timeScale) {
        WeaponScene world;
        G::Turret* turret = nullptr;
        world.Build([&](Engine::Scene&) { turret = &world.AddWeapon<G::Turret>(1); });
        int fired = 0;
        turret->OnWeaponFired.Subscribe(Engine::Action::FromCallable([&] { ++fired; }));
        Engine::Time::SetTimeScale(timeScale);
        world.Run(5.0f);
        // The time scale is global, so it goes back to 1 before the next world is built and
        // measured.
        Engine::Time::SetTimeScale(1);
        return fired;
    };
    const int normal = volleysIn(1);
    const int doubled = volleysIn(2);
    // At one volley every 0.5 s the tenth is due right at the end of the 5 seconds, so 9 with a
    // tolerance of 1 holds whether it still falls inside or not.
    EXPECT_NEAR(normal, 9, 1);
    EXPECT_NEAR(doubled, 2 * normal, 2);
}

TEST(Firing, AWeaponWithoutPointsNeverFiresButKeepsCounting) {
    WeaponScene world;
    G::Turret* turret = nullptr;
    // With 0 points there is nowhere to fire from, yet the cycle goes on: the counter rises with
    // each cycle, not with each bullet.
    world.Build([&](Engine::Scene&) { turret = &world.AddWeapon<G::Turret>(0); });
    int fired = 0;
    turret->OnWeaponFired.Subscribe(Engine::Action::FromCallable([&] { ++fired; }));
    const long long before = G::Weapon::Volleys();
    world.Run(2.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(G::Weapon::Volleys() - before, 4) << "an empty volley every 0.5 s";
}

class FrameStep : public ::testing::TestWithParam<double> {};

TEST_P(FrameStep, VolleysKeepTheirRateAndABulletMeetsAZombieOnItsPathHoweverLongTheFrames) {
    const double dt = GetParam();
    WeaponScene world;
    G::Turret* turret = nullptr;
    world.Build([&](Engine::Scene&) { turret = &world.AddWeapon<G::Turret>(1); });
    // At speed 36 a frame of 1/20 s moves the bullet 1.8 units and one of 1/10 s moves it 3.6. It
    // then stands at 5.4 or 3.6 and next at 7.2, and the zombie at 6.3 is met only if the path
    // between frames is tested too.
    world.Configure(*turret, R"({"_ammoSpeed": 36})");
    // In the path of the first bullet, between where frames of 1/20 s or 1/10 s leave it.
    TestZombie& zombie = world.AddZombie({0, 0, 6.3f});
    const long long before = G::Weapon::Volleys();
    // Adding 0.5 before the cast rounds to the nearest whole frame, so 3.2 / 0.1 gives 32 even if
    // the division falls just short. The run ends 0.2 s after the sixth volley and 0.3 s before
    // the seventh, more than the longest frame.
    world.game.Step(static_cast<int>(3.2 / dt + 0.5), dt);
    EXPECT_EQ(G::Weapon::Volleys() - before, 6) << "one every 0.5 s";
    // Later bullets take the same path, so a count of one also shows that the zombie is not killed
    // a second time.
    ASSERT_EQ(zombie.kills.size(), 1u);
    EXPECT_EQ(zombie.kills[0].source, KillSource::TowerBullet);
}

// The case names use the rounded frame rate, 60, 30, 20 and 10, because a test name cannot contain
// the decimal point of the step itself.
INSTANTIATE_TEST_SUITE_P(Steps, FrameStep, ::testing::Values(1.0 / 60, 1.0 / 30, 0.05, 0.1),
                         [](const auto& info) { return "Frames" + std::to_string(static_cast<int>(1 / info.param + 0.5)) + "PerSecond"; });

}  // namespace
}  // namespace WeaponTests
