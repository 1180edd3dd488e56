#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::UI {

/// A hint graphic that pulses in size on real time, so it moves while the game is frozen before
/// the start. The pulse stops on disable and does not come back.
class HintPulse : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _targetScaleFactor, 0);
        RH_FIELD(v, _scaleDuration, 0);
    }

protected:
    void Start() override;
    void OnDisable() override;

private:
    float _targetScaleFactor = 1.2f;
    float _scaleDuration = 0.5f;
};

/// The start panel's pointing hand.
class HintHand final : public HintPulse {
    RH_COMPONENT(HintHand)
};

/// The start panel's "tap to start" button: the pill pulses with its text, so the text never
/// outgrows it.
class HintButton final : public HintPulse {
    RH_COMPONENT(HintButton)
};

}  // namespace _Game::UI
