/*
 * Registers the component through which a merger reaches its target train.
 */
#include "game/trains/TrainLinker.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Game::Train::TrainLinker);
