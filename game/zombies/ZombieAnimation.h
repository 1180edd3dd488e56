/*
 * Declares the component that ties a zombie's death events to its animator.
 */
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace _Game::Enemy {

class ZombieHealth;

/// Plays the zombie's death on its animator.
class ZombieAnimation final : public Engine::Component {
    RH_COMPONENT(ZombieAnimation)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _animator); }

    /// Sets the animator trigger "Death".
    void PlayDeathAnimation();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void ZombieHealth_OnZombieDeathEffect();
    // The parameters match the event's signature; the animation uses none of them.
    void ZombieHealth_OnZombieCannonHit(float forceValue, Engine::Vector3 direction, float lifeTime);

    Engine::Ref<Engine::Animator> _animator;
    // Fetched from the same object in Awake, so unlike the animator it is not a visited field.
    Engine::Ref<ZombieHealth> _zombieHealth;
};

}  // namespace _Game::Enemy
