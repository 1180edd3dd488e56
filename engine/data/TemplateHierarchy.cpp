#include "engine/data/TemplateHierarchy.h"

namespace Engine {

// SceneObject keeps adopting a child to itself, so both moves go through Transform::SetParent,
// which needs the object to sit in an owning list first: a scene's roots serve.

void AttachTemplateChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    Scene staging(-1, "staging");
    SceneObject& raw = *child;
    staging.AdoptRoot(std::move(child));
    raw.GetTransform().SetParent(&parent.GetTransform(), false);
}

void MoveChildrenToScene(std::unique_ptr<SceneObject> holder, Scene& scene) {
    SceneObject& raw = *holder;
    scene.AdoptRoot(std::move(holder));
    while (!raw.GetChildren().empty()) raw.GetChildren().front()->GetTransform().SetParent(nullptr, false);
    scene.ReleaseRoot(raw);
}

}  // namespace Engine
