// The straight-firing weapons, registered for the scene and prefab files.
#include "engine/core/ComponentRegistry.h"
#include "game/weapons/Weapons.h"

RH_REGISTER_COMPONENT(_Game::Gun::MachineGun);
RH_REGISTER_COMPONENT(_Game::Gun::Turret);
RH_REGISTER_COMPONENT(_Game::Gun::Cannon);
RH_REGISTER_COMPONENT(_Game::Gun::SmallTrainWeapon);
RH_REGISTER_COMPONENT(_Game::Gun::MediumTrainWeapon);
RH_REGISTER_COMPONENT(_Game::Gun::SuperLargeTrainWeapon);
