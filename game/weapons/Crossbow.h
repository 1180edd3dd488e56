#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/weapons/Weapon.h"

namespace _Game::Gun {

/// Hides the crossbow's loaded arrow at each shot and shows it again 0.3 s of game time later.
class Crossbow final : public Engine::Component {
    RH_COMPONENT(Crossbow)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _arrow); }

    void EnableArrow();
    void DisableArrow();

    static constexpr float kReloadShowDelay = 0.3f;

protected:
    void Awake() override;
    void Start() override;

private:
    void Weapon_OnWeaponFired();

    Engine::Ref<Engine::SceneObject> _arrow;
    Engine::Ref<Weapon> _weapon;
};

}  // namespace _Game::Gun
