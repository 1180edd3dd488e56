#include "engine/ui/UiEventSystem.h"

#include "engine/input/InputServer.h"
#include "engine/ui/ReferenceCanvas.h"

namespace Engine {

UiEventSystem::UiEventSystem(Runtime& runtime) : _runtime(runtime) { _runtime.AddSystem(FramePhase::Input, this); }

UiEventSystem::~UiEventSystem() { _runtime.RemoveSystem(this); }

void UiEventSystem::RunPhase(FramePhase) {
    InputServer* input = _runtime.GetServer<InputServer>();
    if (!input || input->GetTaps().empty()) return;
    const Vector2 screen(input->GetScreenWidth(), input->GetScreenHeight());
    for (const Vector2& tap : input->GetTaps()) Tap(tap, screen);
}

bool UiEventSystem::Tap(Vector2 screenPoint, Vector2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return false;
    const Vector2 point = ReferenceCanvas(screenSize).ToCanvas(screenPoint);
    _buttons.clear();
    _runtime.ForEachRoot([this](SceneObject& root) { root.GetComponentsInChildren(_buttons); });
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it) {
        Button& button = **it;
        const Vector4& r = button.GetRect();
        const bool inside = point.x >= r.x && point.x <= r.x + r.z && point.y >= r.y && point.y <= r.y + r.w;
        if (!inside || !button.IsActiveAndEnabled()) continue;
        // The topmost button under the tap takes it, interactable or not: a dimmed button still
        // covers what lies beneath it.
        button.Click();
        return true;
    }
    return false;
}

}  // namespace Engine
