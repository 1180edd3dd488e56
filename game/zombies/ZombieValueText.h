#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/TextLabel.h"

namespace _Game::Enemy {

/// The "+reward" label of a death: rises to a fixed world height, fades out and goes back to
/// its pool. The label is world-space text, which the renderer draws facing the camera.
class ZombieValueText final : public Engine::Component {
    RH_COMPONENT(ZombieValueText)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _yMoveAmount, Engine::FieldRange::Any());
        RH_FIELD(v, _moveDuration, 0);
        RH_FIELD(v, _fadeDuration, 0);
        RH_FIELD(v, _valueText);
    }

    /// Shows "+value" in the money format and starts the rise.
    void SetValueText(float value);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Fade();
    void ReturnToPool();

    float _yMoveAmount = 3.0f;
    float _moveDuration = 1.0f;
    float _fadeDuration = 0.5f;
    Engine::Ref<Engine::TextLabel> _valueText;
};

}  // namespace _Game::Enemy
