/*
 * Gives the animator beside it an override controller carrying this weapon's clip, then fires the
 * "Shoot" trigger each time the weapon raises OnWeaponFired. The override is set up on wake and
 * the subscription follows in Start.
 */
#include "game/weapons/WeaponAnimation.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "game/toolkit/ComponentExtensions.h"

// Wakes after the animator beside it, whose controller is loaded on its own wake.
RH_REGISTER_COMPONENT_ORDER(_Game::Gun::WeaponAnimation, Engine::Animator::kExecutionOrder + 1);

namespace _Game::Gun {

namespace {
const int kShoot = Engine::Animator::StringToHash("Shoot");
}

void WeaponAnimation::Awake() {
    _animator = GetComponent<Engine::Animator>();
    Engine::Animator* animator = _animator.Get();
    auto* library = Engine::Runtime::Current().GetServer<Engine::AnimationLibrary>();
    // Without a clip path the animator keeps its controller as it is, and shots still set the
    // trigger.
    if (!animator || !library || _shootingClip.empty()) return;
    _animatorOverrideController = animator->MakeOverride();
    if (!_animatorOverrideController) return;
    _animatorOverrideController->SetClip("Shoot", library->LoadClip(_shootingClip));
    animator->SetOverride(_animatorOverrideController);
}

void WeaponAnimation::Start() {
    // Done before the weapon check, so the animator keeps its state through a disable even when no
    // weapon is assigned.
    if (Engine::Animator* animator = _animator.Get()) animator->SetKeepStateOnDisable(true);
    if (!_Tools::Extensions::ComponentExtensions::IsNotNull(_weapon, "Weapon", &GetTransform())) return;
    _weapon->OnWeaponFired.Subscribe(this, &WeaponAnimation::PlayShootingAnimation);
}

void WeaponAnimation::PlayShootingAnimation() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(kShoot);
}

}  // namespace _Game::Gun
