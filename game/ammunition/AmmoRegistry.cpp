// The seven bullet kinds and their seven pools, registered for the scene and prefab files.
#include "engine/core/ComponentRegistry.h"
#include "game/ammunition/AmmoPools.h"

// Each line registers one component class under its qualified name. A bullet kind and its pool are
// two separate components, so a new kind takes a line in both groups. PooledAmmo asks for the pool
// of its own class and, finding no instance, just switches the bullet off instead of reusing it.
RH_REGISTER_COMPONENT(_Game::Ammunition::GunAmmo);
RH_REGISTER_COMPONENT(_Game::Ammunition::MachineGunAmmo);
RH_REGISTER_COMPONENT(_Game::Ammunition::TurretAmmo);
RH_REGISTER_COMPONENT(_Game::Ammunition::SmallTrainAmmo);
RH_REGISTER_COMPONENT(_Game::Ammunition::MediumTrainAmmo);
RH_REGISTER_COMPONENT(_Game::Ammunition::SuperLargeTrainAmmo);
RH_REGISTER_COMPONENT(_Game::Ammunition::CannonAmmo);

RH_REGISTER_COMPONENT(_Game::Pools::Ammunition::GunAmmoPool);
RH_REGISTER_COMPONENT(_Game::Pools::Ammunition::MachineGunAmmoPool);
RH_REGISTER_COMPONENT(_Game::Pools::Ammunition::TurretAmmoPool);
RH_REGISTER_COMPONENT(_Game::Pools::Ammunition::CannonAmmoPool);
RH_REGISTER_COMPONENT(_Game::Pools::Ammunition::SmallTrainAmmoPool);
RH_REGISTER_COMPONENT(_Game::Pools::Ammunition::MediumTrainAmmoPool);
RH_REGISTER_COMPONENT(_Game::Pools::Ammunition::SuperLargeTrainAmmoPool);
