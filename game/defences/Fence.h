#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/defences/FenceCategory.h"

namespace _Game {

/// A trigger volume of a fence model: every living zombie that walks in dies in the fence's
/// way and pays its reward.
class Fence final : public Engine::Component {
    RH_COMPONENT(Fence)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _fenceCategory);
        RH_FIELD(v, _forceValue, 0);
        RH_FIELD(v, _rewardOnKill, 0);
    }

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void OnDisable() override;

private:
    FenceCategory _fenceCategory = FenceCategory::Spike;
    float _forceValue = 3;
    float _rewardOnKill = 0.1f;
};

}  // namespace _Game
