/*
 * Subscribes to the tower's upgrade event in Start and answers each raise with one pooled poof at
 * this object's position.
 */
#include "game/weapons/WeaponVisualEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/effects/EffectPools.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/tower/WeaponManager.h"

RH_REGISTER_COMPONENT(_Game::Effects::WeaponVisualEffect);

namespace _Game::Effects {

using Gun::WeaponManager;

void WeaponVisualEffect::Start() {
    WeaponManager* manager = WeaponManager::Instance();
    if (!_Tools::Extensions::ComponentExtensions::IsNotNull(manager, "WeaponManager", nullptr)) return;
    manager->OnWeaponUpgrade.Subscribe(this, &WeaponVisualEffect::WeaponManager_OnWeaponUpgrade);
}

void WeaponVisualEffect::WeaponManager_OnWeaponUpgrade() {
    auto* pool = Pools::Effects::PoofEffectPool::Instance();
    PoofEffect* poof = pool ? pool->Get() : nullptr;
    // Without a pool or a poof from it, the upgrade simply goes unmarked.
    if (!poof) return;
    // Placed while still inactive, so whatever starts on activation starts here and not where the
    // poof last stood.
    poof->GetTransform().SetPosition(GetTransform().GetPosition());
    poof->GetSceneObject().SetActive(true);
}

}  // namespace _Game::Effects
