#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/TextLabel.h"

namespace _Game::UI {

/// The cash label: the saved cash, refreshed whenever the hub says it changed.
class ScorePanel final : public Engine::Component {
    RH_COMPONENT(ScorePanel)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _scoreText); }
    void UpdateScoreText();

protected:
    void Awake() override { UpdateScoreText(); }
    void Start() override;

private:
    Engine::Ref<Engine::TextLabel> _scoreText;
};

}  // namespace _Game::UI
