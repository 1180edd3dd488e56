/*
 * Casts a ray per frame, stretches the beam to what it meets and kills that if it is killable. A
 * frame without a kill leaves a snapshot of the versions it depended on, and later frames return
 * early while the snapshot still matches.
 */
#include "game/weapons/LaserGun.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ammunition/LayerNames.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/zombies/IKillable.h"
#include "game/zombies/KillSource.h"

RH_REGISTER_COMPONENT(_Game::Gun::LaserGun);

namespace _Game::Gun {

void LaserGun::Awake() { _zombieMask = Ammunition::LayerMaskOf(_zombieLayer, "LaserGun._zombieLayer"); }

void LaserGun::Update() {
    Engine::Transform* point = _shootingPoint.Get();
    if (!point) return;
    // A beam that killed nothing kills nothing again while neither it nor the world has moved
    // (time standing still): no ray to cast, no beam to stretch.
    const Quiet now{point->GetWorldVersion(), BeamVersion(), Engine::Physics::ChangeCount()};
    if (_lastQuiet && *_lastQuiet == now) return;
    // Cleared before the cast and set again only where nothing died, so the frame after a kill
    // casts anew and can reach the next zombie.
    _lastQuiet.reset();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(point->GetPosition(), point->Forward(), _maxDistance, _zombieMask, true,
                                  hit)) {
        DrawBeam(_maxDistance);
        // Reads the beam version again because DrawBeam may have just changed it; storing now.beam
        // would fail the next comparison and cost a second ray.
        _lastQuiet = Quiet{now.point, BeamVersion(), now.world};
        return;
    }
    DrawBeam(hit.distance);
    auto* killable = hit.collider->GetSceneObject().GetComponent<Enemy::IKillable>();
    if (!killable) {
        _lastQuiet = Quiet{now.point, BeamVersion(), now.world};
        return;
    }
    const Managers::WeaponIncomeManager* income = Managers::WeaponIncomeManager::Instance();
    // Must be alive when Death runs, so that the kill counts as the laser's.
    Enemy::KillAttribution::Scope scope(Enemy::KillSource::Laser);
    ++_Kills;
    killable->Death(income ? income->CurrentIncome() : 0.0f, _hitColor);
}

uint32_t LaserGun::BeamVersion() const {
    const Engine::Transform* beam = _beam.Get();
    return beam ? beam->GetVersion() : 0;
}

void LaserGun::DrawBeam(float length) {
    Engine::Transform* beam = _beam.Get();
    if (!beam) return;
    Engine::Vector3 scale = beam->GetLocalScale();
    // Rewriting an equal length could advance the beam's version and defeat the quiet check.
    if (scale.z == length) return;
    scale.z = length;
    beam->SetLocalScale(scale);
}

}  // namespace _Game::Gun
