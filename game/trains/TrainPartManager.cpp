/*
 * Registers the component; its part list is inline static, defined in the header.
 */
#include "game/trains/TrainPartManager.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Game::Managers::TrainPartManager);
