#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace _Game::UI {

/// The merge prompt: a pulsing button, shown while a merge is possible; a tap asks for it.
class MergePanel final : public Engine::Component {
    RH_COMPONENT(MergePanel)
public:
    /// A tap on the merge button.
    static inline Engine::Event<>& OnTrainMerge = Signals::OnTrainMerge;

    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _mergeButtonTransform);
        RH_FIELD(v, _targetScaleFactor, 0);
        RH_FIELD(v, _scaleDuration, 0);
    }
    void MergeTrain() {
        if (OnTrainMerge.HasSubscribers()) OnTrainMerge.Raise();
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Transform> _mergeButtonTransform;
    float _targetScaleFactor = 1.1f;
    float _scaleDuration = 0.5f;
    Engine::Ref<Engine::Button> _mergeButton;
};

}  // namespace _Game::UI
