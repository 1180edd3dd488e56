/*
 * Registers the environment component, whose code is all in its header.
 */
#include "engine/graphics/SceneEnvironment.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(Engine::SceneEnvironment);
