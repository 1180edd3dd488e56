#include "game/weapons/Weapon.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ammunition/Ammo.h"
#include "game/toolkit/Countdown.h"

namespace _Game::Gun {

using _Tools::Helpers::Countdown;

void Weapon::Awake() {
    _currentReloadTime = _reloadTime;
    if (_assignShootingPointsManually) return;
    // Only direct children: the model's own pieces sit beside the weapon, not below it.
    Engine::Transform& transform = GetTransform();
    for (int i = 0; i < transform.GetChildCount(); ++i) _shootingPoints.emplace_back(transform.GetChild(i));
}

void Weapon::Reload() {
    // A long frame may hold more than one reload: each fires its volley.
    const int volleys = Countdown::Advance(_currentReloadTime, Engine::Time::DeltaTime(), _reloadTime);
    for (int volley = 0; volley < volleys; ++volley) {
        for (const auto& point : _shootingPoints)
            if (Engine::Transform* transform = point.Get()) Shoot(*transform);
        CountVolley();
    }
}

void Weapon::Shoot(Engine::Transform& shootingPoint) {
    Ammunition::Ammo* ammo = LoadAmmo();
    if (!ammo) return;
    ammo->GetTransform().SetPositionAndRotation(shootingPoint.GetPosition(), shootingPoint.GetRotation());
    ammo->SetSpeed(_ammoSpeed);
    ammo->SetLifetime(_ammoLifeTime);
    ammo->GetSceneObject().SetActive(true);
    if (Engine::ParticleSystem* flash = _muzzleFlash.Get()) flash->Play();
    CountShot();
    OnWeaponFired.Raise();
}

void Weapon::DisableOperations() { Engine::Tweens::Kill(GetTransform()); }

}  // namespace _Game::Gun
