#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace _Game::Train {

/// Runs zombies down: a living zombie entering the part's trigger dies in the hit colour and
/// pays a fixed reward (not the train income).
class TrainPartCollision final : public Engine::Component {
    RH_COMPONENT(TrainPartCollision)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _hitColor);
        RH_FIELD(v, _rewardOnKill, 0);
    }

    /// Kills the other collider's object if it is a zombie that can be killed.
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Color _hitColor{1, 1, 1, 1};
    float _rewardOnKill = 0.1f;
};

}  // namespace _Game::Train
