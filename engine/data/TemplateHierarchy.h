#pragma once
// Moving whole template hierarchies between owners while nothing in them has woken.
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine {

/// Makes the free template root `child` the last child of `parent`, keeping its local pose.
void AttachTemplateChild(SceneObject& parent, std::unique_ptr<SceneObject> child);
/// Moves the children of `holder`, in order, to the end of the roots of `scene`, keeping their
/// local poses; the emptied holder is discarded.
void MoveChildrenToScene(std::unique_ptr<SceneObject> holder, Scene& scene);

}  // namespace Engine
