#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace _Game::UI {

/// The speed-up control: the game runs at the bought speed while a finger holds `_speedUpButton`
/// and at normal speed once it lets go.
class SpeedUpPanel final : public Engine::Component {
    RH_COMPONENT(SpeedUpPanel)
public:
    static inline Engine::Event<>& OnSpeedUp = Signals::OnSpeedUp;
    static inline Engine::Event<>& OnSlowDown = Signals::OnSlowDown;

    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _speedUpButton); }
    void SpeedUp() {
        if (OnSpeedUp.HasSubscribers()) OnSpeedUp.Raise();
    }
    void SlowDown() {
        if (OnSlowDown.HasSubscribers()) OnSlowDown.Raise();
    }

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Button> _speedUpButton;
};

}  // namespace _Game::UI
