#include "game/weapons/WeaponRotator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/Prefs.h"
#include "game/tower/WeaponManager.h"

RH_REGISTER_COMPONENT(_Game::Gun::WeaponRotator);

namespace _Game::Gun {

using _Tools::Helpers::Prefs;

void WeaponRotator::Start() {
    _canRotate = Prefs::GetInt(Helpers::ConstUtils::WEAPON_BUILD_UP_LEVEL, 1) >= 2;
    WeaponManager* manager = WeaponManager::Instance();
    if (!_Tools::Extensions::ComponentExtensions::IsNotNull(manager, "WeaponManager", nullptr)) return;
    manager->OnWeaponUpgrade.Subscribe(this, &WeaponRotator::WeaponManager_OnWeaponUpgrade);
}

void WeaponRotator::Update() {
    if (!_canRotate) return;
    // No turn while time stands still: the head and everything on it stay as they are.
    const Engine::Vector3 turn = _rotationAxis * (_rotationSpeed * Engine::Time::DeltaTime());
    if (turn != Engine::Vector3(0)) GetTransform().Rotate(turn);
}

void WeaponRotator::WeaponManager_OnWeaponUpgrade() {
    _canRotate = true;
    // Rotating, once begun, never stops: the first upgrade is the only one it waits for.
    if (WeaponManager* manager = WeaponManager::Instance())
        manager->OnWeaponUpgrade.Unsubscribe(this, &WeaponRotator::WeaponManager_OnWeaponUpgrade);
}

}  // namespace _Game::Gun
