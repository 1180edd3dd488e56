#pragma once
// The weapons that fire straight ahead on every reload: three on the tower, three on carriages.
#include "game/ammunition/AmmoKinds.h"
#include "game/ammunition/CannonAmmo.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/weapons/PooledWeapon.h"

namespace _Game::Gun {

namespace A = _Game::Ammunition;
using Managers::TrainIncomeManager;
using Managers::WeaponIncomeManager;

/// A tower model's gun of many barrels, paying the tower weapon income.
class MachineGun final : public PooledWeapon<MachineGun, A::MachineGunAmmo, WeaponIncomeManager> {
    RH_COMPONENT(MachineGun)
};
/// A tower model's heavy gun, paying the tower weapon income.
class Turret final : public PooledWeapon<Turret, A::TurretAmmo, WeaponIncomeManager> {
    RH_COMPONENT(Turret)
};
/// A tower model's cannon: its shells explode, paying the tower weapon income.
class Cannon final : public PooledWeapon<Cannon, A::CannonAmmo, WeaponIncomeManager> {
    RH_COMPONENT(Cannon)
};
/// The Small carriages' gun, paying the train income.
class SmallTrainWeapon final : public PooledWeapon<SmallTrainWeapon, A::SmallTrainAmmo, TrainIncomeManager> {
    RH_COMPONENT(SmallTrainWeapon)
};
/// The Medium carriages' gun, paying the train income.
class MediumTrainWeapon final
    : public PooledWeapon<MediumTrainWeapon, A::MediumTrainAmmo, TrainIncomeManager> {
    RH_COMPONENT(MediumTrainWeapon)
};
/// The SuperLarge carriages' gun, paying the train income.
class SuperLargeTrainWeapon final
    : public PooledWeapon<SuperLargeTrainWeapon, A::SuperLargeTrainAmmo, TrainIncomeManager> {
    RH_COMPONENT(SuperLargeTrainWeapon)
};

}  // namespace _Game::Gun
