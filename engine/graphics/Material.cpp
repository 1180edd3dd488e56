// The material and its texture live in their headers alone; here they are registered for the
// scene and prefab files.
#include "engine/graphics/Material.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(Engine::Texture);
RH_REGISTER_COMPONENT(Engine::Material);
