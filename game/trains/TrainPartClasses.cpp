// The eight train part classes and their eight pools, registered for the scene and prefab files.
#include "engine/core/ComponentRegistry.h"
#include "game/trains/LargeTrainEnginePool.h"
#include "game/trains/LargeTrainPartPool.h"
#include "game/trains/MediumTrainEnginePool.h"
#include "game/trains/MediumTrainPartPool.h"
#include "game/trains/SmallTrainEnginePool.h"
#include "game/trains/SmallTrainPartPool.h"
#include "game/trains/SuperLargeTrainEnginePool.h"
#include "game/trains/SuperLargeTrainPartPool.h"

// The registrations stand outside any namespace, so each class is named in full. The part classes
// have no include of their own here: they have to come in through the pool headers.
RH_REGISTER_COMPONENT(_Game::Train::SmallTrainEngine);
RH_REGISTER_COMPONENT(_Game::Train::SmallTrainPart);
RH_REGISTER_COMPONENT(_Game::Train::MediumTrainEngine);
RH_REGISTER_COMPONENT(_Game::Train::MediumTrainPart);
RH_REGISTER_COMPONENT(_Game::Train::LargeTrainEngine);
RH_REGISTER_COMPONENT(_Game::Train::LargeTrainPart);
RH_REGISTER_COMPONENT(_Game::Train::SuperLargeTrainEngine);
RH_REGISTER_COMPONENT(_Game::Train::SuperLargeTrainPart);

// A part class finds its objects through the pool of its own class, so the two lists go in pairs.
// A further train size would need an engine, a carriage and a pool for each, besides a
// TrainCategory entry and a larger TrainPartMerger::_mergesInto, which has four slots.
RH_REGISTER_COMPONENT(_Game::Pools::Train::SmallTrainEnginePool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::SmallTrainPartPool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::MediumTrainEnginePool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::MediumTrainPartPool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::LargeTrainEnginePool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::LargeTrainPartPool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::SuperLargeTrainEnginePool);
RH_REGISTER_COMPONENT(_Game::Pools::Train::SuperLargeTrainPartPool);
