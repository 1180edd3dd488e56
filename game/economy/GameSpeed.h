#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::Managers {

/// The game-speed upgrade: the factor bought so far, applied to the global time scale while the
/// speed-up control asks for speed and dropped back to 1 when it lets go, and the purchase of
/// the next step.
class GameSpeed final : public Engine::Component {
    RH_COMPONENT(GameSpeed)
public:
    /// Raised once per successful purchase, before its level and price advance.
    static inline Engine::Event<> OnSpeedModified;

    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _initialTimeScale, 0);
        RH_FIELD(v, _incrementAmount, 0);
        RH_FIELD(v, _maxTimeScale, 0);
    }
    /// The bought factor.
    float CurrentTimeScale() const { return _currentTimeScale; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SpeedUpPanel_OnSpeedUp();
    void SpeedUpPanel_OnSlowDown();
    void SpeedModification_OnSpeedModification(Engine::Action callback);

    float _initialTimeScale = 1.2f;
    float _incrementAmount = 0.1f;
    float _maxTimeScale = 5.0f;
    float _currentTimeScale = 1.0f;
};

}  // namespace _Game::Managers
