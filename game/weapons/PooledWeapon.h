#pragma once
#include "game/ammunition/Ammo.h"
#include "game/toolkit/GenericObjectPool.h"
#include "game/weapons/Weapon.h"

namespace _Game::Gun {

/// A weapon whose bullets are `AmmoKind`, taken from that kind's pool and paying
/// `IncomeManager`'s income per kill at the moment each is loaded.
template <class Self, class AmmoKind, class IncomeManager>
class PooledWeapon : public Weapon {
public:
    /// Shots fired by weapons of this class since the process started.
    static long long Shots() { return _Shots; }

protected:
    Ammunition::Ammo* LoadAmmo() override {
        auto* pool = _Tools::Helpers::GenericObjectPool<AmmoKind>::Instance();
        AmmoKind* ammo = pool ? pool->Get() : nullptr;
        if (!ammo) return nullptr;
        const IncomeManager* income = IncomeManager::Instance();
        ammo->SetIncomeValue(income ? income->CurrentIncome() : 0.0f);
        return ammo;
    }
    void CountShot() override { ++_Shots; }

private:
    static inline long long _Shots = 0;
};

}  // namespace _Game::Gun
