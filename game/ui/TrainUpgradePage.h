#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::UI {

/// The train page: during a first play it shows the add-carriage button alone; the first carriage
/// tap reveals the others and ends the tutorial for good.
class TrainUpgradePage final : public Engine::Component {
    RH_COMPONENT(TrainUpgradePage)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _track);
        RH_FIELD(v, _trainIncome);
    }

protected:
    void Start() override;

private:
    void AddTrain_OnTrainAddition(Engine::Action callback);

    Engine::Ref<Engine::SceneObject> _track;
    Engine::Ref<Engine::SceneObject> _trainIncome;
};

}  // namespace _Game::UI
