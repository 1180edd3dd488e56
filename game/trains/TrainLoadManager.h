#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/trains/TrainPartGenerator.h"

namespace _Game::Managers {

/// Rebuilds every train from its saved length when the game scene has loaded.
class TrainLoadManager final : public Engine::Component {
    RH_COMPONENT(TrainLoadManager)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _trainPartGenerators); }

protected:
    void Start() override;

private:
    void LoadManager_OnGameLoad();

    std::vector<Engine::Ref<Train::TrainPartGenerator>> _trainPartGenerators;
};

}  // namespace _Game::Managers
