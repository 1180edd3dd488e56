#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/weapons/Weapon.h"

namespace _Game::Gun {

/// Plays this weapon's own shooting clip on every shot: weapons share one animator controller
/// whose "Shoot" clip each replaces with its own.
class WeaponAnimation final : public Engine::Component {
    RH_COMPONENT(WeaponAnimation)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _shootingClip, Engine::FieldRange::ClipFile());
        RH_FIELD(v, _weapon);
    }

    /// Sets the animator trigger "Shoot".
    void PlayShootingAnimation();

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<Engine::AnimatorOverride> _animatorOverrideController;
    /// Asset path of the clip played in place of "Shoot".
    std::string _shootingClip;
    Engine::Ref<Weapon> _weapon;
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace _Game::Gun
