#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::Managers {

/// Start-up: survives scene loads, writes the scene settings and opens the splash on a first
/// run, else the last played scene.
class Initializer final : public Engine::Component {
    RH_COMPONENT(Initializer)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _totalSceneCount, 1);
        RH_FIELD(v, _firstLevelSceneIndex, Engine::FieldRange::BuildIndex());
    }

protected:
    void Awake() override;

private:
    /// The saved last played scene when it is a level, else the game scene (said on the log).
    int ResumedSceneIndex() const;

    int _totalSceneCount = 5;
    int _firstLevelSceneIndex = 4;
};

}  // namespace _Game::Managers
