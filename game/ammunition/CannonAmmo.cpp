/*
 * Turns a shell's hit on the ground or a zombie into a blast. Awake builds the layer mask that the
 * later overlap queries filter by, AmmoDamage decides whether a touch counts, and Explode shows
 * the effect, gathers the colliders and kills through IKillable.
 */
#include "game/ammunition/CannonAmmo.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ammunition/LayerNames.h"
#include "game/effects/EffectPools.h"
#include "game/flow/ConstUtils.h"
#include "game/zombies/IKillable.h"

namespace _Game::Ammunition {

using Helpers::ConstUtils;

void CannonAmmo::Awake() {
    _zombieMask = LayerMaskOf(_zombieLayer, "CannonAmmo._zombieLayer");
    _overlaps.reserve(64);
}

void CannonAmmo::AmmoDamage(Engine::Collider& other) {
    const Engine::SceneObject& object = other.GetSceneObject();
    if (object.CompareTag(ConstUtils::GROUND_TAG) || object.CompareTag(ConstUtils::ZOMBIE_TAG)) Explode();
}

void CannonAmmo::Explode() {
    const Engine::Vector3 centre = GetTransform().GetPosition();
    // Without the pool, or when it hands out nothing, the blast is merely unseen: the kills below
    // still happen.
    if (auto* pool = Pools::Effects::CannonAmmoExplosionEffectPool::Instance()) {
        if (auto* effect = pool->Get()) {
            effect->GetTransform().SetPosition(centre);
            effect->GetSceneObject().SetActive(true);
        }
    }
    Engine::Physics::OverlapSphere(centre, _explosionRadius, _zombieMask, true, _overlaps);
    // Has to live across the whole loop, because death listeners ask KillAttribution for the
    // killer while Death is running.
    Enemy::KillAttribution::Scope scope(Enemy::KillSource::Shell);
    // A death can take colliders out of the world; the list found here is the one walked.
    for (Engine::Collider* collider : _overlaps) {
        auto* killable = collider->GetSceneObject().GetComponent<Enemy::IKillable>();
        if (!killable) continue;
        killable->Death(_explosionForce, -collider->GetTransform().Forward(), _incomeValue);
    }
}

void CannonAmmo::OnDisable() {
    Ammo::OnDisable();
    // A reused shell would otherwise show the streak of its previous flight.
    if (Engine::Trail* trail = _trailRenderer.Get()) trail->Clear();
}
}  // namespace _Game::Ammunition
