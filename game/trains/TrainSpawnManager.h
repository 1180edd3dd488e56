#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/toolkit/Singleton.h"
#include "game/trains/TrainPartGenerator.h"

namespace _Game::Managers {

/// Carries out carriage purchases: a bought part joins the Small train, the addition is
/// announced (the ledger charges it), the device vibrates and the price advances.
class TrainSpawnManager final : public _Tools::Helpers::Singleton<TrainSpawnManager> {
    RH_COMPONENT(TrainSpawnManager)
public:
    /// Raised after a bought part has been added, before the carriage price advances.
    Engine::Event<> OnTrainAdded;

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        RH_FIELD(v, _trainPartGenerator);
    }

protected:
    void Start() override;

private:
    void AddTrain_OnTrainAddition(Engine::Action callback);

    Engine::Ref<Train::TrainPartGenerator> _trainPartGenerator;
};

}  // namespace _Game::Managers
