/*
 * Steers the zombie's navigation agent through one walk. Awake sets the speed, each enabling
 * switches the agent on and gives it the destination, and Update turns the zombie along the
 * agent's velocity. Both death events switch the agent off, which also ends the turning, so Update
 * leaves a dying body's rotation alone.
 */
#include "game/zombies/ZombieMovement.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieSpawnerManager.h"

RH_REGISTER_COMPONENT(_Game::Enemy::ZombieMovement);

namespace _Game::Enemy {

using _Tools::Extensions::ComponentExtensions;

void ZombieMovement::Awake() {
    _zombieHealth = GetComponent<ZombieHealth>();
    _navigationAgent = GetComponent<Engine::NavAgent>();
    if (Engine::NavAgent* agent = _navigationAgent.Get()) agent->SetSpeed(_speed);
}

void ZombieMovement::OnEnable() {
    Engine::NavAgent* agent = _navigationAgent.Get();
    if (!agent) return;
    // StopWalking left the agent off at the last death, so it is switched on before it gets a
    // destination.
    agent->SetEnabled(true);
    // The destination is taken once: the target point stands still.
    if (auto* spawners = Managers::ZombieSpawnerManager::Instance())
        if (Engine::Transform* target = spawners->TargetPoint()) agent->SetDestination(target->GetPosition());
}

void ZombieMovement::Start() {
    if (!ComponentExtensions::IsNotNull(_zombieHealth, "ZombieHealth", &GetTransform())) return;
    _zombieHealth->OnZombieCannonHit.Subscribe(this, &ZombieMovement::ZombieHealth_OnZombieCannonHit);
    _zombieHealth->OnZombieDeathEffect.Subscribe(this, &ZombieMovement::ZombieHealth_OnZombieDeathEffect);
}

void ZombieMovement::Update() {
    // The agent moves the zombie but leaves its facing alone: face the way it walks. While time
    // stands still the agent moves nothing, and the facing set last stands.
    if (Engine::Time::DeltaTime() == 0.0f) return;
    Engine::NavAgent* agent = _navigationAgent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return;
    const Engine::Vector3 velocity = agent->GetVelocity();
    const float speedSquared = velocity.x * velocity.x + velocity.z * velocity.z;
    // Compares squares to spare a root: 0.01 is a speed of 0.1. Below that the direction is too
    // unsteady to face.
    if (speedSquared < 0.01f) return;
    Engine::Transform& transform = GetTransform();
    if (velocity == _facedVelocity && transform.GetWorldVersion() == _facedVersion) return;
    constexpr float kDegreesPerRadian = 57.2957795f;
    // With x as the first argument the angle is measured from +z: velocity (0, 0, 1) gives 0
    // degrees and (1, 0, 0) gives 90.
    const float yaw = std::atan2(velocity.x, velocity.z) * kDegreesPerRadian;
    transform.SetEulerAngles({0, yaw, 0});
    _facedVelocity = velocity;
    // Read after the turn, which itself changes the version; an earlier reading would never match
    // in the next Update.
    _facedVersion = transform.GetWorldVersion();
}

void ZombieMovement::StopWalking() {
    if (Engine::NavAgent* agent = _navigationAgent.Get()) agent->SetEnabled(false);
}

void ZombieMovement::ZombieHealth_OnZombieDeathEffect() { StopWalking(); }

void ZombieMovement::ZombieHealth_OnZombieCannonHit(float, Engine::Vector3, float) { StopWalking(); }

}  // namespace _Game::Enemy
