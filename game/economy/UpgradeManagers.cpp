// The price lists that live in their headers alone, registered for the scene files.
#include "engine/core/ComponentRegistry.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"

RH_REGISTER_COMPONENT(_Game::Managers::FenceUpgradeManager);
RH_REGISTER_COMPONENT(_Game::Managers::WeaponBuildUpUpgradeManager);
RH_REGISTER_COMPONENT(_Game::Managers::WeaponSpeedUpgradeManager);
RH_REGISTER_COMPONENT(_Game::Managers::TrackUpgradeManager);
RH_REGISTER_COMPONENT(_Game::Managers::TrainUpgradeManager);
