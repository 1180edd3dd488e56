#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ReferenceCanvas.h"

namespace Engine {

class SceneObject;
struct UiNode;

/// Turns this frame's touches and taps into the interface's pointer events: a finger put down
/// on a button presses it until that finger lifts (pointer down / up), and a tap clicks the
/// topmost visible control under it. Controls are drawn, and so hit, in hierarchy order: a later
/// sibling covers an earlier one. Only the topmost control under a point is hit, interactable or
/// not, and a raycast-target Image (a panel's background) covers what lies beneath it as a
/// button does.
///
/// What the interface took is not the field's: game code that reads touches for the field (the
/// camera's pan and zoom, taps on the ground) asks IsTouchOnInterface / IsOverInterface first and
/// leaves those touches alone.
///
/// Runs in the input phase, after the input server has gathered the frame's input, so every
/// component's update sees the answers for the current frame. Make it the runtime's
/// UiEventSystem server.
class UiEventSystem final : public FrameSystem {
public:
    explicit UiEventSystem(Runtime& runtime);
    ~UiEventSystem() override;
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    void RunPhase(FramePhase phase) override;
    /// Clicks the topmost control under a screen point (pixels, origin bottom-left); false when
    /// no control is there.
    bool Tap(Vector2 screenPoint, Vector2 screenSize);
    /// The topmost visible button under a screen point, or nullptr (also when a raycast-target
    /// image covers the point above any button).
    Button* ButtonAt(Vector2 screenPoint, Vector2 screenSize);
    /// Whether a visible control or raycast-target image lies under a screen point.
    bool IsPointOverInterface(Vector2 screenPoint, Vector2 screenSize);
    /// Whether touch `fingerId` of this frame began on the interface (it stays the
    /// interface's until it lifts, wherever it moves).
    bool IsTouchOnTheInterface(int fingerId) const;

    /// The current runtime's event system: whether touch `fingerId` belongs to the interface.
    /// False without an event system.
    static bool IsTouchOnInterface(int fingerId);
    /// The current runtime's event system: whether a screen point is over the interface, on
    /// the input server's screen. False without an event system or input server.
    static bool IsOverInterface(Vector2 screenPoint);

private:
    struct Hit {
        SceneObject* object = nullptr;  // the topmost control or raycast target, or nullptr
        Button* button = nullptr;       // its button, when it is one
    };
    struct HeldTouch {
        int fingerId;
        Ref<Button> button;  // the pressed button; empty when it began on a panel or missed
        bool onInterface;
        bool ended;
    };

    Hit Pick(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    void PickIn(const SceneObject& object, const UiNode& parent, glm::vec2 canvasPoint, Hit& hit) const;
    void FollowTouches();

    Runtime& _runtime;
    std::unordered_map<int, HeldTouch> _touches;  // by finger id
};

}  // namespace Engine
