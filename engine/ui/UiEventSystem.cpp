/*
 * Finds the interface control under a screen point and turns the input server's touches and taps
 * into button calls. Clicks, presses and point queries go through Pick, which walks the hierarchy
 * afresh from the roots and keeps no result. RunPhase brings the table of held touches up to date
 * before it clicks for the taps. That table, keyed by finger id, is what carries a touch's answer
 * from the frame it began to the frame it ends.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/InputServer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

UiEventSystem::UiEventSystem(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Input, this);
    _runtime.SetServer<UiEventSystem>(this);
}

UiEventSystem::~UiEventSystem() {
    _runtime.RemoveSystem(this);
    // The slot is emptied only while it still holds this object; a system registered later under
    // the same type stays in place.
    if (_runtime.GetServer<UiEventSystem>() == this) _runtime.SetServer<UiEventSystem>(nullptr);
}

void UiEventSystem::RunPhase(FramePhase) {
    InputServer* input = _runtime.GetServer<InputServer>();
    if (!input) return;
    // FollowTouches dereferences the input server unchecked, so it must stay behind the null test
    // above.
    FollowTouches();
    const Vector2 screen(input->GetScreenWidth(), input->GetScreenHeight());
    for (const Vector2& tap : input->GetTaps()) Tap(tap, screen);
}

void UiEventSystem::FollowTouches() {
    InputServer& input = *_runtime.GetServer<InputServer>();
    const Vector2 screen(input.GetScreenWidth(), input.GetScreenHeight());
    // Touches that ended last frame were answered for then; now they are gone.
    std::erase_if(_touches, [](const auto& held) { return held.second.ended; });
    for (int i = 0; i < input.GetTouchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            const Hit hit = Pick(touch.position, screen);
            // Whether the finger belongs to the interface is settled here, once, by what lies
            // under its first position. The button is kept only if PointerDown accepts the press,
            // so a refused press still counts as on the interface but gets no PointerUp.
            HeldTouch entry{touch.fingerId, nullptr, hit.object != nullptr, false};
            if (hit.button && hit.button->PointerDown()) entry.button = hit.button;
            _touches.insert_or_assign(touch.fingerId, entry);
            continue;
        }
        auto held = _touches.find(touch.fingerId);
        if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) && held != _touches.end()) {
            // The entry is marked rather than erased, so IsTouchOnTheInterface still answers for
            // this finger during the frame in which it lifts. The next call drops it.
            held->second.ended = true;
            if (Button* button = held->second.button.Get()) button->PointerUp();
        }
    }
}

bool UiEventSystem::Tap(Vector2 screenPoint, Vector2 screenSize) {
    const Hit hit = Pick(screenPoint, screenSize);
    // The topmost control under the tap takes it, interactable or not: a dimmed button or a
    // panel still covers what lies beneath it.
    if (hit.button) hit.button->Click();
    return hit.object != nullptr;
}

Button* UiEventSystem::ButtonAt(Vector2 screenPoint, Vector2 screenSize) {
    return Pick(screenPoint, screenSize).button;
}

bool UiEventSystem::IsPointOverInterface(Vector2 screenPoint, Vector2 screenSize) {
    return Pick(screenPoint, screenSize).object != nullptr;
}

bool UiEventSystem::IsTouchOnTheInterface(int fingerId) const {
    const auto held = _touches.find(fingerId);
    return held != _touches.end() && held->second.onInterface;
}

bool UiEventSystem::IsTouchOnInterface(int fingerId) {
    const UiEventSystem* system = Runtime::Current().GetServer<UiEventSystem>();
    return system && system->IsTouchOnTheInterface(fingerId);
}

bool UiEventSystem::IsOverInterface(Vector2 screenPoint) {
    Runtime& runtime = Runtime::Current();
    UiEventSystem* system = runtime.GetServer<UiEventSystem>();
    const InputServer* input = runtime.GetServer<InputServer>();
    if (!system || !input) return false;
    return system->IsPointOverInterface(screenPoint,
                                        Vector2(input->GetScreenWidth(), input->GetScreenHeight()));
}

UiEventSystem::Hit UiEventSystem::Pick(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    Hit hit;
    if (screenSize.x <= 0 || screenSize.y <= 0) return hit;
    const ReferenceCanvas canvas(screenSize);
    const UiNode root = UiNode::Root(canvas);
    // The point is taken to canvas units once, so PickIn can compare it with each node's rectangle
    // without converting those to pixels.
    const glm::vec2 point = canvas.ToCanvas(screenPoint);
    _runtime.ForEachRoot([&](SceneObject& object) { PickIn(object, root, point, hit); });
    return hit;
}

// Walks depth first, testing an object before its children, and each match overwrites `hit`. With
// a button followed by a sibling panel over it, `hit` is first the button, then the panel with a
// null button, so ButtonAt gives nullptr there. An inactive object ends the walk for its whole
// subtree.
void UiEventSystem::PickIn(const SceneObject& object, const UiNode& parent, glm::vec2 canvasPoint,
                           Hit& hit) const {
    if (!object.IsActiveSelf()) return;
    const UiNode node = parent.Child(object);
    Button* button = object.GetComponent<Button>();
    const Image* image = object.GetComponent<Image>();
    const bool control = (button && button->IsActiveAndEnabled()) ||
                         (image && image->IsRaycastTarget() && image->IsActiveAndEnabled());
    // Later objects draw over earlier ones, so the last control found under the point is on top.
    if (control && node.CanvasRect().Contains(canvasPoint)) hit = {const_cast<SceneObject*>(&object), button};
    // Children are visited even when the point misses this object, since a child's rectangle may
    // reach outside its parent's.
    for (const auto& child : object.GetChildren()) PickIn(*child, node, canvasPoint, hit);
}

}  // namespace Engine
