/*
 * Loops a linear yoyo tween between the two local positions from Awake on; with -1 loops it never
 * completes, so OnDestroy has to kill it.
 */
#include "game/zombies/ZombieSpawnerMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

RH_REGISTER_COMPONENT(_Game::Enemy::ZombieSpawnerMovement);

namespace _Game::Enemy {

void ZombieSpawnerMovement::Awake() {
    GetTransform().SetLocalPosition(_initialPosition);
    Engine::Tweens::MoveLocal(GetTransform(), _targetPosition, _moveDuration)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void ZombieSpawnerMovement::OnDestroy() { Engine::Tweens::Kill(GetTransform()); }

}  // namespace _Game::Enemy
