/*
 * Turns the two death events of ZombieHealth into the animator trigger "Death". Awake fetches the
 * health component and Start subscribes to it. A collapse also switches on root motion, which
 * OnDisable switches off again so that the next walk starts without it.
 */
#include "game/zombies/ZombieAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/zombies/ZombieHealth.h"

RH_REGISTER_COMPONENT(_Game::Enemy::ZombieAnimation);

namespace _Game::Enemy {

using _Tools::Extensions::ComponentExtensions;

namespace {
int DeathTrigger() {
    // The name is hashed on the first call only; later deaths reuse the id.
    static const int id = Engine::Animator::StringToHash("Death");
    return id;
}
}  // namespace

void ZombieAnimation::Awake() { _zombieHealth = GetComponent<ZombieHealth>(); }

void ZombieAnimation::Start() {
    if (!ComponentExtensions::IsNotNull(_zombieHealth, "ZombieHealth", &GetTransform())) return;
    _zombieHealth->OnZombieCannonHit.Subscribe(this, &ZombieAnimation::ZombieHealth_OnZombieCannonHit);
    _zombieHealth->OnZombieDeathEffect.Subscribe(this, &ZombieAnimation::ZombieHealth_OnZombieDeathEffect);
}

void ZombieAnimation::OnDisable() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetApplyRootMotion(false);
}

void ZombieAnimation::PlayDeathAnimation() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(DeathTrigger());
}

void ZombieAnimation::ZombieHealth_OnZombieDeathEffect() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetApplyRootMotion(true);
    PlayDeathAnimation();
}

// Root motion is left alone here: ZombiePhysics throws the body with an impulse on the same event.
void ZombieAnimation::ZombieHealth_OnZombieCannonHit(float, Engine::Vector3, float) { PlayDeathAnimation(); }

}  // namespace _Game::Enemy
