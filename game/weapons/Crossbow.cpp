#include "game/weapons/Crossbow.h"

#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/ComponentExtensions.h"

RH_REGISTER_COMPONENT(_Game::Gun::Crossbow);

namespace _Game::Gun {

void Crossbow::Awake() { _weapon = GetComponent<Weapon>(); }

void Crossbow::Start() {
    if (!_Tools::Extensions::ComponentExtensions::IsNotNull(_weapon, "Weapon", &GetTransform())) return;
    _weapon->OnWeaponFired.Subscribe(this, &Crossbow::Weapon_OnWeaponFired);
}

void Crossbow::Weapon_OnWeaponFired() {
    DisableArrow();
    // Every shot schedules its own show, so with several points the first one's show comes first.
    InvokeAfter(kReloadShowDelay, Engine::Action::Bind(this, &Crossbow::EnableArrow));
}

void Crossbow::EnableArrow() {
    if (Engine::SceneObject* arrow = _arrow.Get()) arrow->SetActive(true);
}

void Crossbow::DisableArrow() {
    if (Engine::SceneObject* arrow = _arrow.Get()) arrow->SetActive(false);
}

}  // namespace _Game::Gun
