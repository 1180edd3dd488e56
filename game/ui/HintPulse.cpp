/*
 * Runs an endless scale tween from Start until the component is disabled.
 */
#include "game/ui/HintPulse.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

RH_REGISTER_COMPONENT(_Game::UI::HintHand);
RH_REGISTER_COMPONENT(_Game::UI::HintButton);

namespace _Game::UI {

void HintPulse::Start() {
    Engine::Transform& transform = GetTransform();
    // With the default fields a scale of 1 grows to 1.2 in 0.5 s and shrinks back in another 0.5
    // s.
    Engine::Tweens::Scale(transform, transform.GetLocalScale() * _targetScaleFactor, _scaleDuration)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetUnscaled();
}

void HintPulse::OnDisable() { Engine::Tweens::Kill(GetTransform()); }

}  // namespace _Game::UI
