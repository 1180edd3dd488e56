#pragma once
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

namespace Engine {

/// Turns this frame's taps into button clicks: a tap clicks the topmost active, interactable
/// button whose rectangle holds it (buttons later in the hierarchy draw, and so sit, on top).
/// Runs in the input phase, after the input server has gathered the frame's taps.
class UiEventSystem final : public FrameSystem {
public:
    explicit UiEventSystem(Runtime& runtime);
    ~UiEventSystem() override;
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    void RunPhase(FramePhase phase) override;
    /// Clicks the button under a screen point (pixels, origin bottom-left); false when none.
    bool Tap(Vector2 screenPoint, Vector2 screenSize);

private:
    Runtime& _runtime;
    std::vector<Button*> _buttons;  // reused each frame
};

}  // namespace Engine
