/*
 * Gives each concrete bullet class its own pool component by deriving from GenericObjectPool with
 * that class as the argument. The pools add no behaviour here; they differ only in bullet type and
 * component name.
 */
#pragma once
#include "game/ammunition/AmmoKinds.h"
#include "game/ammunition/CannonAmmo.h"
#include "game/toolkit/GenericObjectPool.h"

namespace _Game::Pools::Ammunition {

using _Tools::Helpers::GenericObjectPool;
namespace A = _Game::Ammunition;

class GunAmmoPool final : public GenericObjectPool<A::GunAmmo> {
    // The macro takes the pool's own name, not the bullet's, so a pool for a new kind changes both
    // this and the template argument.
    RH_COMPONENT(GunAmmoPool)
};
class MachineGunAmmoPool final : public GenericObjectPool<A::MachineGunAmmo> {
    RH_COMPONENT(MachineGunAmmoPool)
};
class TurretAmmoPool final : public GenericObjectPool<A::TurretAmmo> {
    RH_COMPONENT(TurretAmmoPool)
};
class CannonAmmoPool final : public GenericObjectPool<A::CannonAmmo> {
    RH_COMPONENT(CannonAmmoPool)
};
class SmallTrainAmmoPool final : public GenericObjectPool<A::SmallTrainAmmo> {
    RH_COMPONENT(SmallTrainAmmoPool)
};
class MediumTrainAmmoPool final : public GenericObjectPool<A::MediumTrainAmmo> {
    RH_COMPONENT(MediumTrainAmmoPool)
};
class SuperLargeTrainAmmoPool final : public GenericObjectPool<A::SuperLargeTrainAmmo> {
    RH_COMPONENT(SuperLargeTrainAmmoPool)
};

}  // namespace _Game::Pools::Ammunition
