/*
 * Kills a zombie that enters the trigger, in the manner its category sets. The tag check comes
 * first, then the IKillable lookup, and an object failing either is ignored. The category then
 * picks the death call, and each call passes on the same reward.
 */
#include "game/defences/Fence.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/DebugUtils.h"
#include "game/zombies/IKillable.h"
#include "game/zombies/KillSource.h"

RH_REGISTER_COMPONENT(_Game::Fence);

namespace _Game {

using Enemy::KillAttribution;
using Enemy::KillSource;

void Fence::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& object = other.GetSceneObject();
    // A dying zombie is untagged at once, so it never dies at a fence twice.
    if (!object.CompareTag(Helpers::ConstUtils::ZOMBIE_TAG)) return;
    auto* killable = object.GetComponent<Enemy::IKillable>();
    if (!killable) return;
    const Engine::Transform& zombie = object.GetTransform();
    // Must be a named local: it lives until the function returns, so the death calls below run
    // while the kill is attributed to the fence.
    KillAttribution::Scope scope(KillSource::Fence);
    switch (_fenceCategory) {
        case FenceCategory::Spike:
            // Up minus forward throws the zombie up and back relative to its own facing: up
            // (0,1,0) and forward (0,0,1) give (0,1,-1), which is about 1.41 long, not a unit
            // vector.
            killable->Death(_forceValue, zombie.Up() - zombie.Forward(), _rewardOnKill);
            break;
        case FenceCategory::Water:
            killable->DeathByWater(_rewardOnKill);
            break;
        case FenceCategory::Saw:
            killable->Death(_rewardOnKill);
            break;
        case FenceCategory::Speaker:
            killable->Death(_forceValue, -zombie.Forward(), _rewardOnKill);
            break;
        default:
            _Tools::Helpers::DebugUtils::LogError("Fence category undefined");
            break;
    }
}

void Fence::OnDisable() { Engine::Tweens::Kill(GetTransform()); }

}  // namespace _Game
