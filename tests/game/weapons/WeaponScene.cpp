/*
 * Sets up a small weapon scene in two stages. The constructor resets static state, starts physics,
 * lets the caller write saved values and builds in-memory prefabs registered by name. Build then
 * creates the managers and pools, fills the pools from JSON that names those prefabs, runs the
 * caller's additions and steps one frame. The shared _references table links the stages: prefabs
 * go in first, the scene pointer during Build, and Configure resolves against both.
 */
#include "tests/game/weapons/WeaponScene.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Layers.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Trail.h"
#include "engine/physics/Collider.h"
#include "game/ammunition/AmmoPools.h"
#include "game/player/PlayerScore.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/effects/EffectPools.h"
#include "game/flow/Inventory.h"
#include "game/toolkit/VibrationUtils.h"
#include "game/zombies/WeaponTargetManager.h"
#include "tests/support/FieldPoke.h"

namespace WeaponTests {

namespace A = _Game::Ammunition;
namespace PA = _Game::Pools::Ammunition;
namespace PE = _Game::Pools::Effects;
namespace M = _Game::Managers;

// The Death overloads pass an empty source, so the real one is filled in before the kill is
// stored. Layer 0 is Default, which FixtureLayers keeps apart from Ammo, so later bullets pass a
// dead zombie even when its collider stays on.
void TestZombie::Record(Kill kill) {
    kill.source = _Game::Enemy::KillAttribution::Current();
    kills.push_back(kill);
    GetSceneObject().SetTag("Untagged");
    GetSceneObject().SetLayer(0);
    if (disableColliderOnDeath)
        if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

// The order of the names fixes the layer numbers: Zombie, Ammo and Ground must stay at 1, 2 and 3
// to match kZombieLayer, kAmmoLayer and kGroundLayer.
static Engine::PhysicsSettings FixtureLayers() {
    Engine::Layers::SetLayerNames({"Default", "Zombie", "Ammo", "Ground"});
    Engine::Layers::SetTags({"Untagged", "Zombie", "Ground", "DetectionCircle"});
    Engine::PhysicsSettings settings;
    settings.SetLayersTouch(WeaponScene::kAmmoLayer, 0, false);
    settings.SetLayersTouch(WeaponScene::kAmmoLayer, WeaponScene::kAmmoLayer, false);
    return settings;
}

WeaponScene::WeaponScene(std::function<void(Engine::Store&)> storeSetup) {
    _Game::Persistent::Inventory::ClearInventory();
    _Tools::Helpers::VibrationUtils::ResetForNewProcess();
    physics.emplace(game.runtime, FixtureLayers());
    // The runtime gets the address of the value inside the optional, so physics must not be reset
    // or emplaced again while the runtime still uses it.
    game.runtime.SetServer<Engine::PhysicsWorld>(&*physics);
    if (storeSetup) storeSetup(*game.store);
    MakePrefabs();
}

WeaponScene::~WeaponScene() = default;

// The root takes the class name, and MakePrefabs turns that into the key Build's JSON must spell
// the same way.
template <class Kind>
static std::unique_ptr<Engine::SceneObject> AmmoPrefab() {
    auto root = std::make_unique<Engine::SceneObject>(std::string(Kind::StaticClassName()));
    root->SetLayer(WeaponScene::kAmmoLayer);
    Testing::FieldPoke::Set(*root->AddComponent<Kind>(), "_radius", 0.15f);
    return root;
}

void WeaponScene::MakePrefabs() {
    auto add = [&](std::unique_ptr<Engine::SceneObject> prefab) {
        // The key and the raw pointer are taken before the move empties prefab. _prefabs owns the
        // objects, and growing the vector moves the owners, not the objects, so the pointers stay
        // valid.
        _references.prefabs["prefabs/" + prefab->GetName()] = prefab.get();
        _prefabs.push_back(std::move(prefab));
    };
    add(AmmoPrefab<A::GunAmmo>());
    add(AmmoPrefab<A::MachineGunAmmo>());
    add(AmmoPrefab<A::TurretAmmo>());
    add(AmmoPrefab<A::SmallTrainAmmo>());
    add(AmmoPrefab<A::MediumTrainAmmo>());
    add(AmmoPrefab<A::SuperLargeTrainAmmo>());
    auto shell = AmmoPrefab<A::CannonAmmo>();
    Testing::FieldPoke::Set(*shell->GetComponent<A::CannonAmmo>(), "_trailRenderer",
                            shell->CreateChild("Trail")->AddComponent<Engine::Trail>());
    add(std::move(shell));
    for (const char* name : {"PoofEffect", "CannonAmmoExplosionEffect"}) {
        auto effect = std::make_unique<Engine::SceneObject>(name);
        effect->AddComponent<Engine::ParticleSystem>();
        if (std::string_view(name) == "PoofEffect")
            effect->AddComponent<_Game::Effects::PoofEffect>();
        else
            effect->AddComponent<_Game::Effects::CannonAmmoExplosionEffect>();
        add(std::move(effect));
    }
}

template <class C>
static C* AddChildWith(Engine::SceneObject& parent) {
    return parent.CreateChild(std::string(C::StaticClassName()))->template AddComponent<C>();
}

void WeaponScene::Build(const std::function<void(Engine::Scene&)>& extra) {
    scene = &game.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
        // The callback runs before CreateSceneNow returns, so scene is set here too; without it
        // NewRoot, reached through AddWeapon inside extra, would see null and bypass the scene.
        scene = &s;
        _references.scene = &s;
        Engine::SceneObject& managers = *s.CreateRoot("Managers");
        AddChildWith<M::WeaponIncomeManager>(managers);
        AddChildWith<M::TrainIncomeManager>(managers);
        AddChildWith<M::WeaponBuildUpUpgradeManager>(managers);
        AddChildWith<_Game::Player::PlayerScore>(managers);
        AddChildWith<_Game::Enemy::WeaponTargetManager>(managers);

        Engine::SceneObject& pools = *s.CreateRoot("Pools");
        const std::pair<Engine::Component*, const char*> poolPrefabs[] = {
            {AddChildWith<PA::GunAmmoPool>(pools), "prefabs/GunAmmo"},
            {AddChildWith<PA::MachineGunAmmoPool>(pools), "prefabs/MachineGunAmmo"},
            {AddChildWith<PA::TurretAmmoPool>(pools), "prefabs/TurretAmmo"},
            {AddChildWith<PA::CannonAmmoPool>(pools), "prefabs/CannonAmmo"},
            {AddChildWith<PA::SmallTrainAmmoPool>(pools), "prefabs/SmallTrainAmmo"},
            {AddChildWith<PA::MediumTrainAmmoPool>(pools), "prefabs/MediumTrainAmmo"},
            {AddChildWith<PA::SuperLargeTrainAmmoPool>(pools), "prefabs/SuperLargeTrainAmmo"},
            {AddChildWith<PE::PoofEffectPool>(pools), "prefabs/PoofEffect"},
            {AddChildWith<PE::CannonAmmoExplosionEffectPool>(pools), "prefabs/CannonAmmoExplosionEffect"},
        };
        // The first pair yields {"_initialPoolSize": 4, "_objectPrefab": "prefabs/GunAmmo"}; the
        // prefab text has to be a key that MakePrefabs registered.
        for (auto& [component, prefab] : poolPrefabs)
            Configure(*component,
                      std::string(R"({"_initialPoolSize": 4, "_objectPrefab": ")") + prefab + R"("})");
        if (extra) extra(s);
    });
    Step();
}

void WeaponScene::Configure(Engine::Component& component, std::string_view json) {
    const nlohmann::json data = nlohmann::json::parse(json);
    Engine::ReadComponentFields(
        component, data,
        {"test scene", component.GetSceneObject().GetPath(), std::string(component.GetClassName())},
        &_references);
}

// A free name gets a root in the scene itself. Before Build, or when the name is taken, as with a
// second MachineGun, the runtime makes the object instead.
Engine::SceneObject& WeaponScene::NewRoot(std::string name) {
    if (scene && !scene->Find(name)) return *scene->CreateRoot(std::move(name));
    return *game.runtime.CreateObject(std::move(name));
}

TestZombie& WeaponScene::AddZombie(const Engine::Vector3& position, const Engine::Vector3& forward,
                                   std::string_view tag) {
    Engine::SceneObject& zombie = *game.runtime.CreateObject("Zombie");
    zombie.SetTag(std::string(tag));
    zombie.SetLayer(kZombieLayer);
    zombie.GetTransform().SetPositionAndRotation(position, Engine::Math::LookRotation(forward));
    auto* collider = zombie.AddComponent<Engine::Collider>();
    collider->SetShape(Engine::ColliderShape::Capsule);
    collider->SetSize({0.4f, 1.8f, 0.4f});
    // A height of 1.8 centred at 0.9 makes the capsule run from position up to 1.8 above it, so
    // position is where the feet stand.
    collider->SetCenter({0, 0.9f, 0});
    collider->SetTrigger(true);
    return *zombie.AddComponent<TestZombie>();
}

}  // namespace WeaponTests
