#pragma once
#include "game/ammunition/PooledAmmo.h"

namespace _Game::Ammunition {

using Enemy::KillSource;

/// The first tower gun's bullet.
class GunAmmo final : public KillingAmmo<GunAmmo, KillSource::TowerBullet> {
    RH_COMPONENT(GunAmmo)
};
/// The tower machine gun's bullet.
class MachineGunAmmo final : public KillingAmmo<MachineGunAmmo, KillSource::TowerBullet> {
    RH_COMPONENT(MachineGunAmmo)
};
/// The tower turret's bullet.
class TurretAmmo final : public KillingAmmo<TurretAmmo, KillSource::TowerBullet> {
    RH_COMPONENT(TurretAmmo)
};
/// The Small carriages' bullet.
class SmallTrainAmmo final : public KillingAmmo<SmallTrainAmmo, KillSource::TrainBullet> {
    RH_COMPONENT(SmallTrainAmmo)
};
/// The Medium carriages' bullet.
class MediumTrainAmmo final : public KillingAmmo<MediumTrainAmmo, KillSource::TrainBullet> {
    RH_COMPONENT(MediumTrainAmmo)
};
/// The SuperLarge carriages' bullet.
class SuperLargeTrainAmmo final : public KillingAmmo<SuperLargeTrainAmmo, KillSource::TrainBullet> {
    RH_COMPONENT(SuperLargeTrainAmmo)
};

}  // namespace _Game::Ammunition
