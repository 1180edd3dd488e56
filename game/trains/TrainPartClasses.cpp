// The eight train part classes and their eight pools, registered for the scene and prefab files.
#include "engine/core/ComponentRegistry.h"
#include "game/pools/LargeTrainEnginePool.h"
#include "game/pools/LargeTrainPartPool.h"
#include "game/pools/MediumTrainEnginePool.h"
#include "game/pools/MediumTrainPartPool.h"
#include "game/pools/SmallTrainEnginePool.h"
#include "game/pools/SmallTrainPartPool.h"
#include "game/pools/SuperLargeTrainEnginePool.h"
#include "game/pools/SuperLargeTrainPartPool.h"

RH_REGISTER_COMPONENT(_Game::Train::SmallTrainEngine);
RH_REGISTER_COMPONENT(_Game::Train::SmallTrainPart);
RH_REGISTER_COMPONENT(_Game::Train::MediumTrainEngine);
RH_REGISTER_COMPONENT(_Game::Train::MediumTrainPart);
RH_REGISTER_COMPONENT(_Game::Train::LargeTrainEngine);
RH_REGISTER_COMPONENT(_Game::Train::LargeTrainPart);
RH_REGISTER_COMPONENT(_Game::Train::SuperLargeTrainEngine);
RH_REGISTER_COMPONENT(_Game::Train::SuperLargeTrainPart);

RH_REGISTER_COMPONENT(_Game::Pools::Train::SmallTrainEnginePool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::SmallTrainPartPool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::MediumTrainEnginePool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::MediumTrainPartPool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::LargeTrainEnginePool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::LargeTrainPartPool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::SuperLargeTrainEnginePool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::SuperLargeTrainPartPool);
