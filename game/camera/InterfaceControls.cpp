/*
 * Tests a screen point against the buttons of the loaded hierarchies. The point is converted once
 * to canvas units, then each root is searched depth first until an enabled button's rectangle
 * holds it.
 */
#include "game/camera/InterfaceControls.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ReferenceCanvas.h"

namespace _Game::Player {

namespace {
// Walks the active part of a hierarchy only: what is switched off shows nothing.
bool AnyButtonHolds(const Engine::SceneObject& object, Engine::Vector2 canvasPoint) {
    // An inactive object ends the search of its whole branch, so its children need no check of
    // their own parents.
    if (!object.IsActiveSelf()) return false;
    if (const Engine::Button* button = object.GetComponent<Engine::Button>();
        button && button->IsActiveAndEnabled()) {
        const Engine::Vector4& r = button->GetRect();
        if (canvasPoint.x >= r.x && canvasPoint.x <= r.x + r.z && canvasPoint.y >= r.y &&
            canvasPoint.y <= r.y + r.w)
            return true;
    }
    for (const auto& child : object.GetChildren())
        if (AnyButtonHolds(*child, canvasPoint)) return true;
    return false;
}
}  // namespace

bool InterfaceControls::Cover(Engine::Vector2 screenPoint, Engine::Vector2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || !Engine::Runtime::HasCurrent()) return false;
    const Engine::Vector2 point = Engine::ReferenceCanvas(screenSize).ToCanvas(screenPoint);
    bool covered = false;
    Engine::Runtime::Current().ForEachRoot([&](Engine::SceneObject& root) {
        // The callback cannot stop the visit, so the flag spares the remaining roots their search.
        if (!covered) covered = AnyButtonHolds(root, point);
    });
    return covered;
}

}  // namespace _Game::Player
