#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::UI {

/// Keeps the fence button hidden on an install until the cash first covers its price; then it
/// shows it, pulsing, and remembers that it did.
class FencePanel final : public Engine::Component {
    RH_COMPONENT(FencePanel)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _fence); }

protected:
    void Start() override;

private:
    void PlayerScore_OnScoreUpdate();

    Engine::Ref<Engine::SceneObject> _fence;
};

}  // namespace _Game::UI
