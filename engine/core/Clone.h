#pragma once
#include <memory>

#include "engine/core/SceneObject.h"

namespace Engine {

/// A deep copy of `original` that has not woken: names, flags, tags, layers, local transforms,
/// every component with its designer fields. References that point inside the copied hierarchy
/// are remapped to the copies; references that point outside keep their targets.
std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original);

}  // namespace Engine
