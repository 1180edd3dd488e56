/*
 * Pulses the merge button while the component is enabled and turns its clicks into the merge
 * event.
 */
#include "game/ui/MergePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

RH_REGISTER_COMPONENT(_Game::UI::MergePanel);

namespace _Game::UI {

void MergePanel::Awake() {
    // The button is found through the assigned transform, so both belong to the same object.
    if (Engine::Transform* transform = _mergeButtonTransform.Get())
        _mergeButton = transform->GetSceneObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _mergeButton.Get())
        button->OnClick().Subscribe(this, &MergePanel::MergeTrain);
}

void MergePanel::OnEnable() {
    if (Engine::Transform* transform = _mergeButtonTransform.Get())
        Engine::Tweens::Scale(*transform, transform->GetLocalScale() * _targetScaleFactor, _scaleDuration)
            .SetLoops(-1, Engine::LoopType::Yoyo);
}

void MergePanel::OnDisable() {
    if (Engine::Transform* transform = _mergeButtonTransform.Get()) {
        Engine::Tweens::Kill(*transform);
        // Puts the scale back to 1 so that the next enable computes its target from there and not
        // from a half-finished pulse.
        transform->SetLocalScale(Engine::Vector3(1.0f));
    }
}

}  // namespace _Game::UI
