#include "game/trains/TrainPartCollision.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/flow/ConstUtils.h"
#include "game/zombies/IKillable.h"
#include "game/zombies/KillSource.h"

RH_REGISTER_COMPONENT(_Game::Train::TrainPartCollision);

namespace _Game::Train {

void TrainPartCollision::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& object = other.GetSceneObject();
    // A dying zombie drops its tag at once, so the carriages behind pass through it.
    if (!object.CompareTag(Helpers::ConstUtils::ZOMBIE_TAG)) return;
    auto* killable = object.GetComponent<Enemy::IKillable>();
    if (!killable) return;
    Enemy::KillAttribution::Scope scope(Enemy::KillSource::TrainContact);
    killable->Death(_rewardOnKill, _hitColor);
}

}  // namespace _Game::Train
